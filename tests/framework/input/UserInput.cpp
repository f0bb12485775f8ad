#include "UserInput.h"

#include "tests/support/HostProgram.h"
#include "tests/support/StateWait.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

void SendMouse(DWORD dwFlags, LONG x = 0, LONG y = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(INPUT));
}

// A move to the point, with the button flag's press or release there in the same input.
INPUT MoveInputTo(POINT pt, DWORD dwButtonFlag)
{
    // Absolute coordinates run from 0 to 65535 across the primary screen.
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((pt.x * 65535LL + cx / 2) / (cx - 1));
    input.mi.dy = static_cast<LONG>((pt.y * 65535LL + cy / 2) / (cy - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwButtonFlag;
    return input;
}

// A move to the point; with a button flag the press or release happens there in the same input, so
// that the button message carries this point whatever moved the cursor before.
void SendMoveTo(POINT pt, DWORD dwButtonFlag = 0)
{
    INPUT input = MoveInputTo(pt, dwButtonFlag);
    ::SendInput(1, &input, sizeof(INPUT));
}

const char* ButtonName(DWORD dwButtonFlag)
{
    switch (dwButtonFlag)
    {
    case MOUSEEVENTF_LEFTDOWN:
        return "left press";
    case MOUSEEVENTF_LEFTUP:
        return "left release";
    case MOUSEEVENTF_RIGHTDOWN:
        return "right press";
    default:
        return "right release";
    }
}

// The display's name of a modifier key; nullptr for any other key.
const char* DisplayModifierName(WORD vk)
{
    switch (vk)
    {
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        return "ctrl";
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        return "shift";
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        return "alt";
    default:
        return nullptr;
    }
}

} // namespace

void UserInput::PlaceAt(POINT pt)
{
    SendMoveTo(pt);
    m_ptPlaced = pt;
    m_bPlaced = true;
    ::Sleep(30);
}

UserInput& UserInput::MoveTo(POINT pt)
{
    m_steps.push_back([this, pt] { PlaceAt(pt); });
    return *this;
}

// A pointer event of the display that comes late (a busy machine: wine's display driver turns the
// pointer warp of an earlier move into a motion event that the tested thread handles later) can
// move the cursor after the last move, also after any check of the cursor. So a button goes where
// the last move put the pointer in one input with the move itself; the button message then carries
// that point by construction. Without a move played yet, the button goes where the cursor is.
void UserInput::SendButton(DWORD dwButtonFlag)
{
    if (!m_bPlaced)
    {
        SendMouse(dwButtonFlag);
        return;
    }
    POINT pt;
    if (::GetCursorPos(&pt) && (pt.x != m_ptPlaced.x || pt.y != m_ptPlaced.y))
    {
        // A program that moves the pointer itself shows here instead of being undone silently.
        std::printf("UserInput: the pointer was at %ld,%ld, not at %ld,%ld where the last move put it; the %s "
                    "goes to %ld,%ld\n",
                    pt.x, pt.y, m_ptPlaced.x, m_ptPlaced.y, ButtonName(dwButtonFlag), m_ptPlaced.x, m_ptPlaced.y);
        std::fflush(stdout);
    }
    if (m_lateMove)
        m_lateMove();
    SendMoveTo(m_ptPlaced, dwButtonFlag);
}

UserInput& UserInput::Glide(POINT from, POINT to, int nSteps)
{
    for (int i = 1; i <= nSteps; i++)
    {
        POINT pt{from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps};
        MoveTo(pt);
    }
    return *this;
}

UserInput& UserInput::LeftDown()
{
    m_steps.push_back([this] {
        SendButton(MOUSEEVENTF_LEFTDOWN);
        ::Sleep(60);
    });
    return *this;
}

UserInput& UserInput::ClickAt(std::function<POINT()> where)
{
    m_steps.push_back([this, where] {
        PlaceAt(where());
        SendButton(MOUSEEVENTF_LEFTDOWN);
        ::Sleep(60);
        SendButton(MOUSEEVENTF_LEFTUP);
        ::Sleep(60);
    });
    return *this;
}

UserInput& UserInput::DoubleClickAt(std::function<POINT()> where, bool bLastRelease)
{
    m_steps.push_back([this, where, bLastRelease] {
        PlaceAt(where());
        INPUT inputs[4] = {MoveInputTo(m_ptPlaced, MOUSEEVENTF_LEFTDOWN), MoveInputTo(m_ptPlaced, MOUSEEVENTF_LEFTUP),
                           MoveInputTo(m_ptPlaced, MOUSEEVENTF_LEFTDOWN), MoveInputTo(m_ptPlaced, MOUSEEVENTF_LEFTUP)};
        ::SendInput(bLastRelease ? 4 : 3, inputs, sizeof(INPUT));
        ::Sleep(60);
    });
    return *this;
}

UserInput& UserInput::LeftUp()
{
    m_steps.push_back([this] {
        SendButton(MOUSEEVENTF_LEFTUP);
        ::Sleep(60);
    });
    return *this;
}

UserInput& UserInput::RightDown()
{
    m_steps.push_back([this] {
        SendButton(MOUSEEVENTF_RIGHTDOWN);
        ::Sleep(60);
    });
    return *this;
}

UserInput& UserInput::RightUp()
{
    m_steps.push_back([this] {
        SendButton(MOUSEEVENTF_RIGHTUP);
        ::Sleep(60);
    });
    return *this;
}

UserInput& UserInput::Key(WORD vk, bool bDown)
{
    // A modifier is held on the display. When the display tells the program of a focus change (on
    // a busy machine, long after the window came to the front), the keys' state is set to the
    // display's own: a modifier that only the system's queue was told of would be let go in the
    // middle of its chord, and the next key would come alone.
    if (const char* modifier = DisplayModifierName(vk))
        return DisplayKey(modifier, bDown);
    m_steps.push_back([vk, bDown] {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKey(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
        ::SendInput(1, &input, sizeof(INPUT));
        ::Sleep(60);
    });
    return *this;
}

UserInput& UserInput::Type(const std::wstring& text)
{
    m_steps.push_back([text] {
        for (wchar_t ch : text)
        {
            INPUT inputs[2]{};
            for (INPUT& input : inputs)
            {
                input.type = INPUT_KEYBOARD;
                input.ki.wScan = ch;
                input.ki.dwFlags = KEYEVENTF_UNICODE;
            }
            inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
            ::SendInput(2, inputs, sizeof(INPUT));
            ::Sleep(30);
        }
    });
    return *this;
}

namespace
{

// The key code of an xdotool key name the tests use: a modifier, Escape, Tab, F1 to F12, or one
// letter or digit; 0 for any other.
WORD DisplayKeyCode(const char* keyName)
{
    const std::string name = keyName;
    if (name == "ctrl")
        return VK_CONTROL;
    if (name == "shift")
        return VK_SHIFT;
    if (name == "alt")
        return VK_MENU;
    if (name == "Escape")
        return VK_ESCAPE;
    if (name == "Tab")
        return VK_TAB;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1])))
    {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12)
            return static_cast<WORD>(VK_F1 + n - 1);
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    return 0;
}

} // namespace

