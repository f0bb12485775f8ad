#pragma once
// What a print-job folder holds besides the jobs being shown: work files of copies that were
// killed, and temporary archives of writes that were killed. A file some process still has open
// is in use and never touched: the driver writes its archive and the program reads a shown job
// through open handles, and a write in progress holds its temporary file the same way.
//
// Thread: any. Failures: a file that cannot be examined or removed is passed over.

#include <cstdint>
#include <string>
#include <vector>

// True when another handle has the file open (an exclusive open is refused for sharing).
bool IsFileInUse(const std::wstring& path);

// Removes every temporary archive ("*.tmp") directly in folder that nobody has open; the names
// of those removed.
std::vector<std::wstring> RemoveUnusedTemporaryFiles(const std::wstring& folder);

// The work files ("*.kest") directly in folder that nobody has open and that were last written
// before leftBefore (a file time; 0: whenever), as full paths in name order.
std::vector<std::wstring> FindUnusedWorkFiles(const std::wstring& folder, uint64_t leftBefore = 0);

// Keeps a file open for reading, sharing everything, so that it counts as in use for the others
// (IsFileInUse) while its owner reads, renames or deletes it as before.
class FileHold
{
public:
    FileHold() = default;
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // Holds path instead of what was held; false when it cannot be opened.
    bool Hold(const std::wstring& path);
    void Release();
    bool IsHeld() const { return m_file != nullptr; }

private:
    void* m_file = nullptr;
};
