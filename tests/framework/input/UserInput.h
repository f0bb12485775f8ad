// Input as a user gives it, from a thread of its own while the tested thread runs its loops:
// the mouse and keys through SendInput, and modifiers and keys whose state must survive a mouse
// press or a focus change through the display's own test extension (xdotool), which the system's
// input queue does not reset.
// Also a picture of a screen area for the build folder.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class UserInput
{
public:
    UserInput() = default;
    ~UserInput() { Wait(); }
    UserInput(const UserInput&) = delete;
    UserInput& operator=(const UserInput&) = delete;

    // Steps are queued and then played in order by Start.
    UserInput& MoveTo(POINT pt);
    // Moves in small steps, as a hand does, so every window on the way sees the cursor.
    UserInput& Glide(POINT from, POINT to, int nSteps = 12);
    UserInput& LeftDown();
    // A left click at a point found when the step is played (a window that opens meanwhile).
    UserInput& ClickAt(std::function<POINT()> where);
    // A left double click there: both clicks in one input, so that however busy the machine, they
    // come within the double-click time. Without its last release the button stays down, to be let
    // go elsewhere.
    UserInput& DoubleClickAt(std::function<POINT()> where, bool bLastRelease = true);
    UserInput& LeftUp();
    UserInput& RightDown();
    UserInput& RightUp();
    // A key through the system's queue; a modifier (Ctrl, Shift, Alt) is held on the display
    // instead (DisplayKey), since the display's focus events reset the keys' state to its own.
    UserInput& Key(WORD vk, bool bDown);
    // A key pressed and released.
    UserInput& Press(WORD vk) { return Key(vk, true).Key(vk, false); }
    // Characters typed as the keyboard's text input (no key codes), one by one.
    UserInput& Type(const std::wstring& text);
    // "ctrl", "shift", "alt": pressed or released through the display.
    UserInput& DisplayKey(const char* keyName, bool bDown);
    UserInput& Pause(DWORD dwMilliseconds);
    UserInput& Call(std::function<void()> step);

    // Stands for a pointer event of the display that comes after every check the input can make:
    // called right before each press or release is sent (the input's own test uses it).
    UserInput& LatePointerEvent(std::function<void()> lateMove)
    {
        m_lateMove = std::move(lateMove);
        return *this;
    }

    void Start();
    bool Done() const { return m_bDone; }
    void Wait();

private:
    // Moves the pointer there and remembers it as where the next press goes.
    void PlaceAt(POINT pt);
    void SendButton(DWORD dwButtonFlag);

    std::vector<std::function<void()>> m_steps;
    // Where the last move of the playing thread put the pointer.
    POINT m_ptPlaced{};
    bool m_bPlaced = false;
    std::function<void()> m_lateMove;
    std::thread m_thread;
    std::atomic<bool> m_bDone{false};
};

// The display's host's name of a file of this system (Z:\tmp\a is /tmp/a); empty when there is none.
std::wstring HostPathOf(const wchar_t* path);
// Runs a tool of the display's host (/usr/bin/<name>) with the arguments and waits until it has
// ended; false, with a line saying why, when it could not run, did not end or failed.
bool RunDisplayTool(const wchar_t* name, const std::wstring& arguments);
// Runs xdotool with the arguments as RunDisplayTool does.
bool RunXdotool(const std::wstring& arguments);
// Whether the display has carried out what the window's thread asked of it so far (a move, a
// restack): the display answers each program's requests in order, so once xdotool sees the name
// the window's own thread gave it last, the requests before it are done. The window's text is put
// back afterwards. Works for another program's window too, whose thread sets its name.
bool DisplayCaughtUpWith(HWND window);

// Writes the screen area as a 24-bit BMP file (relative paths land in the test's build folder).
bool SaveScreenArea(const wchar_t* path, const RECT& rect);
// The colour of a screen pixel.
COLORREF ScreenPixel(POINT pt);
