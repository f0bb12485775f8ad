#include "table/SetAsideFile.h"

#include "table/ConversionMessages.h"

#include <windows.h>

SetAsideFile::SetAsideFile(const std::wstring& path) : m_path(path)
{
    // A folder is no file to replace: moved, it would stay behind under the temporary name.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"." : path.substr(0, slash);
    wchar_t temporary[MAX_PATH] = {};
    // The name is only made, and only read, when the system could make it.
    if (!GetTempFileNameW(folder.c_str(), L"KEST", 0, temporary))
        return;
    if (MoveFileExW(path.c_str(), temporary, MOVEFILE_REPLACE_EXISTING))
        m_setAside = temporary;
    else
        DeleteFileW(temporary);
}

bool SetAsideFile::Restore()
{
    if (m_setAside.empty())
        return true;
    if (!MoveFileExW(m_setAside.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return false;
    m_setAside.clear();
    return true;
}

bool SetAsideFile::Discard()
{
    if (m_setAside.empty())
        return true;
    if (!DeleteFileW(m_setAside.c_str()))
        return false;
    m_setAside.clear();
    return true;
}

std::wstring ReplaceRefusal(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::wstring();
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return FormatMessageText(ConversionMessages::TargetIsFolder, {path});
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return FormatMessageText(ConversionMessages::TargetReadOnly, {path});
    // The access a replacement needs, sharing everything: only another holder's sharing refuses
    // it. Opening an existing file changes neither its bytes nor its times.
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
    {
        CloseHandle(file);
        return std::wstring();
    }
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return FormatMessageText(ConversionMessages::TargetInUse, {path});
    return std::wstring();
}
