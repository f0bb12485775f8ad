// One table of hard cases, every cell in every column format, through every target: what each
// cell holds afterwards, read back from the workbook, the clipboard and the Word table. The
// workbook and the clipboard texts are also left in KEST_WORKBOOK_DIR with what each cell must
// hold, where a real reader checks them (tests/hosts/check_workbooks.py: openpyxl for the
// workbook, python's csv module for the paste of the clipboard text).
#include "ExportFixture.h"
#include "WordPage.h"
#include "hosts/officestubs/ExcelDisplay.h"
#include "hosts/officestubs/ExcelValue.h"

#include "table/ClipboardText.h"
#include "table/ConversionMessages.h"
#include "table/SpreadsheetDate.h"
#include "table/ui/ExcelExporter.h"
#include "table/ui/WordExporter.h"

#include <cmath>
#include <regex>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

enum Column { Automatic, Text, Number, Currency, Date, Time, ColumnCount };
const int32_t kFormats[ColumnCount] = {CellFormatAutomatic, CellFormatText,  CellFormatNumber,
                                       CellFormatCurrency,  CellFormatDate, CellFormatTime};
const char* const kColumnNames[ColumnCount] = {"Automatic", "Text", "Number", "Currency", "Date", "Time"};

const double T = NAN;                  // the cell holds text
const double kMarch4 = 45355;          // 2024-03-04
const double kApril3 = 45385;          // 2024-04-03
const double kMay12 = 45424;           // 2024-05-12
const double kMay13 = 45425;           // 2024-05-13
const double kDecember5 = 45631;       // 2024-12-05
const double kHalfPastTwo = 14.5 / 24; // 14:30

struct HardCase
{
    std::wstring typed;
    // The value in each column (the Text column always holds text): a number, or T.
    double value[ColumnCount];
    // The text a workbook cell holds where it is not the cell's text as the grid gives it.
    std::wstring inWorkbook;
    // A number with more digits than the spreadsheet keeps: named after the conversion where its
    // column asked for a value.
    bool namedAsText = false;
};

