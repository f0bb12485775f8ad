// The program's floating bar keeps to its own program, beside another program's window (wine's
// notepad, a process of its own). After each thing a user does in the program (a click in the page,
// the status bar or the bar row, Alt, F10, Alt with a letter, the arrows in a menu, Escape, a menu
// opened with a click, a dialog closed, a recent file opened, the last work file closed) the bar is
// on the screen above the main window, also while another program has a window that stays above all
// others somewhere else; and it is never drawn over another program's window that lies above the
// main window where the two overlap (one clicked over the bar, or clicked beside the program and
// then moved over the bar, one laid over the program without the activation, one that stays above
// all others); and its own frame's open menu covers it, also while another program has a window
// that stays above all others. The action comes once the frame has done all it owed the click
// before it; each verdict is taken soon after the action, with what the program queued for it run,
// and again once the frame has no restack or look of its own left to come: the system's order at
// once, then the screen, awaited while the program runs nothing of its own queue.
#include "tests/app/MainFrameFixture.h"

#include "app/AppRes.h"
#include "tests/app/AnotherProgram.h"
#include "tests/app/DialogUser.h"
#include "tests/support/MemoryDC.h"
#include "uitoolkit/bars/KTFrameImpl.h"
#include "uitoolkit/bars/KTMiniDockFrameWnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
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

bool IsOfThisProcess(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return window && process == GetCurrentProcessId();
}

