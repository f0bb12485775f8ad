// The application's own commands in the program's main window: the recent files of the File menu
// (an entry that cannot be opened goes), the Accumulate check mark and its stored option, a work
// file that is valid but cannot be shown, and Find Next pressed in the Find dialog.
#include "tests/app/DialogUser.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/support/WorkFileBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class AppCommandsTest : public MainFrameTest
{
protected:
    std::wstring Copy(const wchar_t* name)
    {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        const std::wstring path = std::wstring(folder) + name;
        EXPECT_TRUE(CopyFileW(SampleTablePath().c_str(), path.c_str(), FALSE));
        m_copies.push_back(path);
        return path;
    }
    std::vector<std::wstring> Recent() const
    {
        std::vector<std::wstring> entries;
        for (int i = 0; i < theApp.m_pRecentFileList->GetSize(); ++i)
            if (!(*theApp.m_pRecentFileList)[i].IsEmpty())
                entries.push_back(static_cast<LPCWSTR>((*theApp.m_pRecentFileList)[i]));
        return entries;
    }
    int Frames() const
    {
        int count = 0;
        for (HWND child = GetWindow(m_main->m_hWndMDIClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            count += dynamic_cast<CChildFrame*>(CWnd::FromHandlePermanent(child)) ? 1 : 0;
        return count;
    }
};

TEST_F(AppCommandsTest, RecentFileCommandsOpenTheirEntryAndDropOneThatCannotBeOpened)
{
    ASSERT_NE(theApp.m_pRecentFileList, nullptr);
    const std::wstring first = Copy(L"kest-recent-first.kest"), second = Copy(L"kest-recent-second.kest");
    const std::wstring gone = L"C:\\no such folder\\gone.kest";
    // Added oldest first: the list reads second, gone, first.
    for (const std::wstring& path : {first, gone, second})
        theApp.AddToRecentFileList(path.c_str());
    ASSERT_EQ(Recent(), (std::vector<std::wstring>{second, gone, first}));

    // The third entry (57618) opens its file, which moves to the top.
    m_main->SendMessage(WM_COMMAND, 57618);
    PumpFor(100);
    EXPECT_NE(m_main->FindChildFrame(first), nullptr);
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{first, second, gone}));
    // The entry that cannot be opened is named and leaves the list.
    m_main->SendMessage(WM_COMMAND, 57618);
    PumpFor(100);
    EXPECT_EQ(theApp.m_messages, std::vector<std::wstring>{L"The file " + gone + L" is not a valid Kest file"});
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{first, second}));
    EXPECT_EQ(Frames(), 1);
    // Commands past the list's end and the last one of the range do nothing.
    for (UINT command : {57620u, 57631u})
        m_main->SendMessage(WM_COMMAND, command);
    PumpFor(50);
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{first, second}));
    m_main->SendMessage(WM_COMMAND, 57617);
    PumpFor(100);
    EXPECT_NE(m_main->FindChildFrame(second), nullptr);
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{second, first}));
}

TEST_F(AppCommandsTest, AccumulatePrintingIsCheckedWhileOnAndStoredAtOnce)
{
    const auto checked = [this] {
        RecordedCmdUI state(CCDCApp::AccumulateCommand);
        state.DoUpdate(m_main, TRUE);
        EXPECT_TRUE(state.m_enabled);
        return state.m_checked;
    };
    ASSERT_FALSE(theApp.DCOptions().m_accumulate);
    EXPECT_EQ(checked(), 0);
    for (const bool on : {true, false})
    {
        m_main->SendMessage(WM_COMMAND, CCDCApp::AccumulateCommand);
        EXPECT_EQ(theApp.DCOptions().m_accumulate, on);
        EXPECT_EQ(checked(), on ? 1 : 0);
        EXPECT_EQ(theApp.GetProfileInt(L"Options", L"Accumulate", 7), on ? 1u : 0u);
    }
}

TEST_F(AppCommandsTest, AValidWorkFileWhoseFirstPageCannotBeShownOpensNothing)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"kest-unshowable.kest";
    // "Pages.dat" is there, so the file is a work file; its page image is no bitmap.
    WorkFileBuilder builder(144, L"Unshowable");
    builder.AddPage();
    builder.SetImage(1, std::vector<uint8_t>(64, 0x5A));
    ASSERT_TRUE(builder.Write(path));
    m_copies.push_back(path);
    const int before = theApp.m_pRecentFileList->GetSize() > 0 ? static_cast<int>(Recent().size()) : 0;

    EXPECT_FALSE(theApp.OpenDocument(path, true));
    PumpFor(100);
    EXPECT_EQ(theApp.m_messages, std::vector<std::wstring>{L"The file " + path + L" is not a valid Kest file"});
    // The frame made for it is gone, and the file did not enter the recent files.
    EXPECT_EQ(Frames(), 0);
    EXPECT_EQ(m_main->FindChildFrame(path), nullptr);
    EXPECT_EQ(static_cast<int>(Recent().size()), before);
    EXPECT_TRUE(Recent().empty() || Recent()[0] != path);
    EXPECT_EQ(TextOf(m_main->m_hWnd), L"Kest");
}

TEST_F(AppCommandsTest, FindNextInTheFindDialogSelectsTheWordOnThePage)
{
    CChildFrame* frame = OpenCopy(L"kest-find-next.kest");
    ASSERT_NE(frame, nullptr);
    CChildView& view = frame->GetView();
    // A word of the page, some way in.
    ASSERT_GT(view.GetWords().GetCount(), 5);
    const ConvertingWord word = *view.GetWords().GetAt(4);
    ASSERT_FALSE(word.m_text.empty());
    m_main->SendMessage(WM_COMMAND, 34117); // Text Selection mode: Find is offered
    PumpFor(50);
    ASSERT_TRUE(theApp.IsTextSelectionMode());
    m_main->SendMessage(WM_COMMAND, CConvertingMainFrame::FindCommand);
    PumpFor(100);
    CFindReplaceDialog* dialog = m_main->GetFindDialog();
    ASSERT_NE(dialog, nullptr);
    HWND box = dialog->m_hWnd;
    // The user types the word into the dialog and presses Find Next.
    UserInput input;
    input.ClickAt([box] {
        RECT rect;
        GetWindowRect(GetDlgItem(box, 1152), &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    });
    input.Type(word.m_text);
    input.ClickAt([box] {
        RECT rect;
        GetWindowRect(GetDlgItem(box, IDOK), &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    });
    PlayAsTheProgram(input);
    PumpFor(100);
    EXPECT_EQ(m_main->m_findText, word.m_text);
    EXPECT_TRUE(view.HasTextSelection());
    std::wstring selected = view.GetSelectedText();
    EXPECT_NE(selected.find(word.m_text), std::wstring::npos) << "selected: " << selected;
    RECT window = {};
    GetWindowRect(m_main->m_hWnd, &window);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/find-next-from-dialog.bmp", window));
    dialog->SendMessage(WM_CLOSE);
    PumpFor(50);
}

} // namespace