// The columns are shown as "#,##0.00", "$#,##0.00", "dd.mm.yyyy" and "h:mm" (Formats below):
// a Date column reads its dates day first whatever the spreadsheet's locale.
std::vector<HardCase> HardCases()
{
    return {
        {L"1,234.50", {1234.5, T, 1234.5, 1234.5, T, T}, L""},
        {L"-42.5", {-42.5, T, -42.5, -42.5, T, T}, L""},
        {L"+7", {7, T, 7, 7, T, T}, L""},
        {L"12.50-", {T, T, -12.5, T, T, T}, L""},
        {L"(1,234.00)", {-1234, T, -1234, -1234, T, T}, L""},
        {L"$258.65", {258.65, T, 258.65, 258.65, T, T}, L""},
        {L"$1,204.00", {1204, T, 1204, 1204, T, T}, L""},
        {L"10%", {0.1, T, 0.1, 0.1, T, T}, L""},
        {L"12.5%", {0.125, T, 0.125, 0.125, T, T}, L""},
        {L"1.5E3", {1500, T, 1500, 1500, T, T}, L""},
        {L"0", {0, T, 0, 0, T, T}, L""},
        {L"0.5", {0.5, T, 0.5, 0.5, T, T}, L""},
        // A printed id keeps its zeros; a Number column makes a number of it, as asked.
        {L"007", {T, T, 7, 7, T, T}, L""},
        {L"000000000000000123", {T, T, 123, 123, T, T}, L""},
        {L"12 345", {T, T, T, T, T, T}, L""},
        // Excel keeps 15 digits: a longer number stays text in every column.
        {L"9999999999999999", {T, T, T, T, T, T}, L"", true},
        {L"4929123456789012", {T, T, T, T, T, T}, L"", true},
        {L"$4,929,123,456,789,012", {T, T, T, T, T, T}, L"", true},
        // Dates only in the Date column, read day first; times only in the Time column.
        {L"2024-03-04", {T, T, T, T, kMarch4, T}, L""},
        {L"3/4/2024", {T, T, T, T, kApril3, T}, L""},
        {L"05.12.2024", {T, T, T, T, kDecember5, T}, L""},
        {L"12/05/2024", {T, T, T, T, kMay12, T}, L""},
        {L"13/05/2024", {T, T, T, T, kMay13, T}, L""},
        {L"4-Mar-2024", {T, T, T, T, kMarch4, T}, L""},
        {L"32/05/2024", {T, T, T, T, T, T}, L""},
        {L"1/2", {T, T, T, T, T, T}, L""},
        {L"14:30", {T, T, T, T, T, kHalfPastTwo}, L""},
        {L"2:30 PM", {T, T, T, T, T, kHalfPastTwo}, L""},
        {L"TRUE", {T, T, T, T, T, T}, L""},
        {L"#N/A", {T, T, T, T, T, T}, L""},
        {L"=SUM(1,2)", {T, T, T, T, T, T}, L""},
        {L"+1+1", {T, T, T, T, T, T}, L""},
        {L"-2+3", {T, T, T, T, T, T}, L""},
        {L"@SUM(1,2)", {T, T, T, T, T, T}, L""},
        {L"+44 20", {T, T, T, T, T, T}, L""},
        {L"+HYPERLINK(\"http://example.com\",\"x\")", {T, T, T, T, T, T}, L""},
        {L"-", {T, T, T, T, T, T}, L""},
        // Excel drops one leading apostrophe of what is typed: the cell still holds it.
        {L"'98", {T, T, T, T, T, T}, L""},
        {L"'Tis", {T, T, T, T, T, T}, L""},
        {L"''", {T, T, T, T, T, T}, L""},
        {L"'", {T, T, T, T, T, T}, L""},
        {L"'=1+1", {T, T, T, T, T, T}, L""},
        {L"\"Hi\", she said", {T, T, T, T, T, T}, L""},
        {L"\"unbalanced", {T, T, T, T, T, T}, L""},
        {L"a\tb", {T, T, T, T, T, T}, L""},
        {L"say \"hi\"\tnow", {T, T, T, T, T, T}, L""},
        {L"line 1\nline 2", {T, T, T, T, T, T}, L""},
        {L"line 1\r\nline 2", {T, T, T, T, T, T}, L"line 1\nline 2"},
        {std::wstring(40000, L'x'), {T, T, T, T, T, T}, std::wstring(32767, L'x')},
        {std::wstring(32766, L'y') + L"\U0001D11E tail", {T, T, T, T, T, T}, std::wstring(32766, L'y')},
        {L"\u05E9\u05DC\u05D5\u05DD", {T, T, T, T, T, T}, L""},
        {L"\u0645\u0631\u062D\u0628\u0627", {T, T, T, T, T, T}, L""},
        {L"\u6771\u4EAC\u90FD \u6E0B\u8C37\u533A", {T, T, T, T, T, T}, L""},
        {L"\U0001D11E music", {T, T, T, T, T, T}, L""},
    };
}

ExcelExportOptions Formats()
{
    ExcelExportOptions options;
    options.keepFormatting = true;
    options.numberFormat = L"#,##0.00";
    options.currencyFormat = L"$#,##0.00";
    options.dateFormat = L"dd.mm.yyyy";
    options.timeFormat = L"h:mm";
    return options;
}

std::string JsonText(const std::wstring& text)
{
    std::string out = "\"";
    for (char c : officestubs::Utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void SaveBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    EXPECT_EQ(written, bytes.size());
}

std::wstring OutputPath(const wchar_t* name)
{
    CreateDirectoryW(L"" KEST_WORKBOOK_DIR, nullptr);
    const std::wstring path = std::wstring(L"" KEST_WORKBOOK_DIR) + L"\\" + name;
    DeleteFileW(path.c_str());
    return path;
}

// The XML of one cell of a written sheet.
std::string CellXml(const std::string& sheetXml, const std::string& name)
{
    const size_t start = sheetXml.find("<c r=\"" + name + "\"");
    if (start == std::string::npos)
        return std::string();
    const size_t tagEnd = sheetXml.find('>', start);
    if (tagEnd != std::string::npos && sheetXml[tagEnd - 1] == '/')
        return sheetXml.substr(start, tagEnd + 1 - start);
    return sheetXml.substr(start, sheetXml.find("</c>", start) - start);
}

// The text of an inline-string cell, its runs joined, as a reader decodes it.
std::wstring InlineText(const std::string& cellXml)
{
    // Found by hand: a regular expression over a cell of 32,767 characters runs out of stack.
    std::string text;
    for (size_t at = cellXml.find("<t"); at != std::string::npos; at = cellXml.find("<t", at + 1)) {
        const size_t open = cellXml.find('>', at);
        const size_t close = cellXml.find("</t>", open);
        if (open == std::string::npos || close == std::string::npos)
            break;
        text.append(cellXml, open + 1, close - open - 1);
        at = close;
    }
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& entity : entities)
        for (size_t at = text.find(entity.first); at != std::string::npos; at = text.find(entity.first, at + 1))
            text.replace(at, strlen(entity.first), entity.second);
    return officestubs::Widen(text);
}

