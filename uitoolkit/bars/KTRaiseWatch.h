#pragma once
// Tells a toolkit frame when the display may have raised it over the windows it owns (its floating
// bars, the customize sheet), so that it puts them back above itself.
//
// On Windows an owned window is never below its owner. Under wine on X the display keeps its own
// order of the top-level windows, and wine raises a frame there without any change of order that
// the frame would see: without a window manager, whenever the keyboard focus moves to a window in
// the frame (a click into a pane, a menu of the menu bar opened by a click or a key); under a window
// manager, on every click on the frame, caption included, after which the manager hands the frame
// the focus (a mouse activation the frame is sent, see CKTFrameSupport::OnFrameMouseActivate).
// This object watches the focus: each frame support holds one, and while one exists on a thread
// that thread's focus changes are watched with one hook.
//
// User-interface thread only.
#include <windows.h>

class CKTRaiseWatch
{
public:
    CKTRaiseWatch();
    ~CKTRaiseWatch();
    CKTRaiseWatch(const CKTRaiseWatch&) = delete;
    CKTRaiseWatch& operator=(const CKTRaiseWatch&) = delete;

private:
    static LRESULT CALLBACK FocusHookProc(int nCode, WPARAM wParam, LPARAM lParam);
};
