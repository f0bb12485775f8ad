// Another program that has a file open: kest_hold_file <file> <sharing> <event name>. It opens the
// file for reading and writing with the sharing given (FILE_SHARE_* flags, decimal), sets the
// event "<event name>-held" and keeps the file open until the event "<event name>-release" is set.
// Exit code 0 after it held the file, 2 for wrong arguments, 3 when the file did not open, 4 when
// the events could not be had.
#include <windows.h>

#include <cwchar>
#include <string>

int main()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 4)
        return 2;
    const std::wstring path = arguments[1];
    const DWORD sharing = static_cast<DWORD>(std::wcstoul(arguments[2], nullptr, 10));
    const std::wstring name = arguments[3];
    LocalFree(arguments);

    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, (name + L"-held").c_str());
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, (name + L"-release").c_str());
    int code = 4;
    // The test's own limit ends it long before; this one only keeps a lost holder from staying.
    if (held && release && SetEvent(held) && WaitForSingleObject(release, 600000) == WAIT_OBJECT_0)
        code = 0;
    if (held)
        CloseHandle(held);
    if (release)
        CloseHandle(release);
    CloseHandle(file);
    return code;
}
