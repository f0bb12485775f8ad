// What a conversion had to change is told once, after it: the cells cut to what a spreadsheet
// cell holds and the numbers kept as text, named as the spreadsheet names them; an unattended run
// reports it as it reports a failure.
#include "tests/table/LayoutPictures.h"
#include "tests/table/ui/LayoutTestSupport.h"

#include "hosts/officestubs/StubClient.h"
#include "table/ConversionJob.h"
#include "table/ConvertingTableParser.h"
#include "table/ui/ExcelExporter.h"

#include <gtest/gtest.h>

namespace
{

// One page with a word in each cell of a one-row layout of two cells.
class WordsJob : public ConversionJob
{
public:
    WordsJob(std::wstring first, std::wstring second) : m_first(std::move(first)), m_second(std::move(second))
    {
        SetTarget(TargetExcelSheet);
        SetPages({{1, 2}});
    }

protected:
    class Parser : public ConvertingTableParser
    {
    public:
        Parser(const std::wstring& first, const std::wstring& second)
            : m_words{ConvertingWord(RECT{10, 10, 60, 30}, first), ConvertingWord(RECT{110, 10, 160, 30}, second)}
        {
        }
        std::unique_ptr<ConvertingTableGrid> ParsePage(int, std::unique_ptr<ConvertingTableGrid> grid,
                                                       bool perPageDetection) override
        {
            return ParseWords({&m_words[0], &m_words[1]}, std::move(grid), perPageDetection);
        }

    private:
        ConvertingWord m_words[2];
    };
    std::unique_ptr<ConvertingTableParser> CreateParser() override
    {
        return std::make_unique<Parser>(m_first, m_second);
    }

private:
    std::wstring m_first, m_second;
};

struct ConversionNotice : ::testing::Test
{
    static void SetUpTestSuite() { ASSERT_EQ(officestubs::RegisterOfficeStubs(), S_OK); }
    void SetUp() override
    {
        view.GetLayout() = LayoutFromPicture({"ab"});
        shell.m_options.m_excelInstalled = true;
        view.SetExporter(TargetExcelSheet, &excel);
    }
    void TearDown() override { view.SetExporter(TargetExcelSheet, nullptr); }

    officestubs::StubSession session;
    TestShell shell;
    WordLayoutView view;
    ExcelExporter excel{ExcelExportOptions{}};
};

} // namespace

TEST_F(ConversionNotice, CutCellsAreToldOnceAfterTheConversion)
{
    WordsJob job(L"short", std::wstring(40000, L'x'));
    ASSERT_TRUE(view.StartConversion(job));
    ASSERT_TRUE(job.Succeeded()) << view.GetErrorText();
    EXPECT_EQ(shell.m_messages, std::vector<std::wstring>{L"1 cell was too long for a spreadsheet cell, which holds "
                                                          L"at most 32,767 characters: only its first 32,767 "
                                                          L"characters were written (B4)."});

    // The next conversion that cuts nothing says nothing.
    shell.m_messages.clear();
    WordsJob fitting(L"short", std::wstring(32767, L'x'));
    ASSERT_TRUE(view.StartConversion(fitting));
    ASSERT_TRUE(fitting.Succeeded()) << view.GetErrorText();
    EXPECT_TRUE(shell.m_messages.empty());
}

TEST_F(ConversionNotice, TheNoticeSaysHowManyCharactersWereKept)
{
    // A character of two units across the limit goes whole, and a leading apostrophe needs one
    // more in front: fewer than the limit were kept.
    const std::wstring pairAcross = std::wstring(32766, L'y') + L"\U0001D11E tail";
    const std::wstring apostrophe = L"'" + std::wstring(32767, L'x');
    struct Case
    {
        std::wstring first, second, notice;
    } cases[] = {
        {L"short", pairAcross,
         L"1 cell was too long for a spreadsheet cell, which holds at most 32,767 characters: only its first 32,766 "
         L"characters were written (B4)."},
        {std::wstring(40000, L'x'), pairAcross,
         L"2 cells were too long for a spreadsheet cell, which holds at most 32,767 characters: only their first "
         L"32,766 to 32,767 characters were written (A4, B4)."},
        {apostrophe, std::wstring(32768, L'x'),
         L"2 cells were too long for a spreadsheet cell, which holds at most 32,767 characters: only their first "
         L"32,766 to 32,767 characters were written (A4, B4)."},
        {pairAcross, pairAcross,
         L"2 cells were too long for a spreadsheet cell, which holds at most 32,767 characters: only their first "
         L"32,766 characters were written (A4, B4)."},
    };
    for (const Case& c : cases) {
        shell.m_messages.clear();
        WordsJob job(c.first, c.second);
        ASSERT_TRUE(view.StartConversion(job));
        ASSERT_TRUE(job.Succeeded()) << view.GetErrorText();
        EXPECT_EQ(shell.m_messages, std::vector<std::wstring>{c.notice});
    }
}

TEST_F(ConversionNotice, WithoutAUserTheCutIsReportedAsAFailureIs)
{
    // The text goes where an unattended run's failure texts go, and the exit code says that the
    // table did not arrive whole; an exit code already set stays.
    for (int32_t before : {0, 402}) {
        shell.m_noUI = true;
        shell.m_exitCode = before;
        shell.m_messages.clear();
        WordsJob job(std::wstring(40000, L'x'), std::wstring(40000, L'y'));
        ASSERT_TRUE(view.StartConversion(job));
        ASSERT_TRUE(job.Succeeded()) << view.GetErrorText();
        ASSERT_EQ(shell.m_messages.size(), 1u);
        EXPECT_EQ(shell.m_messages[0], view.GetNotice());
        EXPECT_EQ(shell.m_messages[0].rfind(L"2 cells were too long", 0), 0u);
        EXPECT_EQ(shell.m_exitCode, before ? before : 301);
    }
    // A number written as text to keep its digits is reported the same way.
    shell.m_exitCode = 0;
    shell.m_messages.clear();
    view.GetLayout().GetColumn(1).format = CellFormatNumber;
    WordsJob digits(L"short", L"4929123456789012");
    ASSERT_TRUE(view.StartConversion(digits));
    ASSERT_TRUE(digits.Succeeded()) << view.GetErrorText();
    EXPECT_EQ(shell.m_messages,
              std::vector<std::wstring>{L"1 cell held a number of more than 15 digits, more than a spreadsheet keeps: "
                                        L"it was written as text, so that no digit is lost (B4)."});
    EXPECT_EQ(shell.m_exitCode, 301);

    // A conversion that changed nothing leaves the exit code alone.
    shell.m_exitCode = 0;
    shell.m_messages.clear();
    WordsJob fitting(L"short", L"492912345678901");
    ASSERT_TRUE(view.StartConversion(fitting));
    ASSERT_TRUE(fitting.Succeeded()) << view.GetErrorText();
    EXPECT_TRUE(shell.m_messages.empty());
    EXPECT_EQ(shell.m_exitCode, 0);
}