void AnswerSentMessages()
{
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// What the user does in the program.
enum class Action
{
    ClickPage,
    ClickStatusBar,
    ClickBarRow,
    Alt,
    F10,
    AltLetter,
    Arrows,
    Escape,
    MenuClick,
    DialogClosed,
    RecentFile,
    LastDocumentClosed,
};

// Where another program's window is.
enum class Other
{
    None,
    // Over the bar, clicked after the action: the active one.
    ActiveOverTheBar,
    // Beside the program, clicked after the action, and moved over the bar once the frame's looks
    // are over.
    ActiveMovedOverTheBar,
    // Over the bar and the main window, laid there after the action without the activation.
    LaidOverWithoutActivation,
    // Over the bar, staying above all others.
    TopmostOverTheBar,
    // Away from the program, staying above all others.
    TopmostElsewhere,
};

struct BarCase
{
    const char* name;
    Action action;
    Other other;
    // The bar lies where the File menu opens, which must cover it there.
    bool underTheMenu = false;
};

void PrintTo(const BarCase& c, std::ostream* os)
{
    *os << c.name;
}

class FloatingBarOrderTest : public MainFrameTest, public testing::WithParamInterface<BarCase>
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // A work file open, and in the recent list.
        m_document = OpenCopy(L"kest-floating-order.kest", true);
        ASSERT_NE(m_document, nullptr);
        CRect documents;
        ::GetWindowRect(m_main->m_hWndMDIClient, &documents);
        CKTToolBar& standard = m_main->GetStandardBar();
        // Under the menu: its left part where the File menu opens, the rest beyond the menu.
        CRect first;
        m_main->GetMenuBar()->GetItemRect(0, &first);
        m_main->GetMenuBar()->ClientToScreen(&first);
        const CPoint place = GetParam().underTheMenu ? CPoint(first.left + 120, first.bottom + 80)
                                                     : CPoint(documents.right - 420, documents.bottom - 140);
        m_main->FloatControlBar(&standard, place);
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
        CRect window;
        m_main->GetWindowRect(&window);
        const CRect& under = GetParam().underTheMenu ? window : documents;
        ASSERT_TRUE(under.PtInRect(m_area.TopLeft()) && under.PtInRect(m_area.BottomRight()))
            << "the bar lies over the document area, or under the menu over the main window";
        m_support = KTGetFrameSupport(m_main);
        ASSERT_NE(m_support, nullptr);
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
    void TearDown() override
    {
        // Menus and menu mode left as the user leaves them.
        for (int i = 0; i < 3 && (CKTPopupMenu::GetActiveMenu() != nullptr || IsInMenuMode()); ++i)
        {
            RunXdotool(L"key Escape");
            PumpAsTheProgram(0);
        }
        MainFrameTest::TearDown();
    }

    // The menu bar has the keys (after Alt or F10) while it has the focus.
    bool IsInMenuMode() const
    {
        CKTMenuBar* menuBar = m_main ? m_main->GetMenuBar() : nullptr;
        return menuBar && menuBar->GetSafeHwnd() && ::GetFocus() == menuBar->GetSafeHwnd();
    }

    // The input taken and handled, and what the program queued run.
    void RunWhatTheProgramQueued()
    {
        EXPECT_TRUE(PumpAsTheProgramUntil([] { return InputTaken(); })) << "the input taken";
        PumpAsTheProgram(0);
    }
    // The program's moment to judge: that, and no restack or look again of the frame left to come.
    void RunTheFramesLooks()
    {
        RunWhatTheProgramQueued();
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return !m_support->IsOwnedWindowsLookPending(); }))
            << "the frame's looks over";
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
    // The open menu over the bar: where the two overlap the screen shows the menu as it drew itself,
    // and the rest of the bar shows the bar.
    testing::AssertionResult MenuShowsOverTheBar(const std::string& what) const
    {
        CKTPopupMenu* menu = CKTPopupMenu::GetActiveMenu();
        CRect menuRect, common;
        if (menu == nullptr || !::GetWindowRect(menu->GetSafeHwnd(), &menuRect) ||
            !common.IntersectRect(&menuRect, &m_area))
            return testing::AssertionFailure() << "no open menu over the bar";
        return WaitForState(
            [&] {
                const std::vector<COLORREF> shown = ReadScreenPixels(m_area);
                if (shown.size() != m_barPixels.size())
                    return false;
                std::vector<COLORREF> barRest, shownRest, shownCommon;
                for (int y = m_area.top; y < m_area.bottom; ++y)
                    for (int x = m_area.left; x < m_area.right; ++x)
                    {
                        const size_t i = static_cast<size_t>(y - m_area.top) * m_area.Width() + (x - m_area.left);
                        if (common.PtInRect({x, y}))
                            shownCommon.push_back(shown[i]);
                        else
                        {
                            barRest.push_back(m_barPixels[i]);
                            shownRest.push_back(shown[i]);
                        }
                    }
                return DifferingPerMille(shownCommon, ReadWindowPixels(menu->GetSafeHwnd(), common)) < 50 &&
                       (barRest.empty() || DifferingPerMille(shownRest, barRest) < 50);
            },
            kStateWaitMs, what, AnswerSentMessages);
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
        // The bar is a window of the program's thread, with a plain caption of its own.
        EXPECT_TRUE(DisplayCaughtUpWith(m_bar)) << "the display did not catch up with the program";
        return DifferingPerMille(ReadScreenPixels(m_area), m_barPixels) < 50;
    }

    // Over the bar and beyond the main window's corner, away from where the tests click in it.
    CRect OverTheBar() const
    {
        CRect window;
        m_main->GetWindowRect(&window);
        return {m_area.left - 60, m_area.top - 60, window.right + 80, window.bottom + 80};
    }
    // Away from the main window and the bar, at the screen's lower right.
    CRect Elsewhere() const
    {
        CRect window;
        m_main->GetWindowRect(&window);
        return {window.right + 20, window.bottom + 20, window.right + 260, window.bottom + 200};
    }
    POINT StatusBarPoint() const
    {
        CRect status;
        m_main->GetStatusBar().GetWindowRect(&status);
        return {status.left + 40, status.CenterPoint().y};
    }
    POINT PagePoint() const
    {
        CRect page;
        m_document->GetClientRect(&page);
        m_document->ClientToScreen(&page);
        return {page.left + 60, page.top + 60};
    }
    // The bar row beside the menu bar's last item.
    POINT BarRowPoint() const
    {
        CKTMenuBar* menuBar = m_main->GetMenuBar();
        CRect last, row;
        menuBar->GetItemRect(menuBar->GetCount() - 1, &last);
        menuBar->ClientToScreen(&last);
        menuBar->GetWindowRect(&row);
        return {std::min(last.right + 40, row.right - 4), row.CenterPoint().y};
    }

    void ClickTheMainWindow(POINT pt)
    {
        ClickOnTheDisplay(pt);
        RunWhatTheProgramQueued();
        ASSERT_TRUE(WaitForState([&] { return GetForegroundWindow() == m_main->m_hWnd; }, kStateWaitMs,
                                 "the main window active", [] { PumpAsTheProgram(0); }));
    }
    void Key(const wchar_t* key)
    {
        RunXdotool(std::wstring(L"key ") + key);
        RunWhatTheProgramQueued();
    }
    testing::AssertionResult MenuOpen(bool open)
    {
        return WaitForState([&] { return (CKTPopupMenu::GetActiveMenu() != nullptr) == open; }, kStateWaitMs,
                            open ? "a menu open" : "the menu closed", [] { PumpAsTheProgram(0); });
    }
    testing::AssertionResult MenuMode(bool on)
    {
        return WaitForState([&] { return IsInMenuMode() == on; }, kStateWaitMs,
                            on ? "the menu bar taking the keys" : "the keys back in the frame",
                            [] { PumpAsTheProgram(0); });
    }

    void Act(Action action)
    {
        switch (action)
        {
        case Action::ClickPage:
            ClickTheMainWindow(PagePoint());
            break;
        case Action::ClickStatusBar:
            ClickTheMainWindow(StatusBarPoint());
            break;
        case Action::ClickBarRow:
            ClickTheMainWindow(BarRowPoint());
            break;
        case Action::Alt:
            Key(L"alt");
            EXPECT_TRUE(MenuMode(true));
            break;
        case Action::F10:
            Key(L"F10");
            EXPECT_TRUE(MenuMode(true));
            break;
        case Action::AltLetter:
            Key(L"alt+f");
            EXPECT_TRUE(MenuOpen(true));
            break;
        case Action::Arrows:
            Key(L"alt+f");
            ASSERT_TRUE(MenuOpen(true));
            Key(L"Right");
            Key(L"Down");
            EXPECT_TRUE(MenuOpen(true));
            break;
        case Action::Escape:
            Key(L"F10");
            ASSERT_TRUE(MenuMode(true));
            Key(L"Escape");
            EXPECT_TRUE(MenuMode(false));
            break;
        case Action::MenuClick: {
            CKTMenuBar* menuBar = m_main->GetMenuBar();
            CRect first;
            menuBar->GetItemRect(0, &first);
            menuBar->ClientToScreen(&first);
            ClickOnTheDisplay(first.CenterPoint());
            RunWhatTheProgramQueued();
            EXPECT_TRUE(MenuOpen(true));
            break;
        }
        case Action::DialogClosed: {
            DialogUser user({{L"About Kest", [](HWND) { RunXdotool(L"key Escape"); }}});
            m_main->PostMessage(WM_COMMAND, ID_APP_ABOUT);
            EXPECT_TRUE(PumpAsTheProgramUntil([&] { return user.Done(); })) << "the About box closed";
            EXPECT_FALSE(user.Missed());
            RunWhatTheProgramQueued();
            ASSERT_TRUE(WaitForState([&] { return GetForegroundWindow() == m_main->m_hWnd; }, kStateWaitMs,
                                     "the main window active again", [] { PumpAsTheProgram(0); }));
            break;
        }
        case Action::LastDocumentClosed:
            Key(L"ctrl+F4");
            ASSERT_TRUE(WaitForState([&] { return m_main->MDIGetActive() == nullptr; }, kStateWaitMs,
                                     "the work file's window closed", [] { PumpAsTheProgram(0); }));
            m_document = nullptr;
            break;
        case Action::RecentFile: {
            const std::wstring path = m_copies.back();
            m_document->MDIDestroy();
            m_document = nullptr;
            PumpAsTheProgram(0);
            Key(L"alt+f");
            ASSERT_TRUE(MenuOpen(true));
            Key(L"1");
            ASSERT_TRUE(WaitForState([&] { return m_main->FindChildFrame(path) != nullptr; }, kStateWaitMs,
                                     "the recent file's window", [] { PumpAsTheProgram(0); }));
            m_document = m_main->FindChildFrame(path);
            break;
        }
        }
    }

    // What the screen and the system's order must show now.
    void Judge(const AnotherProgram* other) const
    {
        const BarCase& c = GetParam();
        switch (c.other)
        {
        case Other::None:
        case Other::TopmostElsewhere:
            EXPECT_TRUE(IsAbove(m_bar, m_main->m_hWnd)) << "the bar above the main window in the system's order";
            if (c.underTheMenu && CKTPopupMenu::GetActiveMenu() != nullptr)
                EXPECT_TRUE(MenuShowsOverTheBar("the open menu over the bar, the bar above the main window"));
            else
                EXPECT_TRUE(BarShows("the bar above the main window on the screen"));
            break;
        case Other::ActiveOverTheBar:
        case Other::ActiveMovedOverTheBar:
        case Other::LaidOverWithoutActivation:
        case Other::TopmostOverTheBar:
            if (c.other == Other::LaidOverWithoutActivation)
            {
                EXPECT_TRUE(IsOfThisProcess(GetForegroundWindow())) << "the program still the active one";
                EXPECT_TRUE(IsAbove(other->Window(), m_main->m_hWnd))
                    << "the other program's window above the main window";
            }
            EXPECT_TRUE(IsAbove(other->Window(), m_bar))
                << "the other program's window above the bar in the system's order";
            EXPECT_TRUE(DisplayCaughtUpWith(other->Window())) << "the display did not catch up with the other program";
            EXPECT_FALSE(BarShowsNow()) << "the bar shows over the other program's window";
            // Without a window manager the display raises the main window over a window that stays
            // above all others as the click gives the main window the focus: only the bar's place in
            // the system's order, and that it does not show, hold there.
            if (c.other != Other::TopmostOverTheBar || WindowManager())
            {
                EXPECT_TRUE(OtherProgramShows("the other program's window over the bar on the screen"));
            }
            break;
        }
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

    CChildFrame* m_document = nullptr;
    CKTFrameSupport* m_support = nullptr;
    HWND m_bar = nullptr;
    CRect m_area;
    std::vector<COLORREF> m_barPixels;
};