class HardCasesTest : public StubExportTest
{
protected:
    HardCasesTest() : grid(ColumnCount)
    {
        for (size_t row = 0; row < cases.size(); ++row)
            for (int column = 0; column < ColumnCount; ++column)
                grid.Add(static_cast<int>(row), column, cases[row].typed.c_str(), kFormats[column]);
    }

    // The text of the cell as the grid gives it to every export.
    std::wstring GridText(size_t row, int column) const
    {
        return ConvertingTableGrid::GetCellText(grid.Grid().GetCell(column, static_cast<int>(row)), false);
    }
    // The text Excel is given for a cell: the grid's, unless the workbook must hold another.
    std::wstring ExcelText(size_t row, int column) const
    {
        return cases[row].inWorkbook.empty() ? GridText(row, column) : cases[row].inWorkbook;
    }
    // What Excel shows of a cell: a number under its column's format, in an Automatic column
    // under the format Excel gives a General cell for the way it was typed.
    std::wstring ShownText(size_t row, int column) const
    {
        const double value = column == Text ? T : cases[row].value[column];
        if (std::isnan(value))
            return ExcelText(row, column);
        const ExcelExportOptions formats = Formats();
        const std::wstring format = column == Number     ? formats.numberFormat
                                    : column == Currency ? formats.currencyFormat
                                    : column == Date     ? formats.dateFormat
                                    : column == Time     ? formats.timeFormat
                                                         : officestubs::ReadTypedValue(GridText(row, column), L"").format;
        return officestubs::ShowXlNumber(value, format);
    }
    static std::string CellName(size_t row, int column)
    {
        return std::string(1, static_cast<char>('A' + column)) + std::to_string(4 + row);
    }
    // The rows of cell texts a paste must give, as JSON, for the cases of the given rows.
    template <class CellText>
    std::string RowsJson(CellText cellText, bool trailingEmptyCell, const std::vector<size_t>& rows) const
    {
        std::string json = "[";
        for (size_t row : rows) {
            json += json.size() > 1 ? ",\n[" : "\n[";
            for (int column = 0; column < ColumnCount; ++column)
                json += (column ? "," : "") + JsonText(cellText(row, column));
            json += trailingEmptyCell ? ",\"\"]" : "]";
        }
        return json + "]\n";
    }
    template <class CellText> std::string RowsJson(CellText cellText, bool trailingEmptyCell) const
    {
        std::vector<size_t> rows(cases.size());
        for (size_t row = 0; row < rows.size(); ++row)
            rows[row] = row;
        return RowsJson(cellText, trailingEmptyCell, rows);
    }

    const std::vector<HardCase> cases = HardCases();
    TestGrid grid;
};

} // namespace

