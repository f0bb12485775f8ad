#pragma once
// Starts a program of the display's host (an executable of the host system, such as
// Z:\usr\bin\xdotool). The system starts it outside its own processes: there is no process handle
// to wait on, and the rest of what the start hands back is not filled in. Its thread "handle" can
// then be the number of a handle this program owns, and closing it closed that handle (a toolbar's
// drop target registration went that way, so the next drag over the bar found no target). Only
// the handles of a real process are closed; a caller waits for what the program leaves behind.

#include <windows.h>

#include <string>

// Whether the program started.
inline bool StartHostProgram(const wchar_t* path, std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(path, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (process.hProcess != nullptr)
    {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    return true;
}
