// The windows a toolkit frame owns (floating bars, the customize sheet) kept above it while its
// program is the active one: after a focus change in the frame (a click, an activation, Alt, F10,
// a menu, Escape: see CKTRaiseWatch), as the frame shows and as a menu of the frame opens, the
// frame restacks them; it looks again a few times, since the display may carry out a change of
// order it was asked for before the restack only after it, without a message to the frame. Under a
// window manager, which keeps an owned window above its owner by itself, what matters is that the
// manager knows them as the frame's (see ShowOwnedWindowsAgain).
#include "uitoolkit/bars/KTFrameImpl.h"

#include "uitoolkit/bars/KTToolBar.h"

#include <vector>

void CKTFrameSupport::OnActivateFrame(UINT nState)
{
    if (nState == WA_INACTIVE)
    {
        if (!CKTToolBar::IsCustomizeMode())
            OnDeactivateFrame();
        return;
    }
    if (nState == WA_CLICKACTIVE && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->UpdateWindow();
}

void CKTFrameSupport::OnFrameShowing()
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (hFrame == nullptr || ::IsWindowVisible(hFrame))
        return;
    const UINT uFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    // Added to those still waiting: a frame shown minimised, hidden and shown again before its
    // first restore keeps them.
    std::vector<HWND> hidden;
    for (HWND h = ::GetWindow(hFrame, GW_HWNDFIRST); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (::GetWindow(h, GW_OWNER) == hFrame && ::IsWindowVisible(h) &&
            (::GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0)
            hidden.push_back(h);
    }
    for (HWND h : hidden)
    {
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, uFlags | SWP_HIDEWINDOW);
        m_ownedWindowsToShowAgain.push_back(h);
    }
}

void CKTFrameSupport::OnFrameShown()
{
    // A minimised frame has nothing to keep its windows above: they wait hidden until it is
    // restored, when the manager has long taken it up (iconic), and show above it from then on.
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (hFrame == nullptr || !::IsWindowVisible(hFrame) || ::IsIconic(hFrame))
        return;
    ShowOwnedWindowsAgain();
    KeepOwnedWindowsAboveSoon();
}

void CKTFrameSupport::KeepOwnedWindowsAboveSoon()
{
    if (m_pFrame->GetSafeHwnd() != nullptr &&
        ::SetTimer(m_pFrame->GetSafeHwnd(), kOwnedWindowsRestackTimer, 0, &CKTFrameSupport::OwnedWindowsTimerProc) != 0)
        m_uOwnedWindowsTimers |= OwnedWindowsTimerBit(kOwnedWindowsRestackTimer);
    PublishOwnedWindowsLooks();
}

void CKTFrameSupport::PublishOwnedWindowsLooks() const
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (hFrame == nullptr)
        return;
    int nToCome = 0;
    if ((m_uOwnedWindowsTimers & OwnedWindowsTimerBit(kOwnedWindowsRestackTimer)) != 0)
        nToCome = kOwnedWindowsLooksAgain + 1;
    else if ((m_uOwnedWindowsTimers & OwnedWindowsTimerBit(kOwnedWindowsLookAgainTimer)) != 0)
        nToCome = m_nOwnedWindowsLooksLeft + 1;
    if (nToCome == 0)
        ::RemovePropW(hFrame, kOwnedWindowsLooksProperty);
    else
        ::SetPropW(hFrame, kOwnedWindowsLooksProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(nToCome)));
}

void CALLBACK CKTFrameSupport::OwnedWindowsTimerProc(HWND hwnd, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(hwnd, idEvent);
    CKTFrameHooks* pHooks = KTGetFrameHooks(CWnd::FromHandlePermanent(hwnd));
    if (pHooks == nullptr)
        return;
    CKTFrameSupport& support = pHooks->GetFrameSupport();
    support.m_uOwnedWindowsTimers &= ~OwnedWindowsTimerBit(idEvent);
    if (idEvent == kOwnedWindowsLookAgainTimer)
        support.EndOwnedWindowsShownAgain();
    support.KeepOwnedWindowsAbove();
    if (idEvent == kOwnedWindowsRestackTimer)
        support.m_nOwnedWindowsLooksLeft = kOwnedWindowsLooksAgain;
    if (support.m_nOwnedWindowsLooksLeft > 0)
    {
        // 250 ms, 1 s and 4 s apart: 0.25 s, 1.25 s and 5.25 s after the restack.
        const int nLook = kOwnedWindowsLooksAgain - support.m_nOwnedWindowsLooksLeft--;
        if (::SetTimer(hwnd, kOwnedWindowsLookAgainTimer, 250u << (2 * nLook),
                       &CKTFrameSupport::OwnedWindowsTimerProc) != 0)
            support.m_uOwnedWindowsTimers |= OwnedWindowsTimerBit(kOwnedWindowsLookAgainTimer);
    }
    support.PublishOwnedWindowsLooks();
}

namespace
{

bool IsOfThisProgram(HWND hWnd)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    return dwProcess == ::GetCurrentProcessId();
}

