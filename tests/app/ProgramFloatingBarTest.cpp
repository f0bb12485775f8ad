// KEST.exe started again after the user made a toolbar of their own and left it floating: the bar
// shows above the main window once the program has started, and still after a work file opens
// from the recent list. Read from the screen, as the user sees it.
#include "app/AppRes.h"
#include "app/PrintedFileHandoff.h"
#include "tests/app/AnotherProgram.h"
#include "tests/app/DialogUser.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/MemoryDC.h"
#include "uitoolkit/bars/KTFrameImpl.h"
#include "uitoolkit/bars/KTToolBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace program_process;

constexpr const wchar_t* BarName = L"My Tools";
// Soon after an action: while the frame's second look again after its restack is still to come.
constexpr int kOwnedWindowsLooksSoon = CKTFrameSupport::kOwnedWindowsLooksAgain - 1;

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

// The visible top-level windows the system counts in front of the main window, from the front,
// each with its class, text, whether it is topmost and whether another process owns it: when the
// screen shows the main window over the bar, this tells whether the system's order or only the
// display's is wrong, and what lay in front.
std::string WindowsInFrontOf(HWND main)
{
    DWORD program = 0;
    GetWindowThreadProcessId(main, &program);
    std::string order;
    for (HWND window = GetTopWindow(nullptr); window && window != main; window = GetWindow(window, GW_HWNDNEXT))
    {
        if (!IsWindowVisible(window))
            continue;
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        order += " [";
        for (wchar_t c : std::wstring(className) + L" \"" + TextOf(window) + L"\"")
            order += c < 128 ? static_cast<char>(c) : '?';
        if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST)
            order += ", topmost";
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != program)
            order += process == GetCurrentProcessId() ? ", this test's" : ", another process's";
        order += "]";
    }
    return order.empty() ? " none" : order;
}

// The user's earlier session, run by the program's own code in this process with the profile
// KEST.exe reads: a toolbar made with the Toolbars page's New button and left floating where it
// appeared, a work file opened and closed (so that it is in the recent list), then the main window
// closed, which saves the bars, and the exit chain.
void SaveASessionWithAFloatingUserBar(const std::wstring& workFile, int closedAs = SW_SHOWNORMAL)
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
    ASSERT_TRUE(WaitForState([&] { return DocumentCount(main->m_hWnd) == 1; }, kStateWaitMs, "the work file's window"));
    if (CMDIChildWnd* document = main->MDIGetActive())
        document->SendMessage(WM_CLOSE);
    EXPECT_TRUE(WaitForState([&] { return DocumentCount(main->m_hWnd) == 0; }, kStateWaitMs, "the work file closed"));
    // No question about the default printer on the way out.
    theApp.RestoreDefaultPrinter();
    // The main window as the user left it: maximised, minimised or as it was.
    if (closedAs != SW_SHOWNORMAL)
    {
        main->ShowWindow(closedAs);
        EXPECT_TRUE(WaitForState([&] { return closedAs == SW_MAXIMIZE ? main->IsZoomed() : main->IsIconic(); },
                                 kStateWaitMs, "the main window maximised or minimised before it closes"));
    }
    main->SendMessage(WM_CLOSE);
    EXPECT_TRUE(WaitForState([] { return theApp.m_pMainWnd == nullptr; }, kStateWaitMs, "the main window closed"));
    theApp.m_pMainWnd = nullptr;
    theApp.ExitInstance();
    ProfileNames::Set(theApp, nullptr, savedProfile.c_str());
    theApp.ResetStart();
}

// Whether the area shows a painted bar that has settled: two reads of it a moment apart agree and
// show more than one colour. Until the program has painted the bar, its place keeps the main
// window's even background there, on which two reads would agree as well.
bool WaitForPaintedArea(const RECT& area, std::vector<COLORREF>& pixels, DWORD milliseconds = 10000)
{
    std::vector<COLORREF> last = ReadScreenPixels(area);
    return WaitFor(
        [&] {
            pixels = ReadScreenPixels(area);
            const bool same = pixels == last;
            last = pixels;
            return same &&
                   std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<COLORREF>()) != pixels.end();
        },
        milliseconds);
}

