// The windows a toolkit frame owns (floating bars, the customize sheet) kept above it: after an
// activation, a show, a move or a click the frame restacks them, and looks again a few times, since
// the display may report an order of its own afterwards that the system takes over silently.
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
    if (m_pFrame->GetSafeHwnd() != nullptr)
    {
        // The display raises the frame as the activation gives it the focus, after the system
        // brought the frame's windows up with it: they are put back on top once that is over.
        KeepOwnedWindowsAboveSoon(TRUE);
        if (nState == WA_CLICKACTIVE)
            m_pFrame->UpdateWindow();
    }
}

void CKTFrameSupport::OnFrameMouseActivate()
{
    KeepOwnedWindowsAboveSoon(TRUE);
}

void CKTFrameSupport::OnFramePosChanged(UINT uFlags)
{
    // A move as well: the display reports it back with its own order of the windows, which the
    // system may take over after the frame's handling.
    if ((uFlags & SWP_SHOWWINDOW) != 0 || (uFlags & SWP_NOMOVE) == 0)
        KeepOwnedWindowsAboveSoon(TRUE);
    else if ((uFlags & SWP_NOZORDER) == 0)
        KeepOwnedWindowsAboveSoon();
}

void CKTFrameSupport::KeepOwnedWindowsAboveSoon(BOOL bRestack)
{
    if (m_pFrame->GetSafeHwnd() != nullptr)
        ::SetTimer(m_pFrame->GetSafeHwnd(), bRestack ? kOwnedWindowsRestackTimer : kOwnedWindowsTimer, 0,
                   &CKTFrameSupport::OwnedWindowsTimerProc);
}

void CALLBACK CKTFrameSupport::OwnedWindowsTimerProc(HWND hwnd, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(hwnd, idEvent);
    CKTFrameHooks* pHooks = KTGetFrameHooks(CWnd::FromHandlePermanent(hwnd));
    if (pHooks == nullptr)
        return;
    CKTFrameSupport& support = pHooks->GetFrameSupport();
    support.KeepOwnedWindowsAbove(idEvent != kOwnedWindowsTimer);
    if (idEvent == kOwnedWindowsRestackTimer)
        support.m_nOwnedWindowsLooksLeft = kOwnedWindowsLooksAgain;
    else if (idEvent != kOwnedWindowsLookAgainTimer || support.m_nOwnedWindowsLooksLeft == 0)
        return;
    // 250 ms, then 1 s, then 4 s after the restack.
    const int nLook = kOwnedWindowsLooksAgain - support.m_nOwnedWindowsLooksLeft--;
    ::SetTimer(hwnd, kOwnedWindowsLookAgainTimer, 250u << (2 * nLook), &CKTFrameSupport::OwnedWindowsTimerProc);
}

namespace
{

// Whether a shown window of another program that stays above all others lies in front of hWnd.
// The display raises a window only once it is the first shown window of all, which such a window
// keeps it from; the program's own (the start-up picture, a menu, a tip) are followed by a
// restack of their own when they go.
bool IsBehindAnotherProgramsTopmostWindow(HWND hWnd)
{
    bool bForeign = false;
    for (HWND h = ::GetWindow(hWnd, GW_HWNDPREV); h != nullptr; h = ::GetWindow(h, GW_HWNDPREV))
    {
        if (!::IsWindowVisible(h))
            continue;
        DWORD dwProcess = 0;
        ::GetWindowThreadProcessId(h, &dwProcess);
        if (dwProcess == ::GetCurrentProcessId())
            return false;
        bForeign = bForeign || (::GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    return bForeign;
}

// Puts hWnd, which hOwner owns, above the other program's topmost windows for a moment and back
// among the ordinary ones, so that the display raises it: without its owner for that moment,
// since an owned window is kept just above its owner, which would hold it among the topmost.
void RaiseAboveOtherProgramsTopmostWindows(HWND hWnd, HWND hOwner, UINT uFlags)
{
    ::SetWindowLongPtrW(hWnd, GWLP_HWNDPARENT, 0);
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, uFlags);
    ::SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, uFlags);
    ::SetWindowLongPtrW(hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hOwner));
}

} // namespace

void CKTFrameSupport::KeepOwnedWindowsAbove(BOOL bRestack)
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (hFrame == nullptr)
        return;
    // The visible windows the frame owns that lie below it, from the lowest up: each goes on
    // top in turn, so that they keep their order among themselves. A frame just shown, or given
    // the focus back by its last document window, may lie over the others on the display while
    // the system still counts them above it: with bRestack those go just below the frame and
    // then on top, a change of order the display carries out.
    const UINT uFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    std::vector<HWND> owned;
    for (HWND h = ::GetWindow(hFrame, bRestack ? GW_HWNDFIRST : GW_HWNDNEXT); h != nullptr;
         h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (::GetWindow(h, GW_OWNER) == hFrame && ::IsWindowVisible(h) &&
            (::GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0)
            owned.push_back(h);
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    {
        if (bRestack)
            ::SetWindowPos(*it, hFrame, 0, 0, 0, 0, uFlags);
        ::SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, uFlags);
        if (IsBehindAnotherProgramsTopmostWindow(*it))
            RaiseAboveOtherProgramsTopmostWindows(*it, hFrame, uFlags);
    }
}
