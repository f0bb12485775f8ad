#include "uitoolkit/bars/KTRaiseWatch.h"

#include "uitoolkit/bars/KTFrameImpl.h"

namespace
{

// The thread's hook and the number of watches that share it.
thread_local HHOOK t_hFocusHook = nullptr;
thread_local int t_nWatches = 0;

} // namespace

CKTRaiseWatch::CKTRaiseWatch()
{
    if (t_nWatches++ == 0)
        t_hFocusHook = ::SetWindowsHookExW(WH_CBT, &CKTRaiseWatch::FocusHookProc, nullptr, ::GetCurrentThreadId());
}

CKTRaiseWatch::~CKTRaiseWatch()
{
    if (--t_nWatches == 0 && t_hFocusHook != nullptr)
    {
        ::UnhookWindowsHookEx(t_hFocusHook);
        t_hFocusHook = nullptr;
    }
}

LRESULT CALLBACK CKTRaiseWatch::FocusHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The focus goes to a window of a toolkit frame: the display raises the frame once it has.
    if (nCode == HCBT_SETFOCUS && wParam != 0)
    {
        const HWND hRoot = ::GetAncestor(reinterpret_cast<HWND>(wParam), GA_ROOT);
        if (CKTFrameSupport* pSupport = KTGetFrameSupport(CWnd::FromHandlePermanent(hRoot)))
            pSupport->KeepOwnedWindowsAboveSoon();
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
