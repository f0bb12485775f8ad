// The application's own commands in the program's main window: the recent files of the File menu
// (an entry that cannot be opened goes, an entry chosen in the menu names its window only by its
// file), the Accumulate check mark and its stored option, a work file that is valid but cannot be
// shown, and Find Next pressed in the Find dialog.
#include "tests/app/DialogUser.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/support/WorkFileBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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
    EXPECT_TRUE(PumpUntil([&] { return m_main->FindChildFrame(first) != nullptr; })) << "the first file's window";
    EXPECT_NE(m_main->FindChildFrame(first), nullptr);
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{first, second, gone}));
    // The entry that cannot be opened is named and leaves the list.
    m_main->SendMessage(WM_COMMAND, 57618);
    EXPECT_TRUE(PumpUntil([] { return !theApp.m_messages.empty(); })) << "the message about the entry";
    PumpQueued();
    EXPECT_EQ(theApp.m_messages, std::vector<std::wstring>{L"The file " + gone + L" is not a valid Kest file"});
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{first, second}));
    EXPECT_EQ(Frames(), 1);
    // Commands past the list's end and the last one of the range do nothing.
    for (UINT command : {57620u, 57631u})
        m_main->SendMessage(WM_COMMAND, command);
    PumpQueued();
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{first, second}));
    m_main->SendMessage(WM_COMMAND, 57617);
    EXPECT_TRUE(PumpUntil([&] { return m_main->FindChildFrame(second) != nullptr; })) << "the second file's window";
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
    EXPECT_TRUE(PumpUntil([&] { return !theApp.m_messages.empty() && Frames() == 0; }))
        << "the message, and the frame made for the file gone";
    PumpQueued();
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
    EXPECT_TRUE(PumpUntil([] { return theApp.IsTextSelectionMode(); })) << "Text Selection mode";
    ASSERT_TRUE(theApp.IsTextSelectionMode());
    m_main->SendMessage(WM_COMMAND, CConvertingMainFrame::FindCommand);
    EXPECT_TRUE(PumpUntil([&] { return m_main->GetFindDialog() != nullptr; })) << "the Find dialog";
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
    // The keys go where the keyboard is when they are sent: typed once the dialog's box has it.
    input.Call([box] {
        AwaitState([box] { return FocusInThreadOf(box) == GetDlgItem(box, 1152); },
                   "the Find dialog's box taking the keys");
    });
    input.Type(word.m_text);
    input.ClickAt([box] {
        RECT rect;
        GetWindowRect(GetDlgItem(box, IDOK), &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    });
    PlayAsTheProgram(input);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return m_main->m_findText == word.m_text && view.HasTextSelection(); }))
        << "the word found and selected";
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

// Every text the main window and the document windows held while the test ran: the texts sent to
// them, and what each showed whenever any window of the thread finished a message or a message
// was taken from the queue. The system's own title changes are made without a message of their
// own; this way they are seen as soon as anything else happens.
struct TitleRecorder
{
    static std::vector<std::pair<HWND, std::wstring>>* s_titles;
    static HWND s_main, s_client;
    static HHOOK s_hooks[3];

    TitleRecorder(std::vector<std::pair<HWND, std::wstring>>& titles, const CMDIFrameWnd& main)
    {
        s_titles = &titles;
        s_main = main.m_hWnd;
        s_client = main.m_hWndMDIClient;
        const DWORD thread = GetCurrentThreadId();
        s_hooks[0] = SetWindowsHookExW(WH_CALLWNDPROC, Sent, nullptr, thread);
        s_hooks[1] = SetWindowsHookExW(WH_CALLWNDPROCRET, Handled, nullptr, thread);
        s_hooks[2] = SetWindowsHookExW(WH_GETMESSAGE, Taken, nullptr, thread);
    }
    ~TitleRecorder()
    {
        for (HHOOK& hook : s_hooks)
            if (hook)
                UnhookWindowsHookEx(std::exchange(hook, nullptr));
        s_titles = nullptr;
    }
    bool Hooked() const { return s_hooks[0] && s_hooks[1] && s_hooks[2]; }

    static void Record(HWND window, const std::wstring& text)
    {
        if (!s_titles)
            return;
        for (auto it = s_titles->rbegin(); it != s_titles->rend(); ++it)
            if (it->first == window)
            {
                if (it->second == text)
                    return;
                break;
            }
        s_titles->push_back({window, text});
    }
    // The text as the window keeps it, read without a message (which would come back here).
    static std::wstring Stored(HWND window)
    {
        wchar_t text[512] = {};
        InternalGetWindowText(window, text, 512);
        return text;
    }
    static void Look()
    {
        if (!s_main || !IsWindow(s_main))
            return;
        Record(s_main, Stored(s_main));
        for (HWND child = s_client ? GetWindow(s_client, GW_CHILD) : nullptr; child;
             child = GetWindow(child, GW_HWNDNEXT))
            Record(child, Stored(child));
    }
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->message == WM_SETTEXT && sent->lParam)
            Record(sent->hwnd, reinterpret_cast<const wchar_t*>(sent->lParam));
        return CallNextHookEx(s_hooks[0], code, wParam, lParam);
    }
    static LRESULT CALLBACK Handled(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION)
            Look();
        return CallNextHookEx(s_hooks[1], code, wParam, lParam);
    }
    static LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION)
            Look();
        return CallNextHookEx(s_hooks[2], code, wParam, lParam);
    }
};

