#pragma once
// Tells a toolkit frame when the display may have raised it over the windows it owns (its floating
// bars, the customize sheet), so that it puts them back above itself.
//
// On Windows an owned window is never below its owner. Under wine on X the display keeps its own
// order of the top-level windows, and wine raises a frame there as the keyboard focus moves to a
// window in it: a click into a pane, an activation, Alt or F10 giving the menu bar the keys, a menu
// opened by a click or a key, Escape giving the keys back; under a window manager also as the
// manager hands the frame the focus after a click on it. This object watches the focus: each frame
// support holds one, and while one exists on a thread that thread's focus changes are watched with
// one hook.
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