// Each row: what the user does in the program, and where another program's window is meanwhile.
const BarCase kCases[] = {
    {"ClickInThePage", Action::ClickPage, Other::None},
    {"ClickOnTheStatusBar", Action::ClickStatusBar, Other::None},
    {"ClickOnTheBarRow", Action::ClickBarRow, Other::None},
    {"Alt", Action::Alt, Other::None},
    {"F10", Action::F10, Other::None},
    {"AltWithALetter", Action::AltLetter, Other::None},
    {"ArrowsInAMenu", Action::Arrows, Other::None},
    {"EscapeAfterF10", Action::Escape, Other::None},
    {"MenuOpenedWithAClick", Action::MenuClick, Other::None},
    {"DialogClosed", Action::DialogClosed, Other::None},
    {"RecentFileOpened", Action::RecentFile, Other::None},
    {"LastDocumentClosed", Action::LastDocumentClosed, Other::None},

    {"ClickInThePage_TopmostElsewhere", Action::ClickPage, Other::TopmostElsewhere},
    {"ClickOnTheStatusBar_TopmostElsewhere", Action::ClickStatusBar, Other::TopmostElsewhere},
    {"ClickOnTheBarRow_TopmostElsewhere", Action::ClickBarRow, Other::TopmostElsewhere},
    {"F10_TopmostElsewhere", Action::F10, Other::TopmostElsewhere},
    {"EscapeAfterF10_TopmostElsewhere", Action::Escape, Other::TopmostElsewhere},
    {"DialogClosed_TopmostElsewhere", Action::DialogClosed, Other::TopmostElsewhere},

    {"ClickOnTheStatusBar_ThenTheOtherClicked", Action::ClickStatusBar, Other::ActiveOverTheBar},
    {"AltWithALetter_ThenTheOtherClicked", Action::AltLetter, Other::ActiveOverTheBar},
    {"ClickOnTheStatusBar_ThenTheOtherClickedBesideAndMovedOver", Action::ClickStatusBar, Other::ActiveMovedOverTheBar},

    {"ClickInThePage_ThenTheOtherLaidOver", Action::ClickPage, Other::LaidOverWithoutActivation},
    {"F10_ThenTheOtherLaidOver", Action::F10, Other::LaidOverWithoutActivation},

    {"ClickOnTheStatusBar_TopmostOverTheBar", Action::ClickStatusBar, Other::TopmostOverTheBar},
    {"AltWithALetter_TopmostOverTheBar", Action::AltLetter, Other::TopmostOverTheBar},

    {"AltWithALetter_BarUnderTheMenu", Action::AltLetter, Other::None, true},
    {"AltWithALetter_BarUnderTheMenu_TopmostElsewhere", Action::AltLetter, Other::TopmostElsewhere, true},
    {"MenuOpenedWithAClick_BarUnderTheMenu_TopmostElsewhere", Action::MenuClick, Other::TopmostElsewhere, true},
};

} // namespace

