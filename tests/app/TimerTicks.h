#pragma once
// Counting the ticks of a window's timer that this thread takes from its queue: a test waits for a
// timer's work by its ticks, or shows that a timer did not act.
#include <windows.h>

struct TimerTicks
{
    TimerTicks(HWND window, UINT_PTR id)
    {
        s_window = window;
        s_id = id;
        s_ticks = 0;
        s_hook = SetWindowsHookExW(WH_GETMESSAGE, Taken, nullptr, GetCurrentThreadId());
    }
    ~TimerTicks() { UnhookWindowsHookEx(s_hook); }
    TimerTicks(const TimerTicks&) = delete;
    TimerTicks& operator=(const TimerTicks&) = delete;
    static LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam)
    {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == s_window && msg->message == WM_TIMER &&
            msg->wParam == s_id)
            ++s_ticks;
        return CallNextHookEx(s_hook, code, wParam, lParam);
    }
    static inline HWND s_window = nullptr;
    static inline UINT_PTR s_id = 0;
    static inline int s_ticks = 0;
    static inline HHOOK s_hook = nullptr;
};