// Whether the bar is on top where it lies on the screen: its pixels there become the ones it shows
// with the main window moved out of its way (the frame puts its bars back on top soon, not at once).
// Each step waits for the screen to show it, with a limit only a fault reaches; a picture is kept.
void ExpectBarAboveMainWindow(HANDLE process, HWND bar, HWND main, const char* moment, const wchar_t* picture)
{
    RECT area = {}, window = {};
    GetWindowRect(bar, &area);
    GetWindowRect(main, &window);
    ASSERT_TRUE(IntersectRect(&window, &window, &area)) << moment << ": the bar does not lie over the main window";
    // The pointer away from the bar, whose buttons it would light.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    GetWindowRect(main, &window);
    const auto paintedBarAlone = [&area](std::vector<COLORREF>& pixels) { return WaitForPaintedArea(area, pixels); };
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    const auto moveMainTo = [&](int left) {
        SetWindowPos(main, nullptr, left, window.top, 0, 0, flags);
        return WaitFor([&] {
            RECT moved = {};
            return GetWindowRect(main, &moved) && moved.left == left;
        });
    };
    // The bar alone, settled: its pictures with the main window moved aside twice in a row agree.
    // At start the program may still give the bar its final look, and a bar that lay under the
    // main window shows only once the program has painted what the move uncovered.
    std::vector<COLORREF> alone;
    bool painted = true;
    CreateDirectoryW(L"screenshots", nullptr);
    const bool settled = WaitFor(
        [&] {
            std::vector<COLORREF> again;
            painted = moveMainTo(area.right + 40) && WaitForInputIdle(process, 60000) == 0 && paintedBarAlone(again);
            SaveScreenArea((std::wstring(L"screenshots/alone-") + picture).c_str(), area);
            const bool same = painted && again == alone;
            alone = again;
            return moveMainTo(window.left) && same;
        },
        120000);
    ASSERT_TRUE(painted) << moment << ": the bar, with the main window moved aside, never showed painted";
    ASSERT_TRUE(settled) << moment << ": the bar, with the main window moved aside, never showed the same twice";
    size_t differing = 0;
    const bool onTop = WaitFor([&] {
        const std::vector<COLORREF> shown = ReadScreenPixels(area);
        if (shown.size() != alone.size())
            return false;
        differing = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            differing += shown[i] != alone[i] ? 1 : 0;
        return differing < shown.size() / 20;
    });
    RECT both = {};
    UnionRect(&both, &window, &area);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea((std::wstring(L"screenshots/") + picture).c_str(), both));
    EXPECT_TRUE(onTop) << moment << ": waited in vain for the bar to show above the main window; " << differing
                       << " of " << alone.size()
                       << " pixels of the bar show something else; in front of the main window:"
                       << WindowsInFrontOf(main);
}

// KEST.exe started with the saved session: the bar above the main window at start and after a
// recent file opened from the File menu with the keys; the program closed again.
void StartAndOpenTheRecentFile(const std::wstring& pictureSuffix)
{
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
        ExpectBarAboveMainWindow(process, bar, main, "at start",
                                 (L"program-floating-user-bar-at-start" + pictureSuffix + L".bmp").c_str());

        // File, then the first recent file, with the keys.
        UserInput keys;
        keys.DisplayKey("alt", true).DisplayKey("f", true).DisplayKey("f", false).DisplayKey("alt", false).Pause(500);
        keys.DisplayKey("1", true).DisplayKey("1", false);
        keys.Start();
        keys.Wait();
        EXPECT_TRUE(WaitFor([&] { return DocumentCount(main) == 1; }, 30000));
        ExpectBarAboveMainWindow(process, bar, main, "after a recent file opened",
                                 (L"program-floating-user-bar-after-recent-file" + pictureSuffix + L".bmp").c_str());
    }

    if (main && IsWindow(main))
        PostMessageW(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, 30000) == WAIT_TIMEOUT)
    {
        ADD_FAILURE() << "KEST.exe did not close";
        TerminateProcess(process, 1);
    }
    CloseHandle(process);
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

    {
        SCOPED_TRACE("alone on the screen");
        StartAndOpenTheRecentFile(L"");
    }
    DeleteFileW(workFile.c_str());
}

