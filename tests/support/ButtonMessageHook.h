#pragma once
// The left button's messages as the system hands them to the test's thread, to whichever window,
// before any filter of the program sees them: whether a press came as a double click.

#include <windows.h>

#include <vector>

class ButtonMessageHook
{
public:
    ButtonMessageHook()
    {
        s_seen = &m_seen;
        m_hook = ::SetWindowsHookExW(WH_MOUSE, MouseProc, nullptr, ::GetCurrentThreadId());
    }
    ~ButtonMessageHook()
    {
        if (m_hook)
            ::UnhookWindowsHookEx(m_hook);
        s_seen = nullptr;
    }
    ButtonMessageHook(const ButtonMessageHook&) = delete;
    ButtonMessageHook& operator=(const ButtonMessageHook&) = delete;

    bool IsHooked() const { return m_hook != nullptr; }
    const std::vector<UINT>& Seen() const { return m_seen; }

private:
    static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && s_seen &&
            (wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONUP || wParam == WM_LBUTTONDBLCLK))
            s_seen->push_back(static_cast<UINT>(wParam));
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline std::vector<UINT>* s_seen = nullptr;
    std::vector<UINT> m_seen;
    HHOOK m_hook = nullptr;
};
