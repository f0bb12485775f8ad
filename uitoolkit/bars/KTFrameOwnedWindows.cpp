// The windows a toolkit frame owns (floating bars, the customize sheet) kept above it while its
// program is the active one: after an activation, a show, a move or a click the frame restacks
// them, and looks again a few times, since the display may carry out a change of order it was
// asked for before the restack only after it.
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
    // Once another program is active the looks end: its windows stay above the frame's.
    if (!support.KeepOwnedWindowsAbove(idEvent != kOwnedWindowsTimer))
        support.m_nOwnedWindowsLooksLeft = 0;
    else if (idEvent == kOwnedWindowsRestackTimer)
        support.m_nOwnedWindowsLooksLeft = kOwnedWindowsLooksAgain;
    if (idEvent == kOwnedWindowsTimer || support.m_nOwnedWindowsLooksLeft == 0)
        return;
    // 250 ms, 1 s and 4 s apart: 0.25 s, 1.25 s and 5.25 s after the restack.
    const int nLook = kOwnedWindowsLooksAgain - support.m_nOwnedWindowsLooksLeft--;
    ::SetTimer(hwnd, kOwnedWindowsLookAgainTimer, 250u << (2 * nLook), &CKTFrameSupport::OwnedWindowsTimerProc);
}

namespace
{

bool IsOfThisProgram(HWND hWnd)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    return dwProcess == ::GetCurrentProcessId();
}

} // namespace

BOOL CKTFrameSupport::KeepOwnedWindowsAbove(BOOL bRestack)
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    // Only while the user works in this program: once another one is active, its windows lie above
    // the frame and must stay above the frame's windows too. While this one is, the frame is the
    // first of the ordinary windows, and the top of those lies below every topmost one.
    const HWND hActive = ::GetForegroundWindow();
    if (hFrame == nullptr || hActive == nullptr || !IsOfThisProgram(hActive))
        return FALSE;
    // The visible windows the frame owns that lie below it, from the lowest up: each goes above
    // the frame in turn, so that they keep their order among themselves. A frame just shown, or
    // given the focus back by its last document window, may lie over the others on the display
    // while the system still counts them above it: with bRestack those go just below the frame
    // and then above it, a change of order the display carries out.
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
    }
    return TRUE;
}
