// KEST.exe itself in the test prefix: it installs the printer unattended and reports failures in
// its exit code, a running copy takes the print job of a second one, and the printer goes again.
#include "app/PrintedFileHandoff.h"
#include "app/Spooler.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProgramProcess.h"
#include "tests/table/ui/PageViewFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace program_process;

HANDLE Start(const std::wstring& arguments)
{
    return StartProcess(ProgramPath(), arguments);
}

DWORD RunProgram(const std::wstring& arguments)
{
    return RunProcess(ProgramPath(), arguments);
}

TEST(ProgramTest, InstalledProgramTakesTheJobOfASecondCopy)
{
    const std::wstring savedTemp = ProductValue(L"Temp"), savedPath = ProductValue(L"Path");
    if (HasKestPrinter())
        RunProgram(L"/NoUI /UninstallPrinter");

    ASSERT_EQ(RunProgram(L"/NoUI /InstallPrinter"), 0u);
    EXPECT_TRUE(HasKestPrinter());
    EXPECT_EQ(ProductValue(L"Path"), ProgramPath());
    const std::wstring jobs = ProductValue(L"Temp");
    ASSERT_FALSE(jobs.empty());
    // A second install finds the port and says so to an unattended caller.
    EXPECT_EQ(static_cast<int32_t>(RunProgram(L"/NoUI /InstallPrinter")), -1002);

    HANDLE running = Start(L"");
    ASSERT_NE(running, nullptr);
    HWND main = WaitForMainWindow(120000);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ChildWindowCount(main), 0);

    const std::wstring job = jobs + L"\\KestProgramTest.kest";
    ASSERT_TRUE(CopyFileW((std::wstring(L"" KEST_SOURCE_DIR) + L"/samples/table.kest").c_str(), job.c_str(), FALSE));
    EXPECT_EQ(RunProgram(L"-printed=\"KestProgramTest.kest\""), 0u);
    EXPECT_TRUE(WaitFor([&] { return ChildWindowCount(main) == 1; })) << "the handed job's window";
    EXPECT_EQ(ChildWindowCount(main), 1);

    // The running copy as the user sees it after the hand-off, once the start-up picture is gone.
    AwaitState([] { return !FindWindowW(nullptr, L"Kest Loading..."); }, "the start-up picture gone");
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);
    CreateDirectoryW(L"screenshots", nullptr);
    Screenshot shot(main);
    EXPECT_TRUE(shot.Save("screenshots/program-after-handoff.bmp"));

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(FinishProcess(running), 0u);
    CloseHandle(running);
    DeleteFileW(job.c_str());

    const int32_t removed = static_cast<int32_t>(RunProgram(L"/NoUI /UninstallPrinter"));
    // Wine refuses to delete a driver with any flag: the removal ends there, printers gone.
    EXPECT_TRUE(removed == 0 || removed == -1501) << removed;
    EXPECT_FALSE(HasKestPrinter());
    EXPECT_EQ(ProductValue(L"Path"), L"");

    // Other suites of the prefix find the values as they left them.
    if (!savedTemp.empty())
    {
        SetProductValue(L"Temp", savedTemp);
        SetProductValue(L"Path", savedPath);
    }
}

} // namespace
