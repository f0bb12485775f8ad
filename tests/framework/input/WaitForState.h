// Playing input while the tested thread runs its messages; the waits themselves (for a window, a
// message, a value, with a limit that names what it awaited) are in tests/support/StateWait.h.
#pragma once

#include "tests/framework/input/UserInput.h"
#include "tests/support/StateWait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

// Plays the input on its own thread while this thread runs the pump, then runs what the input left
// queued; a failure when the input did not end within the limit.
[[nodiscard]] inline testing::AssertionResult PlayInput(UserInput& input, DWORD limitMs,
                                                        const std::function<void()>& pump = PumpQueuedMessages)
{
    input.Start();
    testing::AssertionResult played = WaitForState([&] { return input.Done(); }, limitMs, "the input to be played", pump);
    input.Wait();
    if (pump)
        pump();
    return played;
}
