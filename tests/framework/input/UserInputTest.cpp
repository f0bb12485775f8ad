// The test input itself: a press and its release land where the last move put the pointer, even
// when something moved the cursor after that move was played (a late pointer event of a busy
// display does, also after every check the input can make).
#include "tests/framework/input/UserInput.h"
#include "tests/framework/input/WaitForState.h"
#include "tests/framework/windows/WindowsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

struct Button
{
    UINT message;
    POINT pt;
};
std::vector<Button> g_buttons;

LRESULT CALLBACK RecordButtons(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP)
    {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ClientToScreen(hWnd, &pt);
        g_buttons.push_back({message, pt});
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// A topmost window of the test in front, its messages going to the given procedure; destroyed with
// the holder.
struct RecordingWindow
{
    RecordingWindow(const wchar_t* className, WNDPROC procedure, POINT origin = {100, 100})
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className;
        ::RegisterClassW(&windowClass);
        m_hWnd = ::CreateWindowExW(WS_EX_TOPMOST, className, L"", WS_POPUP | WS_VISIBLE, origin.x, origin.y, 300, 200,
                                   nullptr, nullptr, windowClass.hInstance, nullptr);
        if (m_hWnd)
            ::SetForegroundWindow(m_hWnd);
    }
    ~RecordingWindow()
    {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND m_hWnd = nullptr;
};

TEST(UserInputTest, APressLandsWhereTheLastMovePutThePointer)
{
    RecordingWindow window(L"KestPressRecorder", RecordButtons);
    ASSERT_NE(nullptr, window.m_hWnd);

    const POINT ptChosen{150, 150};
    // Inside the same window: a press moved there would still reach the window and show.
    const auto lateMove = [] { ::SetCursorPos(320, 250); };
    struct Case
    {
        const char* name;
        bool bRight;
        // The late move as a step of its own between the move and the press, or right before each
        // button is sent, after every check of the cursor.
        bool bAfterEveryCheck;
    } cases[] = {
        {"left, a move before the press", false, false},
        {"right, a move before the press", true, false},
        {"left, a move after every check", false, true},
        {"right, a move after every check", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_buttons.clear();
        UserInput input;
        input.MoveTo(ptChosen);
        if (c.bAfterEveryCheck)
            input.LatePointerEvent(lateMove);
        else
            input.Call(lateMove);
        if (c.bRight)
            input.RightDown().RightUp();
        else
            input.LeftDown().LeftUp();
        ASSERT_TRUE(PlayInput(input, 20000));
        ASSERT_TRUE(WaitForState([] { return g_buttons.size() >= 2; }, 20000, "the press and the release"));
        ASSERT_EQ(2u, g_buttons.size());
        EXPECT_EQ(static_cast<UINT>(c.bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN), g_buttons[0].message);
        EXPECT_EQ(static_cast<UINT>(c.bRight ? WM_RBUTTONUP : WM_LBUTTONUP), g_buttons[1].message);
        for (const Button& button : g_buttons)
        {
            EXPECT_EQ(ptChosen.x, button.pt.x) << "message " << button.message;
            EXPECT_EQ(ptChosen.y, button.pt.y) << "message " << button.message;
        }
    }
}

int g_f9Downs = 0;
int g_f9Ups = 0;

LRESULT CALLBACK CountF9(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == VK_F9)
        g_f9Downs++;
    if (message == WM_KEYUP && wParam == VK_F9)
        g_f9Ups++;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// A key held on the display is one press however long it stays down (the input holds it until the
// program has read it, seconds on a busy machine), also after something turned the display's key
// repeat on.
TEST(UserInputTest, AKeyHeldOnTheDisplayIsOnePressWhereTheDisplayWouldRepeatIt)
{
    RecordingWindow window(L"KestKeyCounter", CountF9);
    ASSERT_NE(nullptr, window.m_hWnd);
    const HWND hWnd = window.m_hWnd;
    ASSERT_TRUE(RunDisplayTool(L"xset", L"r on")) << "xset (tools/setup.sh installs it)";
    UserInput input;
    input.MoveTo({250, 200}).LeftDown().LeftUp();
    input.Call([hWnd] { AwaitState([hWnd] { return ::GetForegroundWindow() == hWnd; }, "the window in front"); });
    // Held three times as long as the display waits before it repeats a key.
    input.DisplayKey("F9", true).Pause(2000).DisplayKey("F9", false);
    ASSERT_TRUE(PlayInput(input, 60000));
    ASSERT_TRUE(WaitForState([] { return g_f9Ups > 0; }, kStateWaitMs, "the key's release"));
    EXPECT_EQ(1, g_f9Downs) << "key-downs for one press";
}

std::vector<bool> g_nWithCtrl;

LRESULT CALLBACK RecordN(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == 'N')
        g_nWithCtrl.push_back((::GetKeyState(VK_CONTROL) & 0x8000) != 0);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// The display's own window of a window of the test.
std::wstring DisplayWindowOf(HWND hWnd)
{
    return std::to_wstring(reinterpret_cast<ULONG_PTR>(::GetPropW(hWnd, L"__wine_x11_whole_window")));
}

// A modifier the input holds stays down when the display moves its focus in the middle of the
// chord: the display then tells the program its keys' state, which the system takes as it is.
TEST(UserInputTest, AModifierHeldByTheInputSurvivesAFocusChangeOfTheDisplay)
{
    g_nWithCtrl.clear();
    RecordingWindow other(L"KestOtherWindow", ::DefWindowProcW, {500, 400});
    RecordingWindow window(L"KestChordRecorder", RecordN);
    ASSERT_NE(nullptr, other.m_hWnd);
    ASSERT_NE(nullptr, window.m_hWnd);
    const HWND hWnd = window.m_hWnd;
    const HWND hOther = other.m_hWnd;
    UserInput input;
    input.MoveTo({250, 200}).LeftDown().LeftUp();
    input.Call([hWnd] { AwaitState([hWnd] { return ::GetForegroundWindow() == hWnd; }, "the window in front"); });
    input.Key(VK_CONTROL, true);
    input.Call([hWnd, hOther] {
        // Without the display's windows the focus would never move and the case would prove nothing.
        ASSERT_NE(nullptr, ::GetPropW(hOther, L"__wine_x11_whole_window")) << "the other window on the display";
        ASSERT_NE(nullptr, ::GetPropW(hWnd, L"__wine_x11_whole_window")) << "the window on the display";
        ASSERT_TRUE(RunXdotool(L"windowfocus --sync " + DisplayWindowOf(hOther)));
        ASSERT_TRUE(RunXdotool(L"windowfocus --sync " + DisplayWindowOf(hWnd)));
    });
    // A key through the display comes after the display's focus events: once the program has it,
    // it has handled them.
    input.DisplayKey("F8", true).DisplayKey("F8", false);
    input.Call([hWnd] { AwaitState([hWnd] { return ::GetForegroundWindow() == hWnd; }, "the window in front again"); });
    input.Press('N').Key(VK_CONTROL, false);
    ASSERT_TRUE(PlayInput(input, 60000));
    ASSERT_TRUE(WaitForState([] { return !g_nWithCtrl.empty(); }, kStateWaitMs, "N's key-down"));
    EXPECT_EQ(std::vector<bool>{true}, g_nWithCtrl) << "N came with Ctrl down";
}

} // namespace

// A tool of the display's host has done its work once the call returns, and one that failed or is
// missing says so: steps that follow it (a key after the display's repeat went off, a second focus
// move after the first) must not race it.
TEST(UserInputTest, ADisplayToolHasEndedWhenItsCallReturns)
{
    wchar_t folder[MAX_PATH];
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, folder));
    const std::wstring file = std::wstring(folder) + L"kest-display-tool-" + std::to_wstring(::GetCurrentProcessId());
    ::DeleteFileW(file.c_str());
    const std::wstring hostFile = HostPathOf(file.c_str());
    ASSERT_FALSE(hostFile.empty());
    const struct
    {
        const wchar_t* name;
        std::wstring arguments;
        bool bSucceeds;
        bool bFileAfter;
    } cases[] = {
        {L"touch", hostFile, true, true},
        {L"false", L"", false, false},
        {L"kest-no-such-tool", L"", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name);
        EXPECT_EQ(c.bSucceeds, RunDisplayTool(c.name, c.arguments));
        EXPECT_EQ(c.bFileAfter, ::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES);
        ::DeleteFileW(file.c_str());
    }
}

// A wait's verdict is what it saw after its limit: a waiting thread held up past the limit by a
// busy machine still counts a state that came meanwhile, and a state that never came fails and
// names what was awaited.
TEST(StateWaitTest, TheVerdictIsALookTakenAfterTheLimit)
{
    const DWORD limitMs = 50;
    const struct
    {
        bool comesWhileHeldUp;
        bool held;
        const char* name;
    } cases[] = {
        {true, true, "the state came while the waiter was held up past the limit"},
        {false, false, "the state never came"},
    };
    for (const auto& c : cases)
    {
        int looks = 0;
        const testing::AssertionResult verdict = WaitForState(
            [&] {
                if (looks++ > 0)
                    return c.comesWhileHeldUp;
                ::Sleep(limitMs * 3); // the first look is held up past the limit
                return false;
            },
            limitMs, "the test's state");
        EXPECT_EQ(c.held, static_cast<bool>(verdict)) << c.name;
        EXPECT_EQ(2, looks) << c.name << ": one look before the limit, one after";
        if (!c.held)
        {
            EXPECT_STREQ("waited 50 ms in vain for the test's state", verdict.message()) << c.name;
        }
    }
}

namespace
{

int g_nTicks = 0;
int g_nPosted = 0;

// A timer whose handler takes longer than its period, as on a busy machine; it ends itself after
// many ticks, so that a pump that never stops still lets the case end.
LRESULT CALLBACK SlowTicks(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == 1)
    {
        if (++g_nTicks >= 100)
            ::KillTimer(hWnd, 1);
        ::Sleep(30);
        return 0;
    }
    if (message == WM_APP)
        g_nPosted++;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

// One pass of a pump hands out what was queued and a due timer once, then lets its caller look: a
// timer that is due again as soon as it was handled would otherwise keep the pass going to its end.
TEST(StateWaitTest, APassOfThePumpEndsWhenATimerComesRound)
{
    const struct
    {
        const char* name;
        void (*pump)();
    } cases[] = {{"PumpQueuedMessages", PumpQueuedMessages}, {"PumpAndIdle", PumpAndIdle}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingWindow window(L"KestSlowTicks", SlowTicks);
        ASSERT_NE(nullptr, window.m_hWnd);
        PumpQueuedMessages();
        g_nTicks = 0;
        g_nPosted = 0;
        ASSERT_NE(0u, ::SetTimer(window.m_hWnd, 1, 10, nullptr));
        ::PostMessageW(window.m_hWnd, WM_APP, 0, 0);
        ASSERT_TRUE(
            WaitForState([&] { return ::GetQueueStatus(QS_TIMER) != 0; }, kStateWaitMs, "the timer due", nullptr));
        c.pump();
        EXPECT_EQ(1, g_nPosted) << "what was queued before the timer";
        EXPECT_EQ(1, g_nTicks);
        ::KillTimer(window.m_hWnd, 1);
    }
}
