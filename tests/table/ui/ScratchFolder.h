// A folder of its own for a test that writes files the program may refuse to replace: a fresh name
// each time, so that what a failed run left cannot decide a later one, and emptied at its end, the
// read-only copies a failure may leave included.
#pragma once

#include "hosts/officestubs/StubClient.h"
#include "tests/support/FolderNames.h"

#include <windows.h>

#include <string>
#include <vector>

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
