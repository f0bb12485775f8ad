// The context-help loop as a user meets it: Shift+F1 mode, then clicks. A window that answers
// -1 ("no help here") keeps the mode on, one without an answer passes the question to its parent,
// a positive context ends the mode with that help; Escape ends it without help. The click that
// ends the mode, a double click too, reaches no window. The frame's help commands reach its own
// WinHelp.
#include "../windows/WindowsTestSupport.h"
#include "UserInput.h"
#include "tests/support/ButtonMessageHook.h"
#include "tests/support/StateWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace {

const LRESULT kHelpedContext = 0x20005;

// A child that answers the help hit test with a fixed value, and counts the questions.
class CHitTestWnd : public CWnd
{
public:
    explicit CHitTestWnd(LRESULT lAnswer) : m_lAnswer(lAnswer) {}
    std::atomic<int> m_nAsked{0};

protected:
    LRESULT OnHelpHitTest(WPARAM, LPARAM)
    {
        ++m_nAsked;
        return m_lAnswer;
    }
    DECLARE_MESSAGE_MAP()

private:
    LRESULT m_lAnswer;
};

BEGIN_MESSAGE_MAP(CHitTestWnd, CWnd)
    ON_MESSAGE(WM_HELPHITTEST, &CHitTestWnd::OnHelpHitTest)
END_MESSAGE_MAP()

// One that also notes the left button's messages that reach it, as a button would take them.
class CClickedWnd : public CHitTestWnd
{
public:
    using CHitTestWnd::CHitTestWnd;
    std::vector<UINT> m_buttonMessages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK)
            m_buttonMessages.push_back(message);
        return CHitTestWnd::WindowProc(message, wParam, lParam);
    }
};

// A window of a thread of its own: what is let go over it goes to that thread, as over another
// program's window, and never reaches the tested thread.
class OtherThreadWindow
{
public:
    explicit OtherThreadWindow(const RECT& rect) : m_thread([this, rect] { Run(rect); }) {}
    ~OtherThreadWindow()
    {
        while (m_hWnd == nullptr && !m_bFailed)
            ::Sleep(10);
        if (m_hWnd != nullptr)
            ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        m_thread.join();
    }
    OtherThreadWindow(const OtherThreadWindow&) = delete;
    OtherThreadWindow& operator=(const OtherThreadWindow&) = delete;

    HWND Window() const { return m_hWnd; }
    bool Failed() const { return m_bFailed; }
    // The left releases that reached it.
    int Releases() const { return m_nReleases; }

private:
    void Run(RECT rect)
    {
        static const wchar_t kClass[] = L"ContextHelpTestOtherThread";
        WNDCLASSW wc{};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClass;
        ::RegisterClassW(&wc);
        const HWND hWnd = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kClass, L"",
                                            WS_POPUP | WS_BORDER, rect.left, rect.top, rect.right - rect.left,
                                            rect.bottom - rect.top, nullptr, nullptr, wc.hInstance, this);
        if (hWnd == nullptr)
        {
            m_bFailed = true;
            return;
        }
        ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        m_hWnd = hWnd;
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
            ::DispatchMessageW(&msg);
    }
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        OtherThreadWindow* pSelf = reinterpret_cast<OtherThreadWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (message == WM_LBUTTONUP && pSelf != nullptr)
            ++pSelf->m_nReleases;
        if (message == WM_DESTROY)
            ::PostQuitMessage(0);
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    std::atomic<HWND> m_hWnd{nullptr};
    std::atomic<bool> m_bFailed{false};
    std::atomic<int> m_nReleases{0};
    // Last: it starts once the members above are there.
    std::thread m_thread;
};

class CHelpFrame : public CFrameWnd
{
public:
    std::vector<std::pair<DWORD_PTR, UINT>> m_helpCalls;
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override { m_helpCalls.emplace_back(dwData, nCmd); }
};

class ContextHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CHelpFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400),
                                     nullptr, nullptr, WS_EX_TOPMOST));
        const LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                                      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_noHelp.CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 80,
                                      m_pFrame->m_hWnd, nullptr));
        ASSERT_TRUE(m_silent.CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 130, 10, 100, 80,
                                      m_pFrame->m_hWnd, nullptr));
        ASSERT_TRUE(m_helped.CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 250, 10, 100, 80,
                                      m_pFrame->m_hWnd, nullptr));
        const LPCTSTR lpszDblClkClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_clicked.CreateEx(0, lpszDblClkClass, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 110, 220, 100,
                                       m_pFrame->m_hWnd, nullptr));
        m_pFrame->SetForegroundWindow();
        ASSERT_TRUE(PumpUntil([this] { return ::GetForegroundWindow() == m_pFrame->m_hWnd; })) << "the frame in front";
    }
    void TearDown() override
    {
        m_pFrame->DestroyWindow();
        PumpAndIdle();
    }

    static CPoint Centre(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect.CenterPoint();
    }

    // Runs the help loop while the input plays; the mode seen after each marked step is kept.
    void RunHelpLoop(UserInput& input)
    {
        m_pFrame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        input.Start();
        EXPECT_TRUE(PumpUntil([&] { return input.Done(); })) << "the input played to its end";
        input.Wait();
        PumpAndIdle();
    }
    // The help loop has started once it holds the pointer in help mode.
    void AwaitHelpLoop(UserInput& input)
    {
        const HWND hWndFrame = m_pFrame->m_hWnd;
        input.Call([this, hWndFrame] {
            AwaitState(
                [this, hWndFrame] {
                    return m_pFrame->m_bHelpMode == CFrameWnd::HELP_ACTIVE && CaptureInThreadOf(hWndFrame) == hWndFrame;
                },
                "the help loop holding the pointer");
        });
    }
    // Notes the mode once the loop has handled the step before: the clicked window was asked, or
    // the mode has ended.
    void NoteModeAfter(UserInput& input, CHitTestWnd* pClicked, bool bEnds)
    {
        const int nAsked = pClicked ? pClicked->m_nAsked.load() : 0;
        input.Call([this, pClicked, nAsked, bEnds] {
            AwaitState(
                [&] {
                    return (!pClicked || pClicked->m_nAsked > nAsked) &&
                           (!bEnds || m_pFrame->m_bHelpMode == CFrameWnd::HELP_INACTIVE);
                },
                bEnds ? "the help mode ended" : "the click handled by the help loop");
            m_modes.push_back(m_pFrame->m_bHelpMode);
        });
    }

    CHelpFrame* m_pFrame = nullptr;
    CHitTestWnd m_noHelp{-1};
    CHitTestWnd m_silent{0};
    CHitTestWnd m_helped{kHelpedContext};
    CClickedWnd m_clicked{kHelpedContext};
    std::vector<int> m_modes;
};

TEST_F(ContextHelpTest, OnlyAPositiveAnswerEndsHelpModeWithItsHelp)
{
    UserInput input;
    AwaitHelpLoop(input);
    NoteModeAfter(input, nullptr, false);
    input.MoveTo(Centre(m_noHelp)).LeftDown().LeftUp();
    NoteModeAfter(input, &m_noHelp, false);
    input.MoveTo(Centre(m_silent)).LeftDown().LeftUp();
    NoteModeAfter(input, &m_silent, false);
    input.MoveTo(Centre(m_helped)).LeftDown().LeftUp();
    NoteModeAfter(input, &m_helped, true);
    RunHelpLoop(input);

    const std::vector<int> expectedModes = {CFrameWnd::HELP_ACTIVE, CFrameWnd::HELP_ACTIVE, CFrameWnd::HELP_ACTIVE,
                                            CFrameWnd::HELP_INACTIVE};
    EXPECT_EQ(m_modes, expectedModes);
    const std::vector<std::pair<DWORD_PTR, UINT>> expectedHelp = {{kHelpedContext, HELP_CONTEXT}};
    EXPECT_EQ(m_pFrame->m_helpCalls, expectedHelp);
}

TEST_F(ContextHelpTest, EscapeEndsHelpModeWithoutHelp)
{
    UserInput input;
    AwaitHelpLoop(input);
    input.MoveTo(Centre(m_noHelp)).LeftDown().LeftUp();
    NoteModeAfter(input, &m_noHelp, false);
    input.Key(VK_ESCAPE, true).Key(VK_ESCAPE, false);
    NoteModeAfter(input, nullptr, true);
    RunHelpLoop(input);

    const std::vector<int> expectedModes = {CFrameWnd::HELP_ACTIVE, CFrameWnd::HELP_INACTIVE};
    EXPECT_EQ(m_modes, expectedModes);
    EXPECT_TRUE(m_pFrame->m_helpCalls.empty());
}

