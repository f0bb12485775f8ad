// The job folder's leftovers: what nobody holds open goes or is found, what a writer or reader
// holds open stays, through the real writers and readers that hold them.
#include "ScratchFiles.h"
#include "pagemodel/AtomicFileWriter.h"
#include "pagemodel/JobFolder.h"
#include "pagemodel/Unzipper.h"
#include "pagemodel/Zipper.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{

using Names = std::vector<std::wstring>;

void WriteArchive(const std::wstring& path)
{
    CZipper zipper;
    ASSERT_TRUE(zipper.OpenZip(path.c_str()));
    ASSERT_TRUE(zipper.AddFileToZip(L"Pages.dat", "pages", 5));
    ASSERT_TRUE(zipper.CloseZip());
}

TEST(JobFolderTest, OnlyWhatNobodyHoldsOpenIsRemovedOrFound)
{
    ScratchFolder folder;
    // Left by writes that were killed: a driver's archive and a save's temporary file.
    ASSERT_TRUE(WriteWholeFile(folder.File(L"0000002a.tmp"), Bytes{1, 2, 3}));
    ASSERT_TRUE(WriteWholeFile(folder.File(L"KES1A2B3C4D.tmp"), Bytes{1}));
    // Being written now: a driver's archive and a save in progress.
    CZipper driver;
    ASSERT_TRUE(driver.OpenZip(folder.File(L"0000002b.tmp").c_str()));
    ASSERT_TRUE(driver.AddFileToZip(L"Page0001.bmp", "BM", 2));
    AtomicFileWriter save;
    ASSERT_TRUE(save.Begin(folder.File(L"Shown.kest").c_str()));
    const std::wstring saving = save.GetTemporaryPath().substr(folder.Path().size() + 1);
    // Jobs: one left by a killed copy, one shown by a running copy, one that is a folder.
    WriteArchive(folder.File(L"Left.kest"));
    WriteArchive(folder.File(L"Shown.kest"));
    CUnzipper shown;
    ASSERT_TRUE(shown.Open(folder.File(L"Shown.kest").c_str()));
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"Folder.kest").c_str(), nullptr));

    EXPECT_TRUE(IsFileInUse(folder.File(L"Shown.kest")));
    EXPECT_FALSE(IsFileInUse(folder.File(L"Left.kest")));
    EXPECT_FALSE(IsFileInUse(folder.File(L"Missing.kest")));

    EXPECT_EQ(RemoveUnusedTemporaryFiles(folder.Path()), (Names{L"0000002a.tmp", L"KES1A2B3C4D.tmp"}));
    EXPECT_EQ(FindUnusedWorkFiles(folder.Path()), Names{folder.File(L"Left.kest")});
    EXPECT_TRUE(PathExists(folder.File(L"0000002b.tmp")));
    EXPECT_TRUE(PathExists(folder.File(saving)));

    // Once the writers and the reader are done, nothing holds them.
    ASSERT_TRUE(driver.CloseZip());
    save.Discard();
    ASSERT_TRUE(shown.Close());
    EXPECT_EQ(RemoveUnusedTemporaryFiles(folder.Path() + L"\\"), Names{L"0000002b.tmp"});
    EXPECT_EQ(FindUnusedWorkFiles(folder.Path()), (Names{folder.File(L"Left.kest"), folder.File(L"Shown.kest")}));
    EXPECT_TRUE(RemoveUnusedTemporaryFiles(L"").empty());
    EXPECT_TRUE(FindUnusedWorkFiles(folder.File(L"NoSuchFolder")).empty());
}

TEST(JobFolderTest, HeldAndLaterJobsAreNotFoundAsLeftButStayUsable)
{
    ScratchFolder folder;
    WriteArchive(folder.File(L"Old.kest"));
    WriteArchive(folder.File(L"New.kest"));
    WriteArchive(folder.File(L"Held.kest"));
    // Old was last written an hour before the start that looks; New just now.
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    const uint64_t start = ((static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime) - 600000000ull;
    const uint64_t hourBefore = start - 36000000000ull;
    const FILETIME old = {static_cast<DWORD>(hourBefore), static_cast<DWORD>(hourBefore >> 32)};
    for (const wchar_t* name : {L"Old.kest", L"Held.kest"})
    {
        HANDLE file =
            CreateFileW(folder.File(name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &old));
        CloseHandle(file);
    }

    FileHold hold;
    ASSERT_TRUE(hold.Hold(folder.File(L"Held.kest")));
    EXPECT_TRUE(hold.IsHeld());
    EXPECT_TRUE(IsFileInUse(folder.File(L"Held.kest")));
    EXPECT_EQ(FindUnusedWorkFiles(folder.Path(), start), Names{folder.File(L"Old.kest")});
    EXPECT_EQ(FindUnusedWorkFiles(folder.Path()), (Names{folder.File(L"New.kest"), folder.File(L"Old.kest")}));
    // The holder still reads, and the one that takes the job can delete it.
    CUnzipper reader;
    EXPECT_TRUE(reader.Open(folder.File(L"Held.kest").c_str()));
    EXPECT_TRUE(reader.Close());
    EXPECT_TRUE(DeleteFileW(folder.File(L"Held.kest").c_str()));
    hold.Release();
    EXPECT_FALSE(hold.IsHeld());
    EXPECT_FALSE(PathExists(folder.File(L"Held.kest")));
    EXPECT_FALSE(hold.Hold(folder.File(L"Missing.kest")));
}

} // namespace
