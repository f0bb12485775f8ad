#pragma once
// Another program beside the one under test: wine's notepad, a process of its own, whose window a
// test places over or beside the program's windows; closed again at the end.
#include "tests/framework/input/UserInput.h"
#include "tests/support/StateWait.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>

class AnotherProgram
{
public:
    AnotherProgram()
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        wchar_t commandLine[] = L"notepad.exe";
        if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
            return;
        (void)WaitForState(
            [this] {
                m_window = nullptr;
                EnumWindows(&AnotherProgram::FindWindowOfProcess, reinterpret_cast<LPARAM>(this));
                return m_window != nullptr;
            },
            kStateWaitMs, "notepad's window", nullptr);
        // Its start over: where its first start lays its window (over the main window, in a fresh
        // prefix) it lays it before it waits for the user, and it moves only when told after that.
        if (m_window && WaitForInputIdle(m_process.hProcess, kStateWaitMs) != 0)
            m_window = nullptr;
    }
    ~AnotherProgram()
    {
        if (m_window && IsWindow(m_window))
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        if (m_process.hProcess)
        {
            if (WaitForSingleObject(m_process.hProcess, kStateWaitMs) == WAIT_TIMEOUT)
                TerminateProcess(m_process.hProcess, 1);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }
    AnotherProgram(const AnotherProgram&) = delete;
    AnotherProgram& operator=(const AnotherProgram&) = delete;

    HWND Window() const { return m_window; }

    // Placed as asked, without the activation, and shown so on the display: the system hands the
    // request to the window's own thread and returns once it was carried out there.
    testing::AssertionResult Place(HWND after, const RECT& rect, UINT flags = 0) const
    {
        if (!SetWindowPos(m_window, after, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                          flags | SWP_NOACTIVATE))
            return testing::AssertionFailure() << "notepad's window not placed";
        RECT now = {};
        if (!GetWindowRect(m_window, &now) || !EqualRect(&now, &rect))
            return testing::AssertionFailure() << "notepad's window not where it was placed";
        if (!DisplayCaughtUpWith(m_window))
            return testing::AssertionFailure() << "the display did not catch up with notepad";
        return testing::AssertionSuccess();
    }

private:
    static BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM param)
    {
        auto* self = reinterpret_cast<AnotherProgram*>(param);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t className[32] = {};
        GetClassNameW(window, className, 32);
        if (process != self->m_process.dwProcessId || !IsWindowVisible(window) || wcscmp(className, L"Notepad") != 0)
            return TRUE;
        self->m_window = window;
        return FALSE;
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_window = nullptr;
};
