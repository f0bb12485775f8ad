// sessionend.exe <program file> [seconds to answer]
// Ends the session for the running copies of one program, as Windows does at a log-off: each of
// their top-level windows is asked WM_QUERYENDSESSION; when all agree, each is told WM_ENDSESSION
// (TRUE), else WM_ENDSESSION (FALSE), and the program keeps running. Both carry ENDSESSION_CLOSEAPP,
// the mark of a program asked to close by another rather than a whole log-off.
// Status: 0 told to end, 1 a window refused or did not answer in time, 2 no window of the program,
// 3 a wrong command line.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace
{

std::wstring FullPath(const wchar_t* path)
{
    const DWORD size = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (size == 0 || size > 32768)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path, size, &full[0], nullptr);
    if (length == 0 || length >= size)
        return path;
    full.resize(length);
    return full;
}

bool SameFile(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

std::wstring ImageOf(DWORD process)
{
    const HANDLE handle = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle)
        return {};
    std::vector<wchar_t> buffer(32768);
    DWORD size = static_cast<DWORD>(buffer.size());
    const bool read = ::QueryFullProcessImageNameW(handle, 0, buffer.data(), &size) != FALSE;
    ::CloseHandle(handle);
    return read && size < buffer.size() ? std::wstring(buffer.data(), size) : std::wstring();
}

struct Search
{
    std::wstring m_program;
    std::vector<HWND> m_windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM lParam)
{
    Search& search = *reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    if (::GetWindowThreadProcessId(window, &process) && process != ::GetCurrentProcessId() &&
        SameFile(ImageOf(process), search.m_program))
        search.m_windows.push_back(window);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fwprintf(stderr, L"usage: sessionend.exe <program file> [seconds to answer]\n");
        return 3;
    }
    unsigned long seconds = 60;
    if (argc == 3)
    {
        wchar_t* end = nullptr;
        seconds = std::wcstoul(argv[2], &end, 10);
        if (!end || *end != 0 || seconds == 0 || seconds > 3600)
        {
            std::fwprintf(stderr, L"sessionend: the time to answer is 1 to 3600 seconds, not \"%ls\"\n", argv[2]);
            return 3;
        }
    }
    Search search;
    search.m_program = FullPath(argv[1]);
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    if (search.m_windows.empty())
    {
        std::fwprintf(stderr, L"sessionend: no window of %ls\n", search.m_program.c_str());
        return 2;
    }
    bool agreed = true;
    for (HWND window : search.m_windows)
    {
        DWORD_PTR answer = 0;
        // A window gone meanwhile has nothing left to keep.
        if (!::IsWindow(window))
            continue;
        if (!::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_NORMAL,
                                   static_cast<UINT>(seconds * 1000), &answer))
        {
            if (::IsWindow(window))
            {
                std::fwprintf(stderr, L"sessionend: a window of %ls did not answer within %lu s\n",
                              search.m_program.c_str(), seconds);
                agreed = false;
                break;
            }
            continue;
        }
        if (answer == FALSE)
        {
            std::fwprintf(stderr, L"sessionend: %ls keeps running (a dialog is open or the user kept a document)\n",
                          search.m_program.c_str());
            agreed = false;
            break;
        }
    }
    for (HWND window : search.m_windows)
        if (::IsWindow(window))
            ::SendMessageTimeoutW(window, WM_ENDSESSION, agreed ? TRUE : FALSE, ENDSESSION_CLOSEAPP, SMTO_NORMAL,
                                  static_cast<UINT>(seconds * 1000), nullptr);
    return agreed ? 0 : 1;
}