TEST_P(FloatingBarOrderTest, TheBarKeepsToItsProgram)
{
    const BarCase& c = GetParam();
    const std::wstring name(c.name, c.name + strlen(c.name));
    AnotherProgram* other = nullptr;
    std::unique_ptr<AnotherProgram> started;
    if (c.other != Other::None)
    {
        started = std::make_unique<AnotherProgram>();
        other = started.get();
        ASSERT_NE(other->Window(), nullptr) << "notepad did not start";
        const bool topmost = c.other == Other::TopmostOverTheBar || c.other == Other::TopmostElsewhere;
        const bool beside = c.other == Other::TopmostElsewhere || c.other == Other::ActiveMovedOverTheBar;
        ASSERT_TRUE(other->Place(topmost ? HWND_TOPMOST : nullptr, beside ? Elsewhere() : OverTheBar(),
                                 topmost ? 0u : SWP_NOZORDER));
    }
    // The user works in the program: its main window clicked, and all the frame does after that
    // click done, so that what follows shows what the action itself brings about.
    ClickTheMainWindow(StatusBarPoint());
    RunTheFramesLooks();
    if (c.other != Other::TopmostOverTheBar)
    {
        ASSERT_TRUE(BarShows("the bar above the main window before the user's action"));
    }

    Act(c.action);
    if (HasFatalFailure())
        return;
    if (c.other == Other::ActiveOverTheBar)
    {
        CRect window;
        m_main->GetWindowRect(&window);
        ClickOnTheDisplay({window.right + 40, m_area.top});
        ASSERT_TRUE(WaitForState([&] { return GetForegroundWindow() == other->Window(); }, kStateWaitMs,
                                 "the other program active", [] { PumpAsTheProgram(0); }));
    }
    else if (c.other == Other::ActiveMovedOverTheBar)
    {
        // The frame's looks run while the other program is the active one, its window beside the
        // program; then the user moves it over the bar.
        ClickOnTheDisplay(Elsewhere().CenterPoint());
        ASSERT_TRUE(WaitForState([&] { return GetForegroundWindow() == other->Window(); }, kStateWaitMs,
                                 "the other program active", [] { PumpAsTheProgram(0); }));
        RunTheFramesLooks();
        ASSERT_TRUE(other->Place(nullptr, OverTheBar(), SWP_NOZORDER));
    }
    else if (c.other == Other::LaidOverWithoutActivation)
    {
        // At once, while the frame's looks after the action, where it has any, are still to come.
        ASSERT_TRUE(other->Place(HWND_TOP, OverTheBar()));
    }

    // Judged soon after the action, with what the program queued for it run but none of its later
    // looks, and again once the frame has no look left to come.
    {
        SCOPED_TRACE("soon after the action");
        RunWhatTheProgramQueued();
        Judge(other);
    }
    Picture((L"floating-bar-order-" + name + L"-soon.bmp").c_str(), other ? other->Window() : nullptr);
    {
        SCOPED_TRACE("once the frame's looks are over");
        RunTheFramesLooks();
        Judge(other);
    }
    Picture((L"floating-bar-order-" + name + L".bmp").c_str(), other ? other->Window() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, FloatingBarOrderTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });
