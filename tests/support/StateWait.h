#pragma once
// Waits for a state (a window, a message, a value) instead of a fixed time. The limit is one only a
// fault reaches: the 32-bit program runs emulated on a machine busy with other work, where a window
// can take seconds to come. A wait that reaches it fails the test and names what it awaited.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

constexpr DWORD kStateWaitMs = 30000;

// The messages a pump takes in one pass: everything queued, up to a timer that comes round a second
// time. A timer is handed out only when nothing else waits, and one whose handler takes longer than
// its period (a busy machine, an emulated program) is due again as soon as it was handled: a pass
// that went on until the queue ran dry would run it to its end (a scroll to the top) and never let
// its caller look at the state in between.
class QueuedMessages
{
public:
    // The next message, removed from the queue unless the flag is PM_NOREMOVE; false when nothing is
    // queued or the next is such a timer, which stays queued for the next pass.
    bool Next(MSG& msg, UINT removeFlag = PM_REMOVE)
    {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            return false;
        if (msg.message == WM_TIMER)
        {
            const std::pair<HWND, WPARAM> timer{msg.hwnd, msg.wParam};
            for (const auto& seen : m_timers)
                if (seen == timer)
                    return false;
            m_timers.push_back(timer);
        }
        return removeFlag == PM_NOREMOVE || ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    }

private:
    std::vector<std::pair<HWND, WPARAM>> m_timers;
};

// Dispatches every message queued for this thread. Window tests of the framework pass their own
// pump instead (through the thread's pre-translation and idle passes, as the program's loop).
inline void PumpQueuedMessages()
{
    QueuedMessages queued;
    MSG msg;
    while (queued.Next(msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Runs the pump until the condition holds or the limit passes; whether it held. A null pump only
// waits (another process or thread brings the state about). The verdict is a look taken after the
// limit passed: a waiting thread held up past the limit (the machine busy) still sees a state
// that came meanwhile.
inline bool PumpUntilState(const std::function<bool()>& condition, DWORD limitMs = kStateWaitMs,
                           const std::function<void()>& pump = PumpQueuedMessages)
{
    const DWORD start = ::GetTickCount();
    for (;;)
    {
        const bool bLastLook = ::GetTickCount() - start > limitMs;
        if (condition())
            return true;
        if (bLastLook)
            return false;
        if (pump)
        {
            pump();
            // Wakes at once for new input or messages, else looks again soon.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        else
            ::Sleep(10);
    }
    return true;
}

// The same as a test's verdict: ASSERT_TRUE(WaitForState([&] { return ...; }, 10000, "the popup
// to open")) fails with "waited 10000 ms in vain for the popup to open".
[[nodiscard]] inline testing::AssertionResult WaitForState(const std::function<bool()>& condition, DWORD limitMs,
                                                           const std::string& what,
                                                           const std::function<void()>& pump = PumpQueuedMessages)
{
    if (PumpUntilState(condition, limitMs, pump))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << limitMs << " ms in vain for " << what;
}

// Waits on the calling thread, without running its messages: for the input's thread, while the
// tested thread runs its loop. False, with a failure naming the state, when the limit is reached.
inline bool AwaitState(const std::function<bool()>& pred, const std::string& what, DWORD dwLimitMs = kStateWaitMs)
{
    const testing::AssertionResult held = WaitForState(pred, dwLimitMs, what, nullptr);
    if (!held)
        ADD_FAILURE() << held.message();
    return held;
}

// Whether no input of the display waits in this thread's queue: the presses and keys played so far
// have been taken and handed to the windows (for a state that must not come of them).
inline bool InputTaken()
{
    return HIWORD(::GetQueueStatus(QS_INPUT)) == 0;
}

// The focus, the active window and the capture of a thread, as another thread sees them.
inline GUITHREADINFO ThreadInput(DWORD dwThread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(dwThread, &info))
    {
        info = GUITHREADINFO{};
        info.cbSize = sizeof(info);
    }
    return info;
}

// The window with the keyboard focus, and the one with the mouse capture, in the thread of the
// window (of this process or another); null when there is none.
inline HWND FocusInThreadOf(HWND window)
{
    return ThreadInput(::GetWindowThreadProcessId(window, nullptr)).hwndFocus;
}
inline HWND CaptureInThreadOf(HWND window)
{
    return ThreadInput(::GetWindowThreadProcessId(window, nullptr)).hwndCapture;
}
// A visible top-level window of the thread with the class (and the caption, when given); null when
// there is none.
inline HWND VisibleThreadWindow(DWORD dwThread, const wchar_t* pszClass, const wchar_t* pszCaption = nullptr)
{
    struct Search
    {
        const wchar_t* pszClass;
        const wchar_t* pszCaption;
        HWND hFound;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            Search* pSearch = reinterpret_cast<Search*>(lParam);
            wchar_t szClass[64] = {};
            wchar_t szCaption[128] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            ::GetWindowTextW(hWnd, szCaption, 128);
            if (!::IsWindowVisible(hWnd) || lstrcmpW(szClass, pSearch->pszClass) != 0 ||
                (pSearch->pszCaption != nullptr && lstrcmpW(szCaption, pSearch->pszCaption) != 0))
                return TRUE;
            pSearch->hFound = hWnd;
            return FALSE;
        }
    } search{pszClass, pszCaption, nullptr};
    ::EnumThreadWindows(dwThread, &Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// The same as a step of an input (UserInput::Call): the next step is played once the state holds.
inline std::function<void()> AwaitStep(std::function<bool()> pred, std::string what)
{
    return [pred = std::move(pred), what = std::move(what)] { AwaitState(pred, what); };
}
