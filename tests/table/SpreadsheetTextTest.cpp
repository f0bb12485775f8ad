// What the exports do to a text so that a spreadsheet keeps it as printed: formulas, digits
// beyond the fifteen kept, a leading apostrophe, the cell limit, line breaks and the quoting of
// pasted cells.
#include <gtest/gtest.h>

#include "table/ConversionMessages.h"
#include "table/SpreadsheetText.h"

#include <string>
#include <vector>

TEST(SpreadsheetText, FormulasNumbersAndLongDigitStringsAreTold)
{
    struct Case
    {
        const wchar_t* text;
        bool formula;
        bool tooManyDigits;
    } cases[] = {
        {L"=SUM(A1:A3)", true, false},
        {L"+1+1", true, false},
        {L"-2+3", true, false},
        {L"@SUM(1,2)", true, false},
        {L"+44 20", true, false},
        {L"+HYPERLINK(\"http://x\")", true, false},
        {L"-", true, false},
        {L"-1,23", true, false},  // no thousands grouping: no number, Excel would try a formula
        {L"-1e999", true, false}, // beyond what a cell holds
        {L"-42.5", false, false},
        {L"+7", false, false},
        {L"-1,234.50", false, false},
        {L"-$5.00", false, false},
        {L"-12.5%", false, false},
        {L"-1.5E3", false, false},
        {L"-.5", false, false},
        {L"12+3", false, false},
        {L"", false, false},
        {L"123456789012345", false, false},
        {L"9999999999999999", false, true},
        {L"-4111111111111111", false, true},
        {L"0000123456789012345", false, false}, // leading zeros are not significant
        {L"1234567890.1234567", false, true},
        {L"1234567890.12345000", false, false},
        {L"1,234,567,890,123,456", false, true},
        {L"1E+20", false, false},
        {L"4111 1111 1111 1111", false, false}, // no number: it stays text anyway
        // Every number the spreadsheet reads counts its digits, whatever surrounds them.
        {L"$4,929,123,456,789,012", false, true},
        {L"(4929123456789012)", false, true},
        {L"4929123456789012%", false, true},
        {L"-$4929123456789012", false, true},
        {L"4.929123456789012E15", false, true},
        {L"$492,912,345,678,901", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
        EXPECT_EQ(LooksLikeFormula(c.text), c.formula);
        EXPECT_EQ(HasMoreDigitsThanKept(c.text), c.tooManyDigits);
    }
    EXPECT_TRUE(IsSpreadsheetNumber(L"(1,234.00)"));
    EXPECT_FALSE(IsSpreadsheetNumber(L"(-5)"));
}

TEST(SpreadsheetText, OnlyNumbersWrittenWithLeadingZerosHaveThem)
{
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"007", true},   {L"000000000000000123", true}, {L"00", true},  {L"-007", true},   {L"$007.50", true},
        {L"00.5", true},  {L"(007)", true},              {L"0", false},  {L"0.5", false},   {L".5", false},
        {L"-0.25", false}, {L"10", false},               {L"0e5", false}, {L"007x", false}, {L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasLeadingZeros(c.first), c.second) << std::string(c.first, c.first + wcslen(c.first));
}

TEST(SpreadsheetText, LineBreaksBecomeOneLineFeedAndCellsAreCutWhole)
{
    EXPECT_EQ(WithSpreadsheetLineBreaks(L"a\r\nb\rc\nd\r\n\r\ne"), L"a\nb\nc\nd\n\ne");

    std::wstring fits(SpreadsheetCellLimit, L'x');
    EXPECT_FALSE(CutToCellLimit(fits));
    EXPECT_EQ(fits.size(), SpreadsheetCellLimit);

    std::wstring longer(40000, L'x');
    EXPECT_TRUE(CutToCellLimit(longer));
    EXPECT_EQ(longer, std::wstring(SpreadsheetCellLimit, L'x'));

    // A character outside the basic plane across the limit goes whole.
    std::wstring astral = std::wstring(SpreadsheetCellLimit - 1, L'y') + L"\U0001D11E" + L"zz";
    EXPECT_TRUE(CutToCellLimit(astral));
    EXPECT_EQ(astral, std::wstring(SpreadsheetCellLimit - 1, L'y'));
}