TEST_F(ContextHelpTest, TheClickThatEndsHelpModeReachesNoWindowAndTheNextClickDoes)
{
    // The second press of a double click comes after the mode ended, at the same place within the
    // double-click time: it is still the click that asked for help, not one on the window. The
    // first press went to the frame, which held the capture, so the system makes the second a
    // plain press of the window; the same input away from the help click is a double click of the
    // window, as the system judges it. A press at the same place after the double-click time is a
    // click of its own. A second press let go over a window of another thread (as over another
    // program's) leaves its release with that thread: the next press is a click of its own all the
    // same, its release included.
    enum class Help
    {
        kClick,
        kDoubleClick,
        kDoubleClickReleasedElsewhere
    };
    enum class Next
    {
        kClickAway,
        kDoubleClickAway,
        kClickThereAfterDoubleClickTime
    };
    const struct
    {
        const char* m_pszName;
        Help m_help;
        Next m_next;
        std::vector<UINT> m_helpClick;
        std::vector<UINT> m_nextClick;
    } cases[] = {
        {"a click", Help::kClick, Next::kClickAway, {WM_LBUTTONDOWN, WM_LBUTTONUP}, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"a double click",
         Help::kDoubleClick,
         Next::kDoubleClickAway,
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP},
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"a click, then one at the same place after the double-click time",
         Help::kClick,
         Next::kClickThereAfterDoubleClickTime,
         {WM_LBUTTONDOWN, WM_LBUTTONUP},
         {WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"a double click let go over another thread's window, then a click",
         Help::kDoubleClickReleasedElsewhere,
         Next::kClickAway,
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN},
         {WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    // Beside the frame.
    OtherThreadWindow elsewhere(CRect(560, 120, 760, 270));
    const CPoint ptElsewhere(660, 195);
    ASSERT_TRUE(WaitForState([&] { return elsewhere.Failed() || ::WindowFromPoint(ptElsewhere) == elsewhere.Window(); },
                             kStateWaitMs, "the other thread's window on the screen", PumpAndIdle));
    ASSERT_FALSE(elsewhere.Failed()) << "the other thread's window made";
    const HWND hWndFrame = m_pFrame->m_hWnd;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pszName);
        m_pFrame->m_helpCalls.clear();
        m_clicked.m_buttonMessages.clear();
        const int nReleasesElsewhere = elsewhere.Releases();
        ButtonMessageHook hook;
        ASSERT_TRUE(hook.IsHooked());
        const CPoint ptHelp = Centre(m_clicked);
        // Beyond the double-click distance of the help click: a click of its own at once.
        const CPoint ptNext = ptHelp + CPoint(::GetSystemMetrics(SM_CXDOUBLECLK) + 40, 0);
        // The clock once the help click's press was sent: no earlier than that press's own time.
        DWORD dwHelpPressed = 0;
        UserInput input;
        AwaitHelpLoop(input);
        switch (c.m_help)
        {
        case Help::kClick:
            input.MoveTo(ptHelp).LeftDown();
            input.Call([&dwHelpPressed] { dwHelpPressed = ::GetTickCount(); });
            input.LeftUp();
            break;
        case Help::kDoubleClick:
            input.DoubleClickAt([ptHelp] { return POINT(ptHelp); });
            break;
        case Help::kDoubleClickReleasedElsewhere:
            input.DoubleClickAt([ptHelp] { return POINT(ptHelp); }, false);
            // Once the frame let the pointer go, a release goes to the window under it.
            input.Call(AwaitStep(
                [this, hWndFrame] {
                    return m_pFrame->m_bHelpMode == CFrameWnd::HELP_INACTIVE && CaptureInThreadOf(hWndFrame) == nullptr;
                },
                "the help mode ended and the pointer let go"));
            input.MoveTo(ptElsewhere).LeftUp();
            input.Call(AwaitStep([&] { return elsewhere.Releases() > nReleasesElsewhere; },
                                 "the release at the other thread's window"));
            break;
        }
        switch (c.m_next)
        {
        case Next::kClickAway:
            input.MoveTo(ptNext).LeftDown().LeftUp();
            break;
        case Next::kDoubleClickAway:
            input.DoubleClickAt([ptNext] { return POINT(ptNext); });
            break;
        case Next::kClickThereAfterDoubleClickTime:
            input.Call(AwaitStep([&dwHelpPressed] { return ::GetTickCount() - dwHelpPressed > ::GetDoubleClickTime(); },
                                 "the double-click time past since the help click's press"));
            input.LeftDown().LeftUp();
            break;
        }
        m_pFrame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        input.Start();
        EXPECT_TRUE(PumpUntil([&] { return input.Done(); })) << "the input played to its end";
        input.Wait();
        // The next click's last release is the last of the input: all before it was handed out.
        EXPECT_TRUE(WaitForState([&] { return m_clicked.m_buttonMessages.size() >= c.m_nextClick.size(); },
                                 kStateWaitMs, "the next click at the window", PumpAndIdle));

        std::vector<UINT> handedOut = c.m_helpClick;
        handedOut.insert(handedOut.end(), c.m_nextClick.begin(), c.m_nextClick.end());
        EXPECT_EQ(hook.Seen(), handedOut) << "the clicks as the system made them";
        EXPECT_EQ(m_clicked.m_buttonMessages, c.m_nextClick) << "the next click alone reached the window";
        const std::vector<std::pair<DWORD_PTR, UINT>> expectedHelp = {{kHelpedContext, HELP_CONTEXT}};
        EXPECT_EQ(m_pFrame->m_helpCalls, expectedHelp);
        EXPECT_EQ(m_pFrame->m_bHelpMode, (int)CFrameWnd::HELP_INACTIVE);
    }
}

TEST_F(ContextHelpTest, HelpCommandsGoThroughTheFramesWinHelp)
{
    const struct
    {
        UINT m_nID;
        UINT m_nCmd;
    } cases[] = {{ID_HELP_FINDER, HELP_FINDER}, {ID_DEFAULT_HELP, HELP_FINDER}, {ID_HELP_INDEX, HELP_INDEX},
                 {ID_HELP_USING, HELP_HELPONHELP}};
    for (const auto& command : cases)
    {
        m_pFrame->m_helpCalls.clear();
        m_pFrame->SendMessage(WM_COMMAND, command.m_nID);
        const std::vector<std::pair<DWORD_PTR, UINT>> expected = {{0, command.m_nCmd}};
        EXPECT_EQ(m_pFrame->m_helpCalls, expected) << "command " << command.m_nID;
    }
}

} // namespace