TEST_F(HardCasesTest, ExcelFileHoldsEveryCaseAsPrintedAndNoFormula)
{
    const std::wstring path = OutputPath(L"hard-cases.xlsx");
    ExcelExporter exporter(Formats());
    ASSERT_TRUE(exporter.Export(converter, grid.Grid(), TargetExcelFile, path, 400)) << converter.GetErrorText();
    EXPECT_THAT(Calls("holds a formula"), ::testing::IsEmpty());
    EXPECT_THAT(Calls("FAILED"), ::testing::IsEmpty());

    const std::string xml = officestubs::ReadZipEntry(path, "xl/worksheets/sheet1.xml");
    std::string expected = "{";
    for (size_t row = 0; row < cases.size(); ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            const std::string name = CellName(row, column);
            SCOPED_TRACE(name + " " + kColumnNames[column] + " " + officestubs::Utf8(cases[row].typed.substr(0, 40)));
            const std::string cell = CellXml(xml, name);
            EXPECT_THAT(cell, Not(HasSubstr("<f>")));
            const double value = column == Text ? T : cases[row].value[column];
            expected += row || column ? ",\n" : "\n";
            if (std::isnan(value)) {
                EXPECT_THAT(cell, HasSubstr("t=\"inlineStr\""));
                EXPECT_EQ(InlineText(cell), ExcelText(row, column));
                expected += "\"" + name + "\": {\"text\": " + JsonText(ExcelText(row, column)) + "}";
            } else {
                std::smatch stored;
                ASSERT_TRUE(std::regex_search(cell, stored, std::regex("<v>([^<]*)</v>"))) << cell;
                EXPECT_DOUBLE_EQ(std::stod(stored[1]), value);
                char number[64];
                snprintf(number, sizeof number, "%.17g", value);
                expected += "\"" + name + "\": {\"number\": " + number + "}";
            }
        }
    }
    SaveBytes(path + L".expected.json", expected + "}\n");
    // Each cell that was cut, and each number a column asked for but the spreadsheet would have
    // rounded, is named once, after the conversion.
    std::vector<CutCell> cut;
    std::vector<std::wstring> keptAsText;
    for (size_t row = 0; row < cases.size(); ++row)
        for (int column = 0; column < ColumnCount; ++column) {
            const std::wstring name = officestubs::Widen(CellName(row, column));
            if (cases[row].typed.size() > 32767)
                cut.push_back({name, ExcelText(row, column).size()});
            if (cases[row].namedAsText && column >= Number)
                keptAsText.push_back(name);
        }
    ASSERT_EQ(cut.size(), 12u);
    ASSERT_EQ(keptAsText.size(), 12u);
    EXPECT_EQ(converter.GetNotice(), CutCellsNotice(cut, keptAsText));
}

TEST_F(HardCasesTest, ExcelSheetAndClipboardGetTheSameCellsAndNoFormula)
{
    ExcelExporter exporter(Formats());
    ASSERT_TRUE(exporter.Export(converter, grid.Grid(), TargetExcelSheet, L"", 400)) << converter.GetErrorText();
    EXPECT_THAT(Calls("holds a formula"), ::testing::IsEmpty());
    EXPECT_FALSE(converter.GetNotice().empty());

    // Excel's own copy of a cell that starts with a double quote is not quoted, and how a reader
    // pastes that text is Excel's: those cases reach Excel's clipboard only through the workbook.
    TestGrid copyable(ColumnCount);
    std::vector<size_t> rows;
    for (size_t row = 0; row < cases.size(); ++row) {
        if (cases[row].typed[0] == L'"')
            continue;
        for (int column = 0; column < ColumnCount; ++column)
            copyable.Add(static_cast<int>(rows.size()), column, cases[row].typed.c_str(), kFormats[column]);
        rows.push_back(row);
    }
    officestubs::EmptyTheClipboard();
    ASSERT_TRUE(exporter.Export(converter, copyable.Grid(), TargetClipboardExcel, L"", 400))
        << converter.GetErrorText();
    EXPECT_THAT(Calls("holds a formula"), ::testing::IsEmpty());
    // Excel copies what its cells show: a number, date or time under its column's format (or the
    // one Excel took from how it was typed), a text as the workbook holds it.
    const std::wstring path = OutputPath(L"hard-cases-clipboard-excel.txt");
    SaveBytes(path, officestubs::Utf8(officestubs::ClipboardText()));
    SaveBytes(path + L".expected.json",
              RowsJson([&](size_t row, int column) { return ShownText(row, column); }, false, rows));
}

