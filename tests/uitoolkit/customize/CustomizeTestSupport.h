#pragma once
// Message loops for the customization tests: the tested thread runs its messages (through the
// thread's pre-translation, as the program's loop does) while the input plays on its own thread.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/input/WaitForState.h"
#include "tests/support/SolidBitmap.h"
#include "tests/support/StateWait.h"

#include "framework/Afx.h"

#include <ostream>
#include <windows.h>

// Failure messages show texts, not addresses.
void PrintTo(const CString& str, std::ostream* os);

void Pump();
void PumpFor(DWORD dwMs);
// Pumps until the predicate holds or the time is up; returns the predicate's value.
// WaitForState (tests/framework/input/WaitForState.h) names what it awaited when it fails.
template <class Pred>
bool PumpUntil(Pred pred, DWORD dwTimeoutMs = kStateWaitMs)
{
    return PumpUntilState(pred, dwTimeoutMs, Pump);
}
// Plays the input on its own thread while this thread runs its messages; returns once the input
// has ended and every message it queued has been handled.
void Play(UserInput& input);
