#include "pagemodel/JobFolder.h"

#include <windows.h>

#include <algorithm>

namespace
{

std::wstring Joined(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
        return folder + name;
    return folder + L"\\" + name;
}

// The plain files directly in folder whose names match pattern; the search also matches short
// names, so the extension is checked again on the long name.
struct FoundFile
{
    std::wstring m_name;
    uint64_t m_written = 0;
    bool operator<(const FoundFile& other) const { return m_name < other.m_name; }
};

// The plain files directly in folder whose names match pattern; the search also matches short
// names, so the extension is checked again on the long name.
std::vector<FoundFile> FilesWithExtension(const std::wstring& folder, const wchar_t* extension)
{
    std::vector<FoundFile> files;
    if (folder.empty())
        return files;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Joined(folder, std::wstring(L"*") + extension).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    const size_t extensionLength = wcslen(extension);
    do
    {
        const std::wstring name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || name.size() <= extensionLength ||
            _wcsicmp(name.c_str() + name.size() - extensionLength, extension) != 0)
            continue;
        const uint64_t written =
            (static_cast<uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) | found.ftLastWriteTime.dwLowDateTime;
        files.push_back({name, written});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

bool IsFileInUse(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

std::vector<std::wstring> RemoveUnusedTemporaryFiles(const std::wstring& folder)
{
    std::vector<std::wstring> removed;
    for (const FoundFile& file : FilesWithExtension(folder, L".tmp"))
    {
        const std::wstring& name = file.m_name;
        const std::wstring path = Joined(folder, name);
        // A writer that opened its file with delete sharing would not stop DeleteFile: ask first.
        if (!IsFileInUse(path) && DeleteFileW(path.c_str()))
            removed.push_back(name);
    }
    return removed;
}

std::vector<std::wstring> FindUnusedWorkFiles(const std::wstring& folder, uint64_t leftBefore)
{
    std::vector<std::wstring> paths;
    for (const FoundFile& file : FilesWithExtension(folder, L".kest"))
    {
        if (leftBefore != 0 && file.m_written >= leftBefore)
            continue;
        const std::wstring path = Joined(folder, file.m_name);
        if (!IsFileInUse(path))
            paths.push_back(path);
    }
    return paths;
}

FileHold::~FileHold()
{
    Release();
}

bool FileHold::Hold(const std::wstring& path)
{
    Release();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    m_file = file;
    return true;
}

void FileHold::Release()
{
    if (m_file)
        CloseHandle(m_file);
    m_file = nullptr;
}