TEST(SpreadsheetText, CellsWithTabsLineBreaksOrALeadingQuoteAreQuotedForThePaste)
{
    EXPECT_EQ(ClipboardCellText(L"plain \"quoted\" text"), L"plain \"quoted\" text");
    // A paste reads a leading quote as the start of a quoted cell.
    EXPECT_EQ(ClipboardCellText(L"\"Hi\", she said"), L"\"\"\"Hi\"\", she said\"");
    EXPECT_EQ(ClipboardCellText(L"\"unbalanced"), L"\"\"\"unbalanced\"");
    EXPECT_EQ(ClipboardCellText(L"\""), L"\"\"\"\"");
    EXPECT_EQ(ClipboardCellText(L" \"spaced\""), L" \"spaced\"");
    EXPECT_EQ(ClipboardCellText(L"a\tb"), L"\"a\tb\"");
    EXPECT_EQ(ClipboardCellText(L"say \"hi\"\r\nthere"), L"\"say \"\"hi\"\"\r\nthere\"");
    EXPECT_EQ(ClipboardCellText(L"a\nb"), L"\"a\nb\"");
    EXPECT_EQ(ClipboardCellText(L""), L"");
}

TEST(SpreadsheetText, ALeadingApostropheGetsOneMoreSoThatTheCellHoldsItWhole)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"'98", L"''98"},
        {L"'Tis", L"''Tis"},
        {L"''", L"'''"},
        {L"'", L"''"},
        {L"'=1+1", L"''=1+1"},
        {L"98", L"98"},
        {L"Rock 'n' roll", L"Rock 'n' roll"},
        {L"98'", L"98'"},
        {L" 'quoted'", L" 'quoted'"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedSpreadsheetText(c.first), c.second) << std::string(c.first, c.first + wcslen(c.first));

    // The apostrophe in front is typed too: the text leaves room for it.
    std::wstring marked = L"'" + std::wstring(SpreadsheetCellLimit - 1, L'x');
    EXPECT_TRUE(CutToCellLimit(marked));
    EXPECT_EQ(marked.size(), SpreadsheetCellLimit - 1);
    EXPECT_EQ(TypedSpreadsheetText(marked).size(), SpreadsheetCellLimit);
    std::wstring fitting = L"'" + std::wstring(SpreadsheetCellLimit - 2, L'x');
    EXPECT_FALSE(CutToCellLimit(fitting));
    std::wstring astral = L"'" + std::wstring(SpreadsheetCellLimit - 3, L'y') + L"\U0001D11E";
    EXPECT_TRUE(CutToCellLimit(astral));
    EXPECT_EQ(astral, L"'" + std::wstring(SpreadsheetCellLimit - 3, L'y'));
}

TEST(SpreadsheetText, CutCellsAreNamedOnceAfterTheConversion)
{
    const size_t all = SpreadsheetCellLimit;
    EXPECT_EQ(CutCellsNotice({}), L"");
    EXPECT_EQ(CutCellsNotice({{L"B7", all}}),
              L"1 cell was too long for a spreadsheet cell, which holds at most 32,767 characters: only its first "
              L"32,767 characters were written (B7).");
    // A character of two units across the limit goes whole: one unit fewer was kept.
    EXPECT_EQ(CutCellsNotice({{L"B7", all - 1}}),
              L"1 cell was too long for a spreadsheet cell, which holds at most 32,767 characters: only its first "
              L"32,766 characters were written (B7).");
    std::vector<CutCell> cells;
    for (int row = 4; row < 16; ++row)
        cells.push_back({L"A" + std::to_wstring(row), all});
    EXPECT_EQ(CutCellsNotice(cells),
              L"12 cells were too long for a spreadsheet cell, which holds at most 32,767 characters: only their "
              L"first 32,767 characters were written (A4, A5, A6, A7, A8, A9, A10, A11, A12, A13 and 2 more).");
    // Cells cut to different lengths: the fewest and the most kept, whichever cells they are.
    cells[11].kept = all - 1;
    cells[5].kept = all - 2;
    EXPECT_EQ(CutCellsNotice(cells),
              L"12 cells were too long for a spreadsheet cell, which holds at most 32,767 characters: only their "
              L"first 32,765 to 32,767 characters were written (A4, A5, A6, A7, A8, A9, A10, A11, A12, A13 and 2 "
              L"more).");
    // Numbers kept as text are named in the same message, on a line of their own.
    EXPECT_EQ(CutCellsNotice({}, {L"C5"}), L"1 cell held a number of more than 15 digits, more than a spreadsheet "
                                           L"keeps: it was written as text, so that no digit is lost (C5).");
    EXPECT_EQ(CutCellsNotice({{L"B7", all}}, {L"C5", L"D5"}),
              L"1 cell was too long for a spreadsheet cell, which holds at most 32,767 characters: only its first "
              L"32,767 characters were written (B7).\n2 cells held numbers of more than 15 digits, more than a "
              L"spreadsheet keeps: they were written as text, so that no digit is lost (C5, D5).");
}
