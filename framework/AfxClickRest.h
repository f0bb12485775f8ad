// CClickRest: the rest of a click whose press the program took for itself (the press that chose a
// window in help mode). Its release, and the second press of a double click with its release,
// reach no window: the system would hand them to the window under the pointer, which takes them
// for a click of its own (a toolbar button runs its command). The second press is not always a
// double-click message: when the first press went to a window that held the capture, the system
// makes it a plain press of the window under the pointer. User-interface thread only.
#pragma once

#include <windows.h>

class CClickRest
{
public:
    CClickRest() = default;
    ~CClickRest();
    CClickRest(const CClickRest&) = delete;
    CClickRest& operator=(const CClickRest&) = delete;

    // Takes the rest of the click of this left press, as the thread retrieved it, from every
    // message loop of the thread. A second press belongs to it when the system's double-click rule
    // holds for the two presses: within the double-click time by the messages' own times, and
    // within the double-click distance. A press that comes while a release is awaited ends it:
    // that release went to another program's window. A newer click replaces it.
    void Follow(const MSG& msgPress);
    void Stop();

private:
    enum Step
    {
        kFirstRelease,
        kSecondPress,
        kSecondRelease,
        kOver
    };
    // The step after the message, and whether the message is part of the click.
    Step NextStep(const MSG& msg, BOOL* pbPart) const;
    static LRESULT CALLBACK GetMessageProc(int nCode, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHook = nullptr;
    MSG m_msgPress{};
    Step m_step = kOver;
    // The one being followed, for the hook.
    static CClickRest* s_pFollowing;
};
