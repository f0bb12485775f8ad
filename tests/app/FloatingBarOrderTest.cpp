// The program's floating bar keeps to its own program, beside another program's window (wine's
// notepad, a process of its own): above the main window while the user works in the program, a
// menu of the menu bar open or a work file just opened included, and behind the other program's
// window once that is clicked, or while it stays above all others. Each verdict is taken once the
// program has handled the input and run what it queued, its restacks among them: the system's
// order at once, then the screen, awaited while the program runs nothing more, so that no later
// restack can bring the state about.
#include "tests/app/MainFrameFixture.h"

#include "app/AppRes.h"
#include "tests/support/MemoryDC.h"
#include "uitoolkit/bars/KTMiniDockFrameWnd.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The window manager the test display runs (tools/run-managed.sh names it), or null.
const char* WindowManager()
{
    static char s_manager[64] = {};
    return GetEnvironmentVariableA("KEST_WINDOW_MANAGER", s_manager, sizeof(s_manager)) ? s_manager : nullptr;
}

bool IsAbove(HWND window, HWND other)
{
    for (HWND h = GetWindow(other, GW_HWNDPREV); h != nullptr; h = GetWindow(h, GW_HWNDPREV))
        if (h == window)
            return true;
    return false;
}

// Wine's notepad, started as a program of its own; closed again at the end.
class AnotherProgram
{
public:
    AnotherProgram()
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        wchar_t commandLine[] = L"notepad.exe";
        if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
            return;
        (void)WaitForState(
            [this] {
                m_window = nullptr;
                EnumWindows(&AnotherProgram::FindWindowOfProcess, reinterpret_cast<LPARAM>(this));
                return m_window != nullptr;
            },
            kStateWaitMs, "notepad's window", nullptr);
    }
    ~AnotherProgram()
    {
        if (m_window && IsWindow(m_window))
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        if (m_process.hProcess)
        {
            if (WaitForSingleObject(m_process.hProcess, kStateWaitMs) == WAIT_TIMEOUT)
                TerminateProcess(m_process.hProcess, 1);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }
    AnotherProgram(const AnotherProgram&) = delete;
    AnotherProgram& operator=(const AnotherProgram&) = delete;

    HWND Window() const { return m_window; }

private:
    static BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM param)
    {
        auto* self = reinterpret_cast<AnotherProgram*>(param);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t className[32] = {};
        GetClassNameW(window, className, 32);
        if (process != self->m_process.dwProcessId || !IsWindowVisible(window) || wcscmp(className, L"Notepad") != 0)
            return TRUE;
        self->m_window = window;
        return FALSE;
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_window = nullptr;
};

class FloatingBarOrderTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        CRect documents;
        ::GetWindowRect(m_main->m_hWndMDIClient, &documents);
        CKTToolBar& standard = m_main->GetStandardBar();
        m_main->FloatControlBar(&standard, CPoint(documents.right - 420, documents.bottom - 140));
        m_main->RecalcLayout();
        ASSERT_TRUE(WaitForState(
            [&] {
                CFrameWnd* frame = standard.GetParentFrame();
                return frame && frame != m_main && frame->IsWindowVisible() && IsAbove(frame->m_hWnd, m_main->m_hWnd);
            },
            kStateWaitMs, "the Standard bar floating above the main window"));
        m_bar = standard.GetParentFrame()->m_hWnd;
        // The bar's buttons: its small caption shows whether the main window is the active one.
        standard.GetWindowRect(&m_area);
        ASSERT_TRUE(documents.PtInRect(m_area.TopLeft()) && documents.PtInRect(m_area.BottomRight()))
            << "the bar lies over the document area";
        // The bar painted and on the screen: two reads alike, showing more than one colour.
        std::vector<COLORREF> last;
        ASSERT_TRUE(WaitForState(
            [&] {
                const std::vector<COLORREF> now = ReadScreenPixels(m_area);
                const bool same = now == last;
                last = now;
                return same && std::adjacent_find(now.begin(), now.end(), std::not_equal_to<COLORREF>()) != now.end();
            },
            kStateWaitMs, "the floating bar painted"))
            << (Picture(L"floating-bar-order-setup.bmp"), "");
        m_barPixels = last;
    }

    // The program's moment to judge: the input taken and handled, and what it queued run, the
    // frame's restacks among it.
    void RunWhatTheProgramQueued()
    {
        EXPECT_TRUE(PumpAsTheProgramUntil([] { return InputTaken(); })) << "the input taken";
        PumpAsTheProgram(0);
    }
    // The screen's verdicts, awaited while the program answers what other programs send it (the
    // other program's activation waits for that) but runs nothing of its own queue, where a later
    // restack would wait: the bar's area shows the bar, or the other program's empty page (its
    // white edit field) over it.
    testing::AssertionResult BarShows(const std::string& what) const
    {
        return WaitForState([&] { return DifferingPerMille(ReadScreenPixels(m_area), m_barPixels) < 50; }, kStateWaitMs,
                            what, AnswerSentMessages);
    }
    testing::AssertionResult OtherProgramShows(const std::string& what) const
    {
        return WaitForState(
            [&] {
                const std::vector<COLORREF> shown = ReadScreenPixels(m_area);
                return !shown.empty() && std::count(shown.begin(), shown.end(), RGB(255, 255, 255)) * 20 >=
                                             static_cast<std::ptrdiff_t>(shown.size() * 19);
            },
            kStateWaitMs, what, AnswerSentMessages);
    }
    // Whether the bar's area shows the bar now, once the display has carried out what the program
    // asked of it so far: the moment to judge a bar that must not show.
    bool BarShowsNow() const
    {
        EXPECT_TRUE(DisplayCaughtUpWith(m_main->m_hWnd)) << "the display did not catch up with the program";
        return DifferingPerMille(ReadScreenPixels(m_area), m_barPixels) < 50;
    }
    // The display answers each program's requests in order: once a tool of the display sees the
    // name the window's thread gave it last, the display has carried out what that thread asked
    // before (a restack among it).
    static bool DisplayCaughtUpWith(HWND window)
    {
        static int s_mark = 0;
        wchar_t before[256] = {};
        GetWindowTextW(window, before, 256);
        const std::wstring mark = L"kest-display-mark-" + std::to_wstring(++s_mark);
        SetWindowTextW(window, mark.c_str());
        // The thread's requests leave for the display as it looks for messages.
        AnswerSentMessages();
        const bool seen =
            RunDisplayTool(L"timeout", L"30 /usr/bin/xdotool search --sync --name '^" + mark + L"$' >/dev/null");
        SetWindowTextW(window, before);
        return seen;
    }
    static void AnswerSentMessages()
    {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    // Lays the other program's window over the bar and beyond the main window's corner, away from
    // where the tests click in the main window.
    void CoverTheBar(HWND other, UINT flags = SWP_NOZORDER | SWP_NOACTIVATE)
    {
        CRect window;
        m_main->GetWindowRect(&window);
        SetWindowPos(other, nullptr, m_area.left - 60, m_area.top - 60, window.right + 80 - (m_area.left - 60),
                     window.bottom + 80 - (m_area.top - 60), flags);
        EXPECT_TRUE(WaitForState(
            [&] {
                RECT now = {};
                return GetWindowRect(other, &now) && now.left == m_area.left - 60;
            },
            kStateWaitMs, "the other program's window over the bar", nullptr));
    }
    POINT StatusBarPoint() const
    {
        CRect status;
        m_main->GetStatusBar().GetWindowRect(&status);
        return {status.left + 40, status.CenterPoint().y};
    }
    void Picture(const wchar_t* name, HWND other = nullptr) const
    {
        CRect shot;
        m_main->GetWindowRect(&shot);
        if (other)
        {
            CRect rect;
            ::GetWindowRect(other, &rect);
            shot.UnionRect(&shot, &rect);
        }
        CreateDirectoryW(L"screenshots", nullptr);
        EXPECT_TRUE(SaveScreenArea((std::wstring(L"screenshots/") + name).c_str(), shot));
    }

    HWND m_bar = nullptr;
    CRect m_area;
    std::vector<COLORREF> m_barPixels;
};

} // namespace

// The menu of the menu bar opened with a click covers nothing of the bar, which stays on the screen
// while the menu is open; and after a work file opened from the recent list.
TEST_F(FloatingBarOrderTest, TheBarStaysOnTheScreenWhileAMenuIsOpenAndAfterARecentFileOpens)
{
    CKTMenuBar* menuBar = m_main->GetMenuBar();
    ASSERT_NE(menuBar, nullptr);
    CRect rect;
    menuBar->GetItemRect(0, &rect);
    menuBar->ClientToScreen(&rect);
    ClickOnTheDisplay(rect.CenterPoint());
    RunWhatTheProgramQueued();
    ASSERT_TRUE(WaitForState([] { return CKTPopupMenu::GetActiveMenu() != nullptr; }, kStateWaitMs, "the File menu",
                             [] { PumpAsTheProgram(0); }));
    PumpAsTheProgram(0);
    EXPECT_TRUE(BarShows("the bar on the screen while the File menu is open"));
    Picture(L"floating-bar-while-menu-open.bmp");
    RunXdotool(L"key Escape");
    RunWhatTheProgramQueued();
    ASSERT_TRUE(WaitForState([] { return CKTPopupMenu::GetActiveMenu() == nullptr; }, kStateWaitMs,
                             "the File menu closed", [] { PumpAsTheProgram(0); }));

    // A work file opened and closed, then opened again from the File menu's recent list.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"kest-floating-order.kest";
    ASSERT_TRUE(CopyFileW(SampleTablePath().c_str(), path.c_str(), FALSE));
    m_copies.push_back(path);
    ASSERT_TRUE(theApp.OpenDocument(path, true));
    ASSERT_TRUE(
        WaitForState([&] { return m_main->FindChildFrame(path) != nullptr; }, kStateWaitMs, "the work file's window"));
    m_main->FindChildFrame(path)->MDIDestroy();
    PumpAsTheProgram(0);
    RunXdotool(L"key alt+f");
    ASSERT_TRUE(WaitForState([] { return CKTPopupMenu::GetActiveMenu() != nullptr; }, kStateWaitMs, "the File menu",
                             [] { PumpAsTheProgram(0); }));
    RunXdotool(L"key 1");
    ASSERT_TRUE(WaitForState([&] { return m_main->MDIGetActive() != nullptr; }, kStateWaitMs,
                             "the recent file's window", [] { PumpAsTheProgram(0); }));
    RunWhatTheProgramQueued();
    EXPECT_TRUE(BarShows("the bar on the screen after the recent file opened"));
    Picture(L"floating-bar-after-recent-file.bmp");
}