namespace
{

// The window of the process's tree below root with that control id, or null.
HWND ChildWithId(HWND root, int id)
{
    struct Search
    {
        int id;
        HWND found;
    } search = {id, nullptr};
    struct Visit
    {
        static BOOL CALLBACK Child(HWND window, LPARAM param)
        {
            auto* s = reinterpret_cast<Search*>(param);
            if (GetDlgCtrlID(window) != s->id || !IsWindowVisible(window))
                return TRUE;
            s->found = window;
            return FALSE;
        }
    };
    EnumChildWindows(root, &Visit::Child, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The visible top-level windows of the process.
std::vector<HWND> TopWindows(DWORD process)
{
    struct Search
    {
        DWORD process;
        std::vector<HWND> found;
    } search = {process, {}};
    struct Visit
    {
        static BOOL CALLBACK Top(HWND window, LPARAM param)
        {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->process && IsWindowVisible(window))
                s->found.push_back(window);
            return TRUE;
        }
    };
    EnumWindows(&Visit::Top, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A popup of the process shown besides the windows that were there before, or null.
HWND NewTopWindow(DWORD process, const std::vector<HWND>& before)
{
    for (HWND window : TopWindows(process))
        if (std::find(before.begin(), before.end(), window) == before.end())
            return window;
    return nullptr;
}

RECT RectOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

POINT Centre(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The pointer away from the bar, whose buttons it would light, and from the main window's parts.
void PointerAway()
{
    RunXdotool(L"mousemove --sync " + std::to_wstring(GetSystemMetrics(SM_CXSCREEN) - 2) + L" " +
               std::to_wstring(GetSystemMetrics(SM_CYSCREEN) - 2));
}

// The thread held still while the object lives (none of its messages or timers run), when it
// could be held.
class HeldThread
{
public:
    HeldThread(const HeldThread&) = delete;
    HeldThread& operator=(const HeldThread&) = delete;
    explicit HeldThread(DWORD id) : m_thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, id))
    {
        m_held = m_thread != nullptr && SuspendThread(m_thread) != static_cast<DWORD>(-1);
    }
    ~HeldThread()
    {
        if (m_held)
            ResumeThread(m_thread);
        if (m_thread)
            CloseHandle(m_thread);
    }
    bool Held() const { return m_held; }

private:
    HANDLE m_thread;
    bool m_held = false;
};

// The program started with a user's toolbar left floating over its main window, and what the bar
// shows on the screen when it lies above the main window.
class FloatingBarOverMainWindow
{
public:
    FloatingBarOverMainWindow(const FloatingBarOverMainWindow&) = delete;
    FloatingBarOverMainWindow& operator=(const FloatingBarOverMainWindow&) = delete;
    FloatingBarOverMainWindow() = default;
    ~FloatingBarOverMainWindow()
    {
        if (!m_process)
            return;
        if (m_main && IsWindow(m_main))
            PostMessageW(m_main, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(m_process, 30000) == WAIT_TIMEOUT)
        {
            ADD_FAILURE() << "KEST.exe did not close";
            TerminateProcess(m_process, 1);
        }
        CloseHandle(m_process);
    }

    // Starts the program (asked by its start for the show command, unless -1; a minimised start
    // then restored, as the user restores it) and lays the bar over the main window's document
    // area, away from the places the user clicks; then learns the bar's pixels by moving the main
    // window out of the way.
    void Start(int show = -1)
    {
        m_process = StartProcess(ProgramPath(), L"", &m_id, show);
        ASSERT_NE(m_process, nullptr);
        m_main = WaitForMainWindow(120000);
        ASSERT_NE(m_main, nullptr) << "the main window did not show";
        if (show == SW_SHOWMINNOACTIVE)
        {
            ASSERT_TRUE(WaitFor([&] { return IsIconic(m_main) && !TopWindow(m_id, L"Kest Loading..."); }, 60000))
                << "the main window did not show minimised, or the start-up picture did not go";
            // What the system's restore (a click on the window's button in a task bar, or the
            // manager's own restore) hands the window.
            PostMessageW(m_main, WM_SYSCOMMAND, SC_RESTORE, 0);
            ASSERT_TRUE(WaitFor([&] { return !IsIconic(m_main) && IsWindowVisible(m_main); }))
                << "the main window was not restored";
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                m_bar = TopWindow(m_id, BarName);
                return m_bar && !TopWindow(m_id, L"Kest Loading...");
            },
            60000))
            << "the floating bar \"My Tools\" did not show, or the start-up picture did not go";

        HWND client = FindWindowExW(m_main, nullptr, L"MDIClient", nullptr);
        ASSERT_NE(client, nullptr);
        const RECT documents = RectOf(client);
        const RECT bar = RectOf(m_bar);
        const int width = bar.right - bar.left, height = bar.bottom - bar.top;
        ASSERT_TRUE(documents.right - documents.left > width + 200 && documents.bottom - documents.top > height + 120)
            << "the document area has no room for the bar beside the places clicked";
        SetWindowPos(m_bar, nullptr, documents.right - width - 40, documents.bottom - height - 40, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(WaitFor(
            [&] {
                const RECT now = RectOf(m_bar);
                return now.left == documents.right - width - 40 && now.top == documents.bottom - height - 40;
            },
            10000))
            << "the bar did not move over the document area";
        m_area = RectOf(m_bar);
        PointerAway();
        ASSERT_EQ(WaitForInputIdle(m_process, 60000), 0u) << "the program did not settle after its start";
        LearnTheBar();
    }

    // Whether the bar's area shows the bar, read again and again over a second: a bar that shows
    // for a moment and then goes behind does not count. Waited for with a generous limit.
    // With a part of the bar covered by another program's window, that part shows the other
    // window's empty white page and the rest of the bar shows the bar.
    bool BarStaysAbove(DWORD milliseconds = 20000, const RECT& covered = {}) const
    {
        const DWORD start = GetTickCount();
        DWORD since = 0;
        bool showing = false;
        while (GetTickCount() - start < milliseconds)
        {
            const bool now = ShowsTheBarBeside(covered);
            if (now && !showing)
                since = GetTickCount();
            showing = now;
            if (showing && GetTickCount() - since >= 1000)
                return true;
            Sleep(50);
        }
        return false;
    }

    // How many of the frame's restack and its looks again after it are still to come, as the
    // frame tells other processes; 0 once its last look has run.
    int LooksToCome() const
    {
        return static_cast<int>(
            reinterpret_cast<INT_PTR>(GetPropW(m_main, CKTFrameSupport::kOwnedWindowsLooksProperty)));
    }
    // The system's last input time: it moves once the program has taken input from the display
    // into its queue.
    static DWORD LastInputTime()
    {
        LASTINPUTINFO info = {sizeof(info), 0};
        GetLastInputInfo(&info);
        return info.dwTime;
    }
    // The program has run what it owes the input in its queue: a paint asked of its status bar has
    // run (a paint comes only once no input waits in the queue), the restack the input queued has
    // run, and a paint asked after the display carried that restack out has run too (the program
    // has repainted what the restack uncovered); again while more input arrived meanwhile.
    // `sawLooks` tells whether a restack or a look was seen still to come meanwhile.
    bool CaughtUp(bool& sawLooks) const
    {
        HWND status = ChildWithId(m_main, 59393);
        if (status == nullptr)
            return false;
        const auto painted = [&] {
            InvalidateRect(status, nullptr, FALSE);
            return WaitFor([&] {
                sawLooks = sawLooks || LooksToCome() > 0;
                RECT update = {};
                return !GetUpdateRect(status, &update, FALSE);
            });
        };
        const auto restacked = [&] {
            return WaitFor([&] {
                const int toCome = LooksToCome();
                sawLooks = sawLooks || toCome > 0;
                return toCome <= CKTFrameSupport::kOwnedWindowsLooksAgain;
            });
        };
        const RECT corner = {0, 0, 1, 1};
        for (DWORD input = LastInputTime();; input = LastInputTime())
        {
            if (!painted() || !restacked())
                return false;
            // Read back: the display has carried out what the program asked of it so far.
            ReadScreenPixels(corner);
            if (!painted())
                return false;
            if (LastInputTime() == input)
                return true;
        }
    }
    // The program done with its restack and looks after what came before: the moment to act, and
    // the moment to judge again after an action.
    bool LooksOver() const
    {
        bool sawLooks = false;
        return WaitFor([&] { return LooksToCome() == 0; }) && CaughtUp(sawLooks);
    }

    enum class Soon
    {
        Shows,
        Hidden,
        // The input never reached the program, it did not run what it owed it, or it could not be
        // held still.
        Unsettled,
        // The program's second look again came before the program had run what it owed the input.
        TooLate,
    };
    // What the bar's area shows soon after the input given since `inputBefore` (unless the
    // input went to the window manager alone): once the program has run what it owed the input, held still (no later
    // look of its own can put the bar back meanwhile) while the display finishes what was asked of it, as a window
    // manager's restack.
    Soon BarSoonAfter(const DWORD* inputBefore, const RECT& covered, const std::wstring& picture) const
    {
        bool sawLooks = false;
        if ((inputBefore != nullptr && !WaitFor([&] { return LastInputTime() != *inputBefore; })) ||
            !CaughtUp(sawLooks))
            return Soon::Unsettled;
        HeldThread held(GetWindowThreadProcessId(m_main, nullptr));
        if (!held.Held())
            return Soon::Unsettled;
        if (sawLooks && LooksToCome() < kOwnedWindowsLooksSoon)
            return Soon::TooLate;
        const bool shows = WaitFor([&] { return ShowsTheBarBeside(covered); }, 10000);
        Picture(picture);
        return shows ? Soon::Shows : Soon::Hidden;
    }

    // Whether the covered part of the bar's area shows anything but the bar, read again and again
    // over a second, with a generous limit.
    bool BarStaysOutOf(const RECT& covered) const
    {
        RECT common = {};
        IntersectRect(&common, &covered, &m_area);
        std::vector<COLORREF> bar;
        const int width = m_area.right - m_area.left;
        for (int y = common.top; y < common.bottom; ++y)
            for (int x = common.left; x < common.right; ++x)
                bar.push_back(m_barPixels[static_cast<size_t>(y - m_area.top) * width + (x - m_area.left)]);
        const DWORD start = GetTickCount();
        DWORD since = GetTickCount();
        while (GetTickCount() - start < 20000)
        {
            if (DifferingPerMille(ReadScreenPixels(common), bar) < 500)
                since = GetTickCount();
            else if (GetTickCount() - since >= 1000)
                return true;
            Sleep(50);
        }
        return false;
    }

    bool ShowsTheBarBeside(const RECT& covered) const
    {
        const std::vector<COLORREF> shown = ReadScreenPixels(m_area);
        if (IsRectEmpty(&covered))
            return DifferingPerMille(shown, m_barPixels) < 50;
        if (shown.size() != m_barPixels.size())
            return false;
        std::vector<COLORREF> barRest, shownRest;
        size_t coveredCount = 0, white = 0;
        const int width = m_area.right - m_area.left;
        // The other window's edge, a few pixels either side of the covered part's border, is
        // neither its page nor the bar.
        RECT page = covered, beyond = covered;
        InflateRect(&page, -8, -8);
        InflateRect(&beyond, 8, 8);
        for (size_t i = 0; i < shown.size(); ++i)
        {
            const POINT pt = {m_area.left + static_cast<LONG>(i % width), m_area.top + static_cast<LONG>(i / width)};
            if (PtInRect(&page, pt))
            {
                ++coveredCount;
                white += shown[i] == RGB(255, 255, 255) ? 1 : 0;
            }
            else if (!PtInRect(&beyond, pt))
            {
                barRest.push_back(m_barPixels[i]);
                shownRest.push_back(shown[i]);
            }
        }
        return white * 20 >= coveredCount * 19 && DifferingPerMille(shownRest, barRest) < 50;
    }

    // Puts the bar back on top from outside (after a case that left it behind), so that the next
    // case starts as the user would see it.
    void PutTheBarBackOnTop() const
    {
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
        SetWindowPos(m_bar, m_main, 0, 0, 0, 0, flags);
        SetWindowPos(m_bar, HWND_TOP, 0, 0, 0, 0, flags);
    }

    // The main window and the bar as they show now, in the build folder's screenshots.
    void Picture(const std::wstring& name) const
    {
        RECT both = {};
        const RECT window = RectOf(m_main);
        UnionRect(&both, &window, &m_area);
        // On the screen only: a maximised window's borders lie beyond it, where nothing reads.
        const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        IntersectRect(&both, &both, &screen);
        CreateDirectoryW(L"screenshots", nullptr);
        EXPECT_TRUE(SaveScreenArea((L"screenshots/" + name).c_str(), both));
    }

    DWORD Id() const { return m_id; }
    HWND Main() const { return m_main; }
    HWND Bar() const { return m_bar; }
    const RECT& Area() const { return m_area; }

private:
    // What the bar's area shows with the main window moved away is the bar; it must show the same
    // before (the bar above after the start) and once the main window is back.
    void LearnTheBar()
    {
        // The bar painted where it was moved to; the main window's even background there would
        // never pass for it.
        std::vector<COLORREF> before;
        CreateDirectoryW(L"screenshots", nullptr);
        if (!WaitForPaintedArea(m_area, before, 20000))
        {
            SaveScreenArea(L"screenshots/floating-bar-at-start.bmp", m_area);
            ADD_FAILURE() << "after the start the bar's area never shows a painted bar: the bar is not above; in "
                             "front of the main window:"
                          << WindowsInFrontOf(m_main);
        }
        // A maximised main window stays where it is (a window manager keeps it so): the bar's
        // painted area is the bar.
        if (IsZoomed(m_main))
        {
            m_barPixels = before;
            EXPECT_TRUE(BarStaysAbove()) << "the bar is not above the maximised main window";
            return;
        }
        const RECT window = RectOf(m_main);
        // A strip of the main window's left part, which the bar does not cover.
        const RECT strip = {window.left + 10, Centre(window).y - 40, window.left + 60, Centre(window).y + 40};
        const std::vector<COLORREF> mainStrip = ReadScreenPixels(strip);
        const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
        SetWindowPos(m_main, nullptr, m_area.right + 40, window.top, 0, 0, flags);
        EXPECT_TRUE(WaitFor([&] { return DifferingPerMille(ReadScreenPixels(strip), mainStrip) > 500; }, 10000))
            << "the main window did not move out of the way";
        if (!WaitFor([&] { return DifferingPerMille(ReadScreenPixels(m_area), before) < 50; }, 10000))
        {
            SaveScreenArea(L"screenshots/floating-bar-at-start-moved-aside.bmp", m_area);
            ADD_FAILURE() << "after the start the bar's area shows something else than the bar: the bar is not above";
        }
        m_barPixels = ReadScreenPixels(m_area);
        SetWindowPos(m_main, nullptr, window.left, window.top, 0, 0, flags);
        EXPECT_TRUE(WaitFor([&] { return DifferingPerMille(ReadScreenPixels(strip), mainStrip) < 50; }, 10000))
            << "the main window did not come back";
        EXPECT_TRUE(BarStaysAbove()) << "the bar is not above the main window back in its place";
    }

    HANDLE m_process = nullptr;
    DWORD m_id = 0;
    HWND m_main = nullptr;
    HWND m_bar = nullptr;
    RECT m_area = {};
    std::vector<COLORREF> m_barPixels;
};

// Where another program's window that stays above all others lies while the user clicks.
enum class TopmostWindow
{
    None,
    Elsewhere,
    OverPartOfTheBar,
};

// How the main window first shows: as the user left it in the session before (as it was, or
// maximised), or started minimised (as a shortcut set to run minimised starts it) after a session
// left minimised, then restored.
enum class FirstShow
{
    Normal,
    Maximised,
    MinimisedThenRestored,
};

struct ClicksCase
{
    const char* name;
    FirstShow show;
    TopmostWindow topmost;
};

void PrintTo(const ClicksCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramFloatingBarClicksTest : public testing::TestWithParam<ClicksCase>
{
};

const ClicksCase kClicksCases[] = {
    {"NoOtherWindow", FirstShow::Normal, TopmostWindow::None},
    {"TopmostElsewhere", FirstShow::Normal, TopmostWindow::Elsewhere},
    {"TopmostOverPartOfTheBar", FirstShow::Normal, TopmostWindow::OverPartOfTheBar},
    {"ClosedMaximised", FirstShow::Maximised, TopmostWindow::None},
    {"ClosedMaximised_TopmostElsewhere", FirstShow::Maximised, TopmostWindow::Elsewhere},
    {"ClosedMinimised_StartedMinimisedThenRestored", FirstShow::MinimisedThenRestored, TopmostWindow::None},
};

} // namespace

// Each click a user gives the main window, with the floating bar lying over it: the bar shows above
// the main window after each, also beside another program's window that stays above all others,
// which covers its part of the bar, and whether the main window first showed as it was, maximised,
// or minimised and then restored. Each click is judged soon after it, with the program held still
// once it has run what it owed the click (a bar that only a later look of the program puts back
// fails there), and again once the program has no look left to come. On the test display without
// a window manager, and again under one (tools/run-managed.sh: KEST_WINDOW_MANAGER names it) where
// the manager raises the main window on every click.
TEST_P(ProgramFloatingBarClicksTest, AFloatingUserToolbarStaysAboveTheMainWindowWhateverTheUserClicks)
{
    ClearedProgramState state;
    ASSERT_TRUE(state.Cleared());
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring workFile = std::wstring(folder) + L"kest-floating-bar-clicks.kest";
    ASSERT_TRUE(CopyFileW(SampleTablePath().c_str(), workFile.c_str(), FALSE));
    const ClicksCase& row = GetParam();
    SaveASessionWithAFloatingUserBar(workFile, row.show == FirstShow::Maximised               ? SW_MAXIMIZE
                                               : row.show == FirstShow::MinimisedThenRestored ? SW_MINIMIZE
                                                                                              : SW_SHOWNORMAL);
    DeleteFileW(workFile.c_str());
    char manager[64] = {};
    const std::string display =
        GetEnvironmentVariableA("KEST_WINDOW_MANAGER", manager, sizeof(manager)) ? manager : "no window manager";

    FloatingBarOverMainWindow program;
    program.Start(row.show == FirstShow::MinimisedThenRestored ? SW_SHOWMINNOACTIVE : -1);
    if (HasFatalFailure())
        return;
    HWND main = program.Main();
    if (row.show == FirstShow::Maximised)
    {
        ASSERT_TRUE(IsZoomed(main)) << "the main window did not start maximised as the session left it";
    }
    // The other program's window: at the screen's lower right, or over the right half of the bar
    // and beyond the main window's corner, away from every place clicked.
    std::unique_ptr<AnotherProgram> other;
    RECT covered = {};
    if (row.topmost != TopmostWindow::None)
    {
        other = std::make_unique<AnotherProgram>();
        ASSERT_NE(other->Window(), nullptr) << "notepad did not start";
        const RECT bar = program.Area(), window = RectOf(main);
        const RECT place =
            row.topmost == TopmostWindow::Elsewhere
                ? RECT{window.right + 20, window.bottom - 200, window.right + 260, window.bottom - 20}
                : RECT{(bar.left + bar.right) / 2, bar.top - 100, window.right + 200, window.bottom + 60};
        ASSERT_TRUE(other->Place(HWND_TOPMOST, place));
        if (row.topmost == TopmostWindow::OverPartOfTheBar)
            IntersectRect(&covered, &place, &bar);
    }

    // A click at the place, then the state that shows the program took it; whether a window
    // manager takes the click alone (on the caption it draws).
    struct Case
    {
        const char* what;
        const wchar_t* picture;
        std::function<void()> play;
        bool toTheManager = false;
    };
    const Case cases[] = {
        {"a menu of the menu bar opened with a click, then Escape", L"floating-bar-after-menu.bmp",
         [&] {
             HWND menuBar = ChildWithId(main, 59398);
             ASSERT_NE(menuBar, nullptr);
             const RECT bar = RectOf(menuBar);
             const std::vector<HWND> before = TopWindows(program.Id());
             ClickOnTheDisplay({bar.left + 24, (bar.top + bar.bottom) / 2});
             HWND popup = nullptr;
             ASSERT_TRUE(WaitFor([&] { return (popup = NewTopWindow(program.Id(), before)) != nullptr; }, 10000))
                 << "no menu opened";
             RunXdotool(L"key Escape");
             ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(popup); }, 10000)) << "the menu did not close";
         }},
        {"a click into the tutorial pane", L"floating-bar-after-tutorial-click.bmp",
         [&] {
             HWND pane = ChildWithId(main, ID_VIEW_TUTORIAL);
             ASSERT_NE(pane, nullptr);
             ClickOnTheDisplay(Centre(RectOf(pane)));
         }},
        {"a click on the document area", L"floating-bar-after-document-area-click.bmp",
         [&] {
             const RECT documents = RectOf(FindWindowExW(main, nullptr, L"MDIClient", nullptr));
             ClickOnTheDisplay({documents.left + 30, documents.top + 30});
         }},
        {"a click on the status bar", L"floating-bar-after-status-bar-click.bmp",
         [&] {
             HWND status = ChildWithId(main, 59393);
             ASSERT_NE(status, nullptr);
             const RECT rect = RectOf(status);
             ClickOnTheDisplay({rect.left + 40, (rect.top + rect.bottom) / 2});
         }},
        {"a click on the main window's caption", L"floating-bar-after-caption-click.bmp",
         [&] {
             const RECT window = RectOf(main);
             ClickOnTheDisplay({(window.left + window.right) / 2, window.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2});
         },
         true},
        {"a click on the empty part of the main window's toolbar rows", L"floating-bar-after-dock-row-click.bmp",
         [&] {
             HWND top = ChildWithId(main, 0xE81B /* AFX_IDW_DOCKBAR_TOP */);
             ASSERT_NE(top, nullptr);
             const RECT rect = RectOf(top);
             ClickOnTheDisplay({rect.right - 12, rect.bottom - 6});
         }},
    };
    const std::wstring rowName(row.name, row.name + strlen(row.name));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.what) + ", " + row.name + ", " + display);
        // The program done with what came before: what follows shows what the click brings about.
        ASSERT_TRUE(program.LooksOver()) << "the program's looks after what came before did not end";
        const DWORD inputBefore = FloatingBarOverMainWindow::LastInputTime();
        c.play();
        PointerAway();
        const std::wstring picture = (manager[0] ? L"wm-" : L"") + rowName + L"-" + c.picture;
        // Without a window manager the display raises the main window over the other program's
        // window on each click, and the bar cannot show above the main window without being drawn
        // over that window, which lies above it: there it keeps to its place below that window.
        if (row.topmost == TopmostWindow::OverPartOfTheBar && !manager[0])
        {
            EXPECT_TRUE(program.BarStaysOutOf(covered))
                << "soon after " << c.what << " the bar is drawn over the other program's window";
            EXPECT_TRUE(program.LooksOver()) << "the program's looks after " << c.what << " did not end";
            EXPECT_TRUE(program.BarStaysOutOf(covered))
                << "after " << c.what << " and the program's looks the bar is drawn over the other program's window";
            program.Picture(L"beside-topmost-" + picture);
            continue;
        }
        // Judged soon after the click, and again once the program has no look left to come. On a
        // machine so loaded that the program's second look came before it had run what it owed
        // the click, the click is given again.
        const bool toTheProgram = !(c.toTheManager && manager[0]);
        auto soon = program.BarSoonAfter(toTheProgram ? &inputBefore : nullptr, covered, L"soon-" + picture);
        for (int again = 0; again < 3 && soon == FloatingBarOverMainWindow::Soon::TooLate; ++again)
        {
            ASSERT_TRUE(program.LooksOver()) << "the program's looks after " << c.what << " did not end";
            const DWORD inputAgain = FloatingBarOverMainWindow::LastInputTime();
            c.play();
            PointerAway();
            soon = program.BarSoonAfter(toTheProgram ? &inputAgain : nullptr, covered, L"soon-" + picture);
        }
        EXPECT_TRUE(soon != FloatingBarOverMainWindow::Soon::Unsettled)
            << "after " << c.what << " (" << display
            << ") the input did not reach the program, or the program did not run what it owed it";
        EXPECT_TRUE(soon != FloatingBarOverMainWindow::Soon::TooLate)
            << "after " << c.what << " (" << display
            << ") the program's later looks came each time before it had run what it owed the click";
        EXPECT_TRUE(soon != FloatingBarOverMainWindow::Soon::Hidden)
            << "soon after " << c.what << " (" << display
            << "), with the program held still, the bar lies behind the main window";
        EXPECT_TRUE(program.LooksOver()) << "the program's looks after " << c.what << " did not end";
        const bool above = WaitFor([&] { return program.ShowsTheBarBeside(covered); });
        EXPECT_TRUE(above) << "after " << c.what << " and the program's looks (" << display
                           << ") the bar lies behind the main window";
        program.Picture(picture);
        if (soon != FloatingBarOverMainWindow::Soon::Shows || !above)
        {
            program.PutTheBarBackOnTop();
            ASSERT_TRUE(program.BarStaysAbove(20000, covered))
                << "the bar could not be put back on top for the next case";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Beside, ProgramFloatingBarClicksTest, testing::ValuesIn(kClicksCases),
                         [](const testing::TestParamInfo<ClicksCase>& info) { return std::string(info.param.name); });