// Where the frame's windows go in the system's order: just below the nearest shown window of
// another program that lies above the frame, so that it stays above them; with none, or a topmost
// one, the top of the ordinary windows, which lies below every topmost one.
HWND PlaceAboveFrame(HWND hFrame)
{
    for (HWND h = ::GetWindow(hFrame, GW_HWNDPREV); h != nullptr; h = ::GetWindow(h, GW_HWNDPREV))
    {
        if (!::IsWindowVisible(h) || IsOfThisProgram(h))
            continue;
        return (::GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ? HWND_TOP : h;
    }
    return HWND_TOP;
}

// The display raises a window only while it is the first shown window of the system's order: one
// that the system keeps below another window (a topmost one of another program anywhere on the
// screen, or the window the frame's windows go below) stays where the display last put it, which
// may be below the frame. Whether hWnd lies below such a window and no window above it overlaps it
// but the other ordinary windows its owner owns, which it is put above anyway: then a raise on the
// display draws it over nothing that lies above it. The owner's topmost windows (its open menus,
// its tips) count as any other: a bar raised on the display would cover them.
bool IsFreeToRaise(HWND hWnd, HWND hOwner)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    bool bBelowOne = false;
    for (HWND h = ::GetWindow(hWnd, GW_HWNDPREV); h != nullptr; h = ::GetWindow(h, GW_HWNDPREV))
    {
        if (!::IsWindowVisible(h) ||
            (::GetWindow(h, GW_OWNER) == hOwner && (::GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0))
            continue;
        CRect other, common;
        ::GetWindowRect(h, &other);
        if (common.IntersectRect(&rect, &other))
            return false;
        bBelowOne = true;
    }
    return bBelowOne;
}

// Raises hWnd, which hOwner owns, on the display: above all others for a moment and back among the
// ordinary ones, at hAfter. Without its owner for that moment, since an owned window is kept just
// above its owner, which would hold it among the ordinary ones.
void RaiseOnTheDisplay(HWND hWnd, HWND hOwner, HWND hAfter, UINT uFlags)
{
    ::SetWindowLongPtrW(hWnd, GWLP_HWNDPARENT, 0);
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, uFlags);
    ::SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, uFlags);
    ::SetWindowLongPtrW(hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hOwner));
    if (hAfter != HWND_TOP)
        ::SetWindowPos(hWnd, hAfter, 0, 0, 0, 0, uFlags);
}

} // namespace

void CKTFrameSupport::ShowOwnedWindowsAgain()
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    const UINT uFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    std::vector<HWND> windows;
    windows.swap(m_ownedWindowsToShowAgain);
    // Only those still there, still the frame's and still hidden: a window hidden or destroyed
    // meanwhile stays as it is. A window manager hands the focus to a window it takes up while its
    // owner has it, which would take the activation from the frame just shown: until the first
    // look the window refuses it (see EndOwnedWindowsShownAgain).
    for (HWND h : windows)
    {
        if (hFrame == nullptr || !::IsWindow(h) || ::GetWindow(h, GW_OWNER) != hFrame || ::IsWindowVisible(h))
            continue;
        const LONG lExStyle = ::GetWindowLongW(h, GWL_EXSTYLE);
        if ((lExStyle & WS_EX_NOACTIVATE) == 0)
        {
            ::SetWindowLongW(h, GWL_EXSTYLE, lExStyle | WS_EX_NOACTIVATE);
            m_ownedWindowsShownAgain.push_back(h);
        }
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, uFlags | SWP_SHOWWINDOW);
    }
}

void CKTFrameSupport::EndOwnedWindowsShownAgain()
{
    std::vector<HWND> windows;
    windows.swap(m_ownedWindowsShownAgain);
    for (HWND h : windows)
        if (::IsWindow(h) && ::GetWindow(h, GW_OWNER) == m_pFrame->GetSafeHwnd())
            ::SetWindowLongW(h, GWL_EXSTYLE, ::GetWindowLongW(h, GWL_EXSTYLE) & ~WS_EX_NOACTIVATE);
}

void CKTFrameSupport::KeepOwnedWindowsAbove()
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    // Only while the user works in this program: once another one is active, its windows lie above
    // the frame and must stay above the frame's windows too.
    const HWND hActive = ::GetForegroundWindow();
    if (hFrame == nullptr || hActive == nullptr || !IsOfThisProgram(hActive))
        return;
    // The visible windows the frame owns, from the lowest up: each goes above the frame in turn,
    // so that they keep their order among themselves.
    const UINT uFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    std::vector<HWND> owned;
    for (HWND h = ::GetWindow(hFrame, GW_HWNDFIRST); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (::GetWindow(h, GW_OWNER) == hFrame && ::IsWindowVisible(h) &&
            (::GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0)
            owned.push_back(h);
    }
    const HWND hAfter = PlaceAboveFrame(hFrame);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    {
        ::SetWindowPos(*it, hAfter, 0, 0, 0, 0, uFlags);
        if (IsFreeToRaise(*it, hFrame))
            RaiseOnTheDisplay(*it, hFrame, hAfter, uFlags);
    }
}
