// A folder of its own for a test that writes files the program may refuse to replace: a fresh name
// each time, so that what a failed run left cannot decide a later one, and emptied at its end, the
// read-only copies a failure may leave included.
#pragma once

#include "hosts/officestubs/StubClient.h"

#include <windows.h>

#include <string>
#include <vector>

// The names in the folder other than keep.
inline std::vector<std::wstring> OthersBeside(const std::wstring& folder, const std::wstring& keep)
{
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return found;
    do
    {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L".." && name != keep)
            found.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return found;
}

class ScratchFolder
{
public:
    ScratchFolder() : m_path(officestubs::TempPath(L"kxf"))
    {
        DeleteFileW(m_path.c_str());
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~ScratchFolder()
    {
        for (const std::wstring& name : OthersBeside(m_path, L""))
        {
            SetFileAttributesW(File(name.c_str()).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(File(name.c_str()).c_str());
        }
        RemoveDirectoryW(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::wstring File(const wchar_t* name) const { return m_path + L"\\" + name; }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};
