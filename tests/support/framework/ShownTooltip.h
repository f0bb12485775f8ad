// Reads the thread's tooltip as the user sees it: the tests first bring the pointer to rest and
// pump as their program does until IsTooltipShown, then take the text (and font) it shows; or
// record each tip as it shows (ShownTips) and wait until one showed for the tool at the point.
#pragma once

#include "framework/Afx.h"

#include <commctrl.h>

#include <string>
#include <vector>

inline bool IsTooltipShown()
{
    const HWND hwndTip = AfxGetThreadWndState()->m_hWndToolTip;
    return hwndTip != nullptr && ::IsWindowVisible(hwndTip);
}

// Whether the tool is the one at the screen point: a window of its own, or a rectangle in the
// client area of the window under the point.
inline bool IsToolAt(const TOOLINFOW& ti, POINT ptScreen)
{
    if (ti.hwnd == nullptr)
        return false;
    const HWND hwndUnder = ::WindowFromPoint(ptScreen);
    if ((ti.uFlags & TTF_IDISHWND) != 0)
    {
        const HWND hwndTool = reinterpret_cast<HWND>(ti.uId);
        return hwndUnder == hwndTool || ::IsChild(hwndTool, hwndUnder);
    }
    POINT ptClient = ptScreen;
    return hwndUnder == ti.hwnd && ::ScreenToClient(ti.hwnd, &ptClient) && ::PtInRect(&ti.rect, ptClient);
}

// Whether the tip shown is the one of the tool at the screen point, where the pointer came to
// rest: a tip still shown for a tool the pointer passed on its way (the one it rested on before)
// is not it. The tool is the current one of the thread's tooltip.
inline bool IsTooltipShownAt(POINT ptScreen)
{
    const HWND hwndTip = AfxGetThreadWndState()->m_hWndToolTip;
    if (hwndTip == nullptr || !::IsWindowVisible(hwndTip))
        return false;
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    return ::SendMessageW(hwndTip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) && IsToolAt(ti, ptScreen);
}

// "(no tooltip)" while none shows, "(no current tool)" when it shows for no tool.
inline std::wstring ShownTooltipText(HFONT* phFont = nullptr)
{
    const HWND hwndTip = AfxGetThreadWndState()->m_hWndToolTip;
    if (hwndTip == nullptr || !::IsWindowVisible(hwndTip))
        return L"(no tooltip)";
    wchar_t szText[256] = {};
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    if (!::SendMessageW(hwndTip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)))
        return L"(no current tool)";
    ti.lpszText = szText;
    ::SendMessageW(hwndTip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
    if (phFont != nullptr)
        *phFont = reinterpret_cast<HFONT>(::SendMessageW(hwndTip, WM_GETFONT, 0, 0));
    return szText;
}

// Records, while it lives, each tip the thread's tooltip shows, as it shows: its tool and its text.
// A tip stays up only for the tooltip's pop-up time after the last move it was told of (and goes
// when a late report of the display puts the pointer elsewhere a moment); a thread held up longer
// than that (a busy machine: the display's round trips after the pointer came to rest) finds it
// gone for good, since no move follows to show it again. The record is the state to wait for.
class ShownTips
{
public:
    struct Tip
    {
        TOOLINFOW tool;
        std::wstring text;
    };

    ShownTips() : m_hHook(::SetWindowsHookExW(WH_CALLWNDPROCRET, &ShownTips::Hook, nullptr, ::GetCurrentThreadId()))
    {
        s_pRecording = this;
    }
    ~ShownTips()
    {
        if (m_hHook != nullptr)
            ::UnhookWindowsHookEx(m_hHook);
        s_pRecording = nullptr;
    }
    ShownTips(const ShownTips&) = delete;
    ShownTips& operator=(const ShownTips&) = delete;

    bool Recording() const { return m_hHook != nullptr; }
    // The last tip shown for the tool at the screen point; null while none was.
    const Tip* ShownAt(POINT ptScreen) const
    {
        for (auto it = m_tips.rbegin(); it != m_tips.rend(); ++it)
            if (IsToolAt(it->tool, ptScreen))
                return &*it;
        return nullptr;
    }
    // What was shown, for a failure's message.
    std::wstring Texts() const
    {
        std::wstring texts;
        for (const Tip& tip : m_tips)
            texts += (texts.empty() ? L"\"" : L", \"") + tip.text + L"\"";
        return texts.empty() ? L"(none)" : texts;
    }

private:
    // The tooltip has shown (or moved) a tip once it is visible after a change of its place.
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pCall = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (nCode == HC_ACTION && s_pRecording != nullptr && pCall->message == WM_WINDOWPOSCHANGED &&
            pCall->hwnd != nullptr && pCall->hwnd == AfxGetThreadWndState()->m_hWndToolTip &&
            ::IsWindowVisible(pCall->hwnd))
        {
            Tip tip = {};
            tip.tool.cbSize = sizeof(tip.tool);
            if (::SendMessageW(pCall->hwnd, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tip.tool)))
            {
                wchar_t szText[256] = {};
                TOOLINFOW ti = tip.tool;
                ti.lpszText = szText;
                ::SendMessageW(pCall->hwnd, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
                tip.tool.lpszText = nullptr;
                tip.text = szText;
                s_pRecording->m_tips.push_back(tip);
            }
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline ShownTips* s_pRecording = nullptr;
    HHOOK m_hHook;
    std::vector<Tip> m_tips;
};
