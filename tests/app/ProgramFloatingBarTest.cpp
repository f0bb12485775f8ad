// KEST.exe started again after the user made a toolbar of their own and left it floating: the bar
// shows above the main window once the program has started, and still after a work file opens
// from the recent list. Read from the screen, as the user sees it.
#include "app/PrintedFileHandoff.h"
#include "tests/app/DialogUser.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/MemoryDC.h"
#include "uitoolkit/bars/KTToolBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace program_process;

constexpr const wchar_t* BarName = L"My Tools";

struct TopSearch
{
    DWORD process;
    std::wstring text;
    HWND found;
};

BOOL CALLBACK FindTopWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<TopSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) && TextOf(window) == search->text)
    {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible top-level window of the process with that text, or null.
HWND TopWindow(DWORD process, const wchar_t* text)
{
    TopSearch search = {process, text, nullptr};
    EnumWindows(FindTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int DocumentCount(HWND main)
{
    HWND client = FindWindowExW(main, nullptr, L"MDIClient", nullptr);
    int count = 0;
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

// The user's earlier session, run by the program's own code in this process with the profile
// KEST.exe reads: a toolbar made with the Toolbars page's New button and left floating where it
// appeared, a work file opened and closed (so that it is in the recent list), then the main window
// closed, which saves the bars, and the exit chain.
void SaveASessionWithAFloatingUserBar(const std::wstring& workFile)
{
    const std::wstring savedProfile = theApp.m_pszProfileName ? theApp.m_pszProfileName : L"";
    theApp.ResetStart();
    NamedPrinters printers;
    printers.m_default = L"Office Laser";
    theApp.m_printers = &printers;
    ASSERT_TRUE(theApp.InitInstance());
    auto* main = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    ASSERT_NE(main, nullptr);
    auto* bar =
        reinterpret_cast<CKTToolBar*>(main->SendMessage(KT_WM_CREATETOOLBAR, 0, reinterpret_cast<LPARAM>(BarName)));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsFloating());
    ASSERT_TRUE(theApp.OpenDocument(workFile, true));
    PumpFor(200);
    if (CMDIChildWnd* document = main->MDIGetActive())
        document->SendMessage(WM_CLOSE);
    PumpFor(100);
    EXPECT_EQ(DocumentCount(main->m_hWnd), 0);
    // No question about the default printer on the way out.
    theApp.m_defaultPrinter.Restore(printers);
    main->SendMessage(WM_CLOSE);
    PumpFor(50);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    theApp.m_pMainWnd = nullptr;
    theApp.ExitInstance();
    ProfileNames::Set(theApp, nullptr, savedProfile.c_str());
    theApp.ResetStart();
}

// Whether the bar is on top where it lies on the screen: its pixels there are the ones it shows
// with the main window moved out of its way. Moved back afterwards; a picture of both is kept.
void ExpectBarAboveMainWindow(HWND bar, HWND main, const char* moment, const wchar_t* picture)
{
    RECT area = {}, window = {};
    GetWindowRect(bar, &area);
    GetWindowRect(main, &window);
    ASSERT_TRUE(IntersectRect(&window, &window, &area)) << moment << ": the bar does not lie over the main window";
    // The pointer away from the bar, whose buttons it would light.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    Sleep(500);
    const std::vector<COLORREF> shown = ReadScreenPixels(area);
    GetWindowRect(main, &window);
    RECT both = {};
    UnionRect(&both, &window, &area);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea((std::wstring(L"screenshots/") + picture).c_str(), both));

    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(main, nullptr, area.right + 40, window.top, 0, 0, flags);
    Sleep(700);
    const std::vector<COLORREF> alone = ReadScreenPixels(area);
    SetWindowPos(main, nullptr, window.left, window.top, 0, 0, flags);
    Sleep(500);
    ASSERT_EQ(shown.size(), alone.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differing += shown[i] != alone[i] ? 1 : 0;
    EXPECT_LT(differing, shown.size() / 20)
        << moment << ": " << differing << " of " << shown.size() << " pixels of the bar show something else";
}

} // namespace

TEST(ProgramFloatingBarTest, AUserToolbarLeftFloatingShowsAboveTheMainWindowAtStartAndAfterARecentFileOpens)
{
    ClearedProgramState state;
    ASSERT_TRUE(state.Cleared());
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring workFile = std::wstring(folder) + L"kest-floating-bar.kest";
    ASSERT_TRUE(CopyFileW(SampleTablePath().c_str(), workFile.c_str(), FALSE));
    SaveASessionWithAFloatingUserBar(workFile);

    DWORD id = 0;
    HANDLE process = StartProcess(ProgramPath(), L"", &id);
    ASSERT_NE(process, nullptr);
    HWND main = WaitForMainWindow(120000);
    HWND bar = nullptr;
    // Started: the main window and the bar shown, the start-up picture gone by its timer.
    EXPECT_TRUE(WaitFor(
        [&] {
            bar = TopWindow(id, BarName);
            return main && bar && !TopWindow(id, L"Kest Loading...");
        },
        60000));
    if (main && bar)
    {
        ExpectBarAboveMainWindow(bar, main, "at start", L"program-floating-user-bar-at-start.bmp");

        // File, then the first recent file, with the keys.
        UserInput keys;
        keys.DisplayKey("alt", true).DisplayKey("f", true).DisplayKey("f", false).DisplayKey("alt", false).Pause(500);
        keys.DisplayKey("1", true).DisplayKey("1", false);
        keys.Start();
        keys.Wait();
        EXPECT_TRUE(WaitFor([&] { return DocumentCount(main) == 1; }, 30000));
        Sleep(1000);
        ExpectBarAboveMainWindow(bar, main, "after a recent file opened",
                                 L"program-floating-user-bar-after-recent-file.bmp");
    }

    if (main && IsWindow(main))
        PostMessageW(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, 30000) == WAIT_TIMEOUT)
    {
        ADD_FAILURE() << "KEST.exe did not close";
        TerminateProcess(process, 1);
    }
    CloseHandle(process);
    DeleteFileW(workFile.c_str());
}