// The other program's window, clicked while the main window is the active one, comes above the bar
// and stays there: the program puts its bar back above the main window only while it is the active
// one, also when the click closes an open menu of the program.
TEST_F(FloatingBarOrderTest, AnotherProgramsWindowClickedComesAboveTheBarAndStays)
{
    AnotherProgram other;
    ASSERT_NE(other.Window(), nullptr) << "notepad did not start";
    CoverTheBar(other.Window());
    for (const bool menuOpen : {false, true})
    {
        SCOPED_TRACE(menuOpen ? "a menu of the program open" : "no menu open");
        ClickOnTheDisplay(StatusBarPoint());
        RunWhatTheProgramQueued();
        ASSERT_TRUE(WaitForState([&] { return GetForegroundWindow() == m_main->m_hWnd; }, kStateWaitMs,
                                 "the main window active", [] { PumpAsTheProgram(0); }));
        PumpAsTheProgram(0);
        EXPECT_TRUE(IsAbove(m_main->m_hWnd, other.Window()));
        EXPECT_TRUE(BarShows("the bar above the main window after a click on it"));
        if (menuOpen)
        {
            RunXdotool(L"key alt+f");
            ASSERT_TRUE(WaitForState([] { return CKTPopupMenu::GetActiveMenu() != nullptr; }, kStateWaitMs,
                                     "the File menu", [] { PumpAsTheProgram(0); }));
        }

        CRect window;
        m_main->GetWindowRect(&window);
        const POINT onOther = {window.right + 40, m_area.top};
        ClickOnTheDisplay(onOther);
        ASSERT_TRUE(WaitForState([&] { return GetForegroundWindow() == other.Window(); }, kStateWaitMs,
                                 "the other program active", [] { PumpAsTheProgram(0); }));
        RunWhatTheProgramQueued();
        EXPECT_EQ(CKTPopupMenu::GetActiveMenu(), nullptr) << "the menu closed";
        EXPECT_TRUE(IsAbove(other.Window(), m_bar)) << "the other program's window above the bar in the system's order";
        EXPECT_TRUE(DisplayCaughtUpWith(other.Window())) << "the display did not catch up with the other program";
        EXPECT_FALSE(BarShowsNow()) << "the bar shows over the other program's window";
        EXPECT_TRUE(OtherProgramShows("the other program's window over the bar on the screen"));
        Picture(menuOpen ? L"floating-bar-behind-other-program-after-menu.bmp"
                         : L"floating-bar-behind-other-program.bmp",
                other.Window());
    }
}

// Another program's window that stays above all others, over the bar: a click in the main window
// brings the bar back above the main window, never above that window.
TEST_F(FloatingBarOrderTest, AnotherProgramsTopmostWindowStaysAboveTheBar)
{
    AnotherProgram other;
    ASSERT_NE(other.Window(), nullptr) << "notepad did not start";
    CoverTheBar(other.Window(), SWP_NOACTIVATE);
    SetWindowPos(other.Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitForState([&] { return (GetWindowLongW(other.Window(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; },
                             kStateWaitMs, "the other program's window topmost", nullptr));
    ClickOnTheDisplay(StatusBarPoint());
    RunWhatTheProgramQueued();
    ASSERT_TRUE(WaitForState([&] { return GetForegroundWindow() == m_main->m_hWnd; }, kStateWaitMs,
                             "the main window active", [] { PumpAsTheProgram(0); }));
    PumpAsTheProgram(0);
    EXPECT_TRUE(IsAbove(other.Window(), m_bar)) << "the other program's window above the bar in the system's order";
    EXPECT_TRUE(DisplayCaughtUpWith(other.Window())) << "the display did not catch up with the other program";
    EXPECT_FALSE(BarShowsNow()) << "the bar shows over the other program's window";
    // A window manager keeps that window above the main window. Without one the display raises the
    // main window over it as the click gives the main window the focus, and the bar stays behind the
    // main window: only a step above the other program's window would show it there.
    if (WindowManager())
    {
        EXPECT_TRUE(OtherProgramShows("the other program's window over the bar on the screen"));
    }
    Picture(L"floating-bar-behind-other-programs-topmost-window.bmp", other.Window());
}
