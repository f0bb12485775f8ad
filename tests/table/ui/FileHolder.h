#pragma once
// A second process that holds a file open with the sharing given, as another program that has the
// file open does, until the holder goes (tests/support/holder/HoldFile.cpp).
#include <windows.h>

#include <string>

class FileHolder
{
public:
    // Starts the holding program and waits until it says that it holds the file; Holding() tells
    // whether it did within the limit.
    FileHolder(const std::wstring& path, DWORD sharing)
    {
        static int number = 0;
        const std::wstring name =
            L"kest-hold-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++number);
        m_held = CreateEventW(nullptr, TRUE, FALSE, (name + L"-held").c_str());
        m_release = CreateEventW(nullptr, TRUE, FALSE, (name + L"-release").c_str());
        std::wstring program = L"" KEST_HOLD_FILE_EXE;
        for (wchar_t& c : program)
            if (c == L'/')
                c = L'\\';
        std::wstring command =
            L"\"" + program + L"\" \"" + path + L"\" " + std::to_wstring(sharing) + L" \"" + name + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        if (!m_held || !m_release ||
            !CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return;
        CloseHandle(process.hThread);
        m_process = process.hProcess;
        // Either it holds the file, or it ended without (its exit code says why).
        const HANDLE either[] = {m_held, m_process};
        m_holding = WaitForMultipleObjects(2, either, FALSE, HoldLimit) == WAIT_OBJECT_0;
    }
    // Tells the program to let go and waits until it has ended: the file is free again.
    ~FileHolder()
    {
        if (m_release)
            SetEvent(m_release);
        if (m_process)
        {
            WaitForSingleObject(m_process, HoldLimit);
            CloseHandle(m_process);
        }
        if (m_held)
            CloseHandle(m_held);
        if (m_release)
            CloseHandle(m_release);
    }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool Holding() const { return m_holding; }
    // The program's exit code while it has not ended: STILL_ACTIVE.
    DWORD ExitCode() const
    {
        DWORD code = 0;
        return m_process && GetExitCodeProcess(m_process, &code) ? code : 0;
    }

    // Generous: a 32-bit program under emulation takes long to start.
    static constexpr DWORD HoldLimit = 120000;

private:
    HANDLE m_held = nullptr;
    HANDLE m_release = nullptr;
    HANDLE m_process = nullptr;
    bool m_holding = false;
};