UserInput& UserInput::DisplayKey(const char* keyName, bool bDown)
{
    std::wstring arguments = bDown ? L"keydown " : L"keyup ";
    for (const char* p = keyName; *p != '\0'; p++)
        arguments += static_cast<wchar_t>(*p);
    const WORD vk = DisplayKeyCode(keyName);
    m_steps.push_back([arguments, vk, bDown] {
        if (vk == 0)
        {
            std::printf("input: no key code is known for the display's %ls; nothing typed\n", arguments.c_str());
            return;
        }
        // A key stays down until the program has read it, seconds on a busy machine: a display
        // that repeats keys would hand it over again and again (one Ctrl+F4 closing every
        // document). The display starts without repeating, but a program may turn it on.
        if (bDown && !RunDisplayTool(L"xset", L"r off"))
            std::printf("input: xset did not run; the display may repeat the held %ls\n", arguments.c_str());
        RunXdotool(arguments);
        // The display hands the key to the program's thread while that thread reads its events:
        // the next step waits until the key's state has arrived.
        if (!PumpUntilState([&] { return ((::GetAsyncKeyState(vk) & 0x8000) != 0) == bDown; }, kStateWaitMs, nullptr))
            std::printf("input: the display's %ls never reached the program\n", arguments.c_str());
    });
    return *this;
}

UserInput& UserInput::Pause(DWORD dwMilliseconds)
{
    m_steps.push_back([dwMilliseconds] { ::Sleep(dwMilliseconds); });
    return *this;
}

