// Waiting for a state that played input or the program brings about (a window, a message, a
// value) instead of for a fixed time: the tested thread runs its messages meanwhile, and a wait
// that reaches its limit fails naming what it awaited. The limit is for real faults only: make it
// generous, a slow (emulated) machine under load must never reach it.
#pragma once

#include "tests/framework/input/UserInput.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Dispatches every message queued for this thread. Window tests of the framework pass their own
// pump instead (through the thread's pre-translation and idle passes, as the program's loop).
inline void PumpQueuedMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Runs the pump until the condition holds or the limit passes; whether it held. A null pump only
// waits (another process or thread brings the state about).
inline bool PumpUntilState(const std::function<bool()>& condition, DWORD limitMs,
                           const std::function<void()>& pump = PumpQueuedMessages)
{
    const DWORD start = ::GetTickCount();
    while (!condition())
    {
        if (::GetTickCount() - start > limitMs)
            return false;
        if (pump)
        {
            pump();
            // Wakes at once for new input or messages, else looks again soon.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        else
            ::Sleep(10);
    }
    return true;
}

// The same as a test's verdict: ASSERT_TRUE(WaitForState([&] { return ...; }, 10000, "the popup
// to open")) fails with "waited 10000 ms in vain for the popup to open".
[[nodiscard]] inline testing::AssertionResult WaitForState(const std::function<bool()>& condition, DWORD limitMs,
                                                           const std::string& what,
                                                           const std::function<void()>& pump = PumpQueuedMessages)
{
    if (PumpUntilState(condition, limitMs, pump))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << limitMs << " ms in vain for " << what;
}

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
