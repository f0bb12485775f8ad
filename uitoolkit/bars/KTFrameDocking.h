#pragma once
// What the toolkit's frames do for docking: dock bars of the toolkit on their sides, a saved dock
// state applied, and the help key of their message pre-translation.
#include "framework/Afx.h"
#include "framework/AfxDockState.h"

// The frame's docking enabled on the sides of dwDockStyle, each side a CKTToolDockBar (one the
// frame has already is kept), floating in CKTMiniDockFrameWnd frames. A dock bar that cannot be
// created throws the framework's resource exception.
void EnableFrameDocking(CFrameWnd* pFrame, DWORD dwDockStyle);

// A saved dock state applied to the frame: floating frames made for its floating records, every
// bar placed, floating frames with visible bars shown without activation, and the frame laid out
// at the next idle time (unless the application starts minimized). The status bar and the menu
// bar are first taken out of the state's floating records: they never float from a saved state.
void ApplyDockState(CFrameWnd* pFrame, CDockState& state);

// A floating bar whose frame covers part of the window moves beside it (left, right, above or
// below, the first place where the frame is whole on the window's monitor's work area); a docked
// bar, or one that covers none of the window, stays.
void MoveFloatingBarOffWindow(CControlBar* pBar, CWnd* pWnd);

// TRUE for an F1 key press (not a repeat) with Shift, Ctrl and Alt up.
BOOL IsHelpKey(const MSG* pMsg);