UserInput& UserInput::Call(std::function<void()> step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

void UserInput::Start()
{
    m_bDone = false;
    m_thread = std::thread([this] {
        for (auto& step : m_steps)
            step();
        m_bDone = true;
    });
}

void UserInput::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::wstring HostPathOf(const wchar_t* path)
{
    using HostName = char*(CDECL*)(const wchar_t*);
    const auto hostName = reinterpret_cast<HostName>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = hostName != nullptr ? hostName(path) : nullptr;
    if (name == nullptr)
        return {};
    std::wstring wide;
    const int nLength = ::MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
    if (nLength > 1)
    {
        wide.resize(static_cast<size_t>(nLength));
        ::MultiByteToWideChar(CP_UTF8, 0, name, -1, &wide[0], nLength);
        wide.resize(static_cast<size_t>(nLength - 1));
    }
    ::HeapFree(::GetProcessHeap(), 0, name);
    return wide;
}

bool RunDisplayTool(const wchar_t* name, const std::wstring& arguments)
{
    // A program of the host is started outside this system's processes: the handle of its start
    // cannot be waited on, and the next step would race it (a key pressed before the display's
    // repeat is off, two focus moves in either order). A shell runs the tool and leaves its status
    // in a file once it has ended; the file is what is waited for.
    wchar_t folder[MAX_PATH];
    wchar_t statusPath[MAX_PATH];
    if (::GetTempPathW(MAX_PATH, folder) == 0 || ::GetTempFileNameW(folder, L"kdt", 0, statusPath) == 0)
    {
        std::printf("input: no file for the status of %ls\n", name);
        return false;
    }
    const std::wstring hostStatus = HostPathOf(statusPath);
    const std::wstring tool = std::wstring(L"/usr/bin/") + name + (arguments.empty() ? L"" : L" ") + arguments;
    if (hostStatus.empty() || tool.find(L'"') != std::wstring::npos ||
        hostStatus.find_first_of(L"\"'") != std::wstring::npos)
    {
        std::printf("input: %ls cannot be run through the shell\n", tool.c_str());
        ::DeleteFileW(statusPath);
        return false;
    }
    const std::wstring commandLine = L"/bin/sh -c \"" + tool + L"; echo $? > '" + hostStatus + L".part'; mv '" +
                                     hostStatus + L".part' '" + hostStatus + L"'\"";
    if (!StartHostProgram(L"Z:\\bin\\sh", commandLine))
    {
        std::printf("input: %ls did not start\n", tool.c_str());
        ::DeleteFileW(statusPath);
        return false;
    }
    // The empty file is replaced whole by one with the status.
    std::string status;
    const bool bEnded = PumpUntilState(
        [&] {
            status.clear();
            HANDLE hFile =
                ::CreateFileW(statusPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
            if (hFile == INVALID_HANDLE_VALUE)
                return false;
            char text[16];
            DWORD dwRead = 0;
            if (::ReadFile(hFile, text, sizeof(text), &dwRead, nullptr))
                status.assign(text, dwRead);
            ::CloseHandle(hFile);
            return !status.empty();
        },
        kStateWaitMs, nullptr);
    ::DeleteFileW(statusPath);
    if (!bEnded)
    {
        std::printf("input: %ls had not ended after %lu ms\n", tool.c_str(), static_cast<unsigned long>(kStateWaitMs));
        return false;
    }
    if (std::atoi(status.c_str()) != 0)
    {
        std::printf("input: %ls ended with status %d\n", tool.c_str(), std::atoi(status.c_str()));
        return false;
    }
    return true;
}

bool RunXdotool(const std::wstring& arguments)
{
    return RunDisplayTool(L"xdotool", arguments);
}

bool DisplayCaughtUpWith(HWND window)
{
    static int s_mark = 0;
    wchar_t before[256] = {};
    ::GetWindowTextW(window, before, 256);
    const std::wstring mark = L"kest-display-mark-" + std::to_wstring(++s_mark);
    ::SetWindowTextW(window, mark.c_str());
    // This thread's requests leave for the display as it looks for messages.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    const bool seen =
        RunDisplayTool(L"timeout", L"30 /usr/bin/xdotool search --sync --name '^" + mark + L"$' >/dev/null");
    ::SetWindowTextW(window, before);
    return seen;
}

bool SaveScreenArea(const wchar_t* path, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, width, height);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    bool ok = ::BitBlt(hMemory, 0, 0, width, height, hScreen, rect.left, rect.top, SRCCOPY) != FALSE;
    ::SelectObject(hMemory, hOld);

    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    const int stride = ((width * 3) + 3) & ~3;
    std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(height));
    ok = ok && ::GetDIBits(hMemory, hBitmap, 0, static_cast<UINT>(height), bits.data(), &bmi, DIB_RGB_COLORS) != 0;
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
    if (!ok)
        return false;

    BITMAPFILEHEADER bfh{};
    bfh.bfType = 0x4D42;
    bfh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(bits.size());
    FILE* pFile = _wfopen(path, L"wb");
    if (pFile == nullptr)
        return false;
    ok = fwrite(&bfh, sizeof(bfh), 1, pFile) == 1 && fwrite(&bmi.bmiHeader, sizeof(BITMAPINFOHEADER), 1, pFile) == 1 &&
         fwrite(bits.data(), 1, bits.size(), pFile) == bits.size();
    fclose(pFile);
    return ok;
}

COLORREF ScreenPixel(POINT pt)
{
    HDC hScreen = ::GetDC(nullptr);
    COLORREF colour = ::GetPixel(hScreen, pt.x, pt.y);
    ::ReleaseDC(nullptr, hScreen);
    return colour;
}