TEST_F(HardCasesTest, ClipboardTextPastesEveryCellIntoItsOwnPlace)
{
    officestubs::EmptyTheClipboard();
    ASSERT_TRUE(converter.CopyTextToClipboard(BuildTableText(grid.Grid()))) << converter.GetErrorText();
    const std::wstring text = officestubs::ClipboardText();
    // One line a row where no cell holds a line break: every line break of a cell is quoted.
    EXPECT_THAT(officestubs::Utf8(text), HasSubstr("\t\"a\tb\"\t\"a\tb\"\t"));
    EXPECT_THAT(officestubs::Utf8(text), HasSubstr("\"say \"\"hi\"\"\tnow\""));
    const std::wstring path = OutputPath(L"hard-cases-clipboard.txt");
    SaveBytes(path, officestubs::Utf8(text));
    SaveBytes(path + L".expected.json", RowsJson([&](size_t row, int column) { return GridText(row, column); }, true));
}

TEST_F(HardCasesTest, WordTableKeepsLineBreaksSingle)
{
    for (bool keepFormatting : {false, true}) {
        SCOPED_TRACE(keepFormatting ? "keeping the formatting" : "plain");
        officestubs::EmptyTheClipboard();
        WordExporter exporter(WordExportOptions{keepFormatting, false});
        ASSERT_TRUE(exporter.Export(converter, grid.Grid(), TargetClipboardWord, L"", 400))
            << converter.GetErrorText();
        const std::string rtf = officestubs::ClipboardRtf();
        // CR LF and LF are one line break each, inside the cell's one paragraph.
        EXPECT_THAT(rtf, HasSubstr("line 1\\line line 2}\\cell"));
        EXPECT_THAT(rtf, Not(HasSubstr("line 1\\par")));
        EXPECT_THAT(rtf, Not(HasSubstr(" }\\cell"))) << "a cell ends in a space";
        if (!keepFormatting) {
            // Ids, dates and quotes arrive as printed: Word takes no value of its own from a text.
            for (const char* printed : {"007", "000000000000000123", "4929123456789012", "1/2", "12/05/2024",
                                        "13/05/2024", "\"Hi\", she said", "\"unbalanced", "'98", "'Tis", "''",
                                        "'=1+1"})
                EXPECT_THAT(rtf, HasSubstr(std::string(" ") + printed + "}\\cell"));
        }
        EXPECT_THAT(Calls("FAILED"), ::testing::IsEmpty());
    }
}

TEST_F(HardCasesTest, WordTableFitsThePageAndBreaksOnlyWordsWiderThanTheirColumn)
{
    officestubs::EmptyTheClipboard();
    WordExporter exporter(WordExportOptions{false, false});
    ASSERT_TRUE(exporter.Export(converter, grid.Grid(), TargetClipboardWord, L"", 400)) << converter.GetErrorText();
    const WordPage page(officestubs::ClipboardRtf());
    ASSERT_EQ(page.cellRights.size(), static_cast<size_t>(ColumnCount));
    ASSERT_GT(page.textWidth, 0);
    // Every column on the page, none cut off at its edge.
    EXPECT_LE(page.cellRights.back(), page.textWidth);

    // A value no wider than an even share of the page is never broken: its column holds it.
    const double evenShare = static_cast<double>(page.textWidth) / ColumnCount - 2 * page.gap;
    int shortValues = 0;
    for (size_t row = 0; row < cases.size(); ++row)
        for (int column = 0; column < ColumnCount; ++column)
            for (const std::wstring& word : WordPage::Words(GridText(row, column))) {
                const double width = page.Twips(word, 11);
                if (width > evenShare)
                    continue;
                ++shortValues;
                EXPECT_LE(width, page.Inside(column))
                    << CellName(row, column) << " " << officestubs::Utf8(word) << " is broken";
            }
    EXPECT_GT(shortValues, 100);
    // What the document breaks is wider than its column.
    const std::regex broken("Word Cell\\[(\\d+),(\\d+)\\] breaks the word \"(.*)\"");
    for (const std::string& line : Calls("breaks the word")) {
        std::smatch found;
        ASSERT_TRUE(std::regex_search(line, found, broken)) << line;
        const size_t column = std::stoul(found[2]) - 1;
        const std::wstring word = officestubs::Widen(found[3]);
        if (word.size() < 40) {
            EXPECT_GT(page.Twips(word, 11), page.Inside(column)) << line;
        }
    }
    EXPECT_THAT(Calls("FAILED"), ::testing::IsEmpty());
}
