#pragma once
// A picture of one colour, for tests that give a command, a button or a menu item an image whose
// pixels they then look for on the screen.

#include <windows.h>

// A screen-compatible bitmap of one colour (the caller deletes it); null when it could not be made.
HBITMAP SolidBitmap(COLORREF color, int cx, int cy);
