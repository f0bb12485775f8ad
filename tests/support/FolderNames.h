// The names in a folder, for tests that check what a save left beside its file.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The names in the folder other than "." and ".." and keep (none when keep is empty).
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