std::vector<std::pair<HWND, std::wstring>>* TitleRecorder::s_titles = nullptr;
HWND TitleRecorder::s_main = nullptr;
HWND TitleRecorder::s_client = nullptr;
HHOOK TitleRecorder::s_hooks[3] = {};

TEST_F(AppCommandsTest, AFileChosenInTheRecentFilesNamesItsWindowsByItsFileOnly)
{
    const std::wstring first = Copy(L"kest-recent-title-1.kest"), second = Copy(L"kest-recent-title-2.kest");
    for (const std::wstring& path : {first, second})
        theApp.AddToRecentFileList(path.c_str());
    std::vector<std::pair<HWND, std::wstring>> titles;
    // Chosen as the user does, with nothing open and then over the first, maximized, window: the
    // File menu's entry of the file (the second entry after the first file moved to the top).
    for (const auto& [path, command] : {std::make_pair(first, 57617u), std::make_pair(second, 57617u)})
    {
        // Over a maximized window the bar starts with the window's own buttons.
        CKTMenuBar* menuBar = m_main->GetMenuBar();
        ASSERT_NE(menuBar, nullptr);
        int menuIndex = 0;
        while (menuIndex < menuBar->GetCount() && std::wstring(menuBar->GetButton(menuIndex)->m_strText) != L"&File")
            ++menuIndex;
        ASSERT_LT(menuIndex, menuBar->GetCount());
        CRect file;
        menuBar->GetItemRect(menuIndex, &file);
        menuBar->ClientToScreen(&file);
        UserInput open;
        open.MoveTo(file.CenterPoint()).LeftDown().LeftUp();
        PlayAsTheProgram(open);
        EXPECT_TRUE(PumpAsTheProgramUntil([] {
            return CKTPopupMenu::GetActiveMenu() && CKTPopupMenu::GetActiveMenu()->IsWindowVisible();
        })) << "the File menu open";
        CKTPopupMenu* menu = CKTPopupMenu::GetActiveMenu();
        ASSERT_NE(menu, nullptr);
        CKTPopupMenuBar* items = menu->GetMenuBar();
        int index = 0;
        while (index < items->GetCount() && items->GetButton(index)->m_nID != command)
            ++index;
        ASSERT_LT(index, items->GetCount()) << "no recent entry " << command;
        CRect item;
        items->GetItemRect(index, &item);
        items->ClientToScreen(&item);
        TitleRecorder recorder(titles, *m_main);
        ASSERT_TRUE(recorder.Hooked());
        UserInput choose;
        choose.Glide(file.CenterPoint(), item.CenterPoint(), 4).LeftDown().LeftUp();
        PlayAsTheProgram(choose);
        const std::wstring shownTitle = path.substr(path.find_last_of(L"\\/") + 1) + L" - Kest";
        EXPECT_TRUE(PumpAsTheProgramUntil([&] {
            return m_main->FindChildFrame(path) != nullptr && TextOf(m_main->m_hWnd) == shownTitle;
        })) << "the chosen file's window, named in the main title";
        PumpQueued();
        ASSERT_NE(m_main->FindChildFrame(path), nullptr);
    }
    CChildFrame* frames[] = {m_main->FindChildFrame(first), m_main->FindChildFrame(second)};
    const std::wstring names[] = {L"kest-recent-title-1.kest", L"kest-recent-title-2.kest"};
    RECT window = {};
    GetWindowRect(m_main->m_hWnd, &window);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/recent-file-title.bmp", window));
    // The main title names a document by its file alone; a document window by its file, then its
    // path in brackets. Never the document window's whole title put in the main one.
    int documentTitles = 0;
    for (const auto& [shown, title] : titles)
    {
        if (shown == m_main->m_hWnd)
        {
            EXPECT_TRUE(title == L"Kest" || title == names[0] + L" - Kest" || title == names[1] + L" - Kest")
                << "the main title passed through \"" << title << "\"";
            continue;
        }
        for (int i = 0; i < 2; ++i)
            if (frames[i] && shown == frames[i]->m_hWnd)
            {
                ++documentTitles;
                EXPECT_TRUE(title.empty() || title == names[i] + L" - [" + (i == 0 ? first : second) + L"]")
                    << "a document window was named \"" << title << "\"";
            }
    }
    EXPECT_GT(documentTitles, 0);
    EXPECT_EQ(TextOf(m_main->m_hWnd), names[1] + L" - Kest");
    // The Window menu lists both windows by their titles.
    HMENU bar = m_main->GetMenuBar()->GetMenu();
    std::vector<std::wstring> listed;
    for (int menu = 0; bar && menu < GetMenuItemCount(bar); ++menu)
    {
        HMENU popup = GetSubMenu(bar, menu);
        for (int item = 0; popup && item < GetMenuItemCount(popup); ++item)
            if (GetMenuItemID(popup, item) >= 0xFF00 && GetMenuItemID(popup, item) != UINT(-1))
            {
                wchar_t text[512] = {};
                GetMenuStringW(popup, item, text, 512, MF_BYPOSITION);
                listed.push_back(text);
            }
    }
    ASSERT_EQ(listed.size(), 2u);
    for (CChildFrame* frame : frames)
    {
        const std::wstring title = TextOf(frame->m_hWnd);
        EXPECT_TRUE(listed[0].find(title) != std::wstring::npos || listed[1].find(title) != std::wstring::npos)
            << "no entry for \"" << title << "\"";
    }
}

} // namespace
