// Reads the thread's tooltip as the user sees it: the tests first bring the pointer to rest and
// pump as their program does until IsTooltipShown, then take the text (and font) it shows.
#pragma once

#include "framework/Afx.h"

#include <commctrl.h>

#include <string>

inline bool IsTooltipShown()
{
    const HWND hwndTip = AfxGetThreadWndState()->m_hWndToolTip;
    return hwndTip != nullptr && ::IsWindowVisible(hwndTip);
}

// Whether the tip shown is the one of the tool at the screen point, where the pointer came to
// rest: a tip still shown for a tool the pointer passed on its way (the one it rested on before)
// is not it. The tool is the current one of the thread's tooltip: a window of its own, or a
// rectangle in the client area of the window under the point.
inline bool IsTooltipShownAt(POINT ptScreen)
{
    const HWND hwndTip = AfxGetThreadWndState()->m_hWndToolTip;
    if (hwndTip == nullptr || !::IsWindowVisible(hwndTip))
        return false;
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    if (!::SendMessageW(hwndTip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) || ti.hwnd == nullptr)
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
