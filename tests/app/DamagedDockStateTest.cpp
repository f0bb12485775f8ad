// The program's saved dock state damaged between two runs, as the user meets the next start: every
// bar whose own record says visible is on the main window where the user sees it, the View menu's
// command hides and shows it, and the state the start saves again keeps it there. The status bar and
// the menu bar never float from a saved state, and the status bar never goes into a dock bar.
#include "app/AppRes.h"
#include "app/MainFrame.h"
#include "tests/app/MainFrameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr UINT StandardBarId = 59392;
constexpr UINT StatusBarId = 59393;
constexpr UINT MenuBarId = 59398;

std::wstring RecordName(int index)
{
    return index < 0 ? L"ControlBars-Summary" : L"ControlBars-Bar" + std::to_wstring(index);
}

class DamagedDockStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedProfile = theApp.m_pszProfileName ? theApp.m_pszProfileName : L"";
        m_settings = std::wstring(L"Software\\KestDockStateTest\\") + theApp.m_pszAppName + L"\\Settings\\";
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestDockStateTest");
        theApp.m_company = L"KestDockStateTest";
        theApp.m_recordMessages = true;
        m_printers.m_default = L"Office Laser";
    }
    void TearDown() override
    {
        Close();
        ProfileNames::Set(theApp, nullptr, m_savedProfile.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestDockStateTest");
        theApp.m_company = L"QuillMere";
        theApp.m_recordMessages = false;
        theApp.ResetStart();
    }

    CMainFrame* Main() const { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }

    // A start of the program, its window sized and in front and laid out.
    void Start()
    {
        theApp.ResetStart();
        theApp.m_printers = &m_printers;
        ASSERT_TRUE(theApp.InitInstance());
        ASSERT_NE(Main(), nullptr);
        Main()->SetWindowPos(&CWnd::wndTop, 10, 10, 960, 720, 0);
        SetForegroundWindow(Main()->m_hWnd);
        Main()->RecalcLayout();
        ASSERT_TRUE(PumpUntil([&] {
            return IsWindowVisible(Main()->m_hWnd) && GetForegroundWindow() == Main()->m_hWnd;
        })) << "the main window shown in front";
    }
    // The program's state saved as its close saves it, then the window and the exit chain go.
    void SaveAndClose()
    {
        ASSERT_NE(Main(), nullptr);
        ASSERT_TRUE(theApp.SaveState(nullptr, &Main()->GetFrameSupport()));
        Close();
    }
    void Close()
    {
        if (!theApp.m_pMainWnd)
            return;
        // The documents' windows go first, through their MDI client, as the program closes them.
        if (Main() && IsWindow(Main()->m_hWnd) && Main()->m_hWndMDIClient)
            for (int i = 0; i < 64; ++i)
            {
                HWND child = ::GetWindow(Main()->m_hWndMDIClient, GW_CHILD);
                if (!child)
                    break;
                ::SendMessageW(Main()->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
            }
        if (theApp.m_pMainWnd->m_hWnd)
            theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        PumpFor(20);
        theApp.ExitInstance();
    }

    DWORD Read(int record, const wchar_t* name) const
    {
        DWORD value = 0, size = sizeof(value);
        const std::wstring key = m_settings + RecordName(record);
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
            ERROR_SUCCESS)
            return 0xFFFFFFFF;
        return value;
    }
    void Write(int record, const wchar_t* name, DWORD value) const
    {
        HKEY key = nullptr;
        const std::wstring path = m_settings + RecordName(record);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        RegCloseKey(key);
    }
    int Records() const { return static_cast<int>(Read(-1, L"Bars")); }
    int FindRecord(UINT barId) const
    {
        for (int n = 0; n < Records(); ++n)
            if (Read(n, L"BarID") == barId)
                return n;
        return -1;
    }
    // The entry of a dock bar's row list that names the bar, or -1.
    int FindEntry(int record, UINT barId) const
    {
        const int entries = static_cast<int>(Read(record, L"Bars"));
        for (int i = 0; i < entries; ++i)
            if (Read(record, (L"Bar#" + std::to_wstring(i)).c_str()) == barId)
                return i;
        return -1;
    }

    // A dock bar record's row list.
    std::vector<DWORD> Rows(int record) const
    {
        std::vector<DWORD> rows;
        const int entries = static_cast<int>(Read(record, L"Bars"));
        for (int i = 0; i < entries; ++i)
            rows.push_back(Read(record, (L"Bar#" + std::to_wstring(i)).c_str()));
        return rows;
    }

    // On the main window where the user sees it: its middle shows the bar, inside the window.
    bool Seen(UINT barId) const
    {
        CControlBar* bar = Main()->GetControlBar(barId);
        if (!bar || !bar->IsWindowVisible())
            return false;
        CRect rect, window;
        bar->GetWindowRect(&rect);
        Main()->GetWindowRect(&window);
        const HWND hit = WindowFromPoint(rect.CenterPoint());
        return !rect.IsRectEmpty() && window.PtInRect(rect.CenterPoint()) &&
               (hit == bar->m_hWnd || IsChild(bar->m_hWnd, hit));
    }
    // Every bar whose saved record says visible.
    std::vector<UINT> VisibleInRecords() const
    {
        std::vector<UINT> bars;
        for (int n = 0; n < Records(); ++n)
        {
            const UINT id = Read(n, L"BarID");
            if (Read(n, L"Visible") == 1 && (id < AFX_IDW_DOCKBAR_TOP || id > AFX_IDW_DOCKBAR_FLOAT))
                bars.push_back(id);
        }
        return bars;
    }
    bool AllSeen(const std::vector<UINT>& bars) const
    {
        for (UINT id : bars)
            if (!Seen(id))
                return false;
        return true;
    }
    void ExpectAllSeen(const std::vector<UINT>& bars) const
    {
        EXPECT_TRUE(PumpUntil([&] { return AllSeen(bars); })) << "every bar recorded visible seen";
        for (UINT id : bars)
            EXPECT_TRUE(Seen(id)) << id;
    }
    // The document's window shows inside the document area, its middle on the screen.
    bool DocumentSeen(const std::wstring& document) const
    {
        CMDIChildWnd* child = Main()->FindChildFrame(document);
        if (!child)
            return false;
        CRect documents, page;
        ::GetWindowRect(Main()->m_hWndMDIClient, &documents);
        child->GetWindowRect(&page);
        page.IntersectRect(&page, &documents);
        const HWND hit = WindowFromPoint(page.CenterPoint());
        return !page.IsRectEmpty() && (hit == child->m_hWnd || IsChild(child->m_hWnd, hit));
    }
    // The document area (the MDI client) in the main window's client coordinates.
    CRect Documents() const
    {
        CRect documents;
        ::GetWindowRect(Main()->m_hWndMDIClient, &documents);
        Main()->ScreenToClient(&documents);
        return documents;
    }
    void Picture(const wchar_t* name) const
    {
        CRect window;
        Main()->GetWindowRect(&window);
        CreateDirectoryW(L"screenshots", nullptr);
        EXPECT_TRUE(SaveScreenArea((std::wstring(L"screenshots/") + name).c_str(), window));
    }

    NamedPrinters m_printers;
    std::wstring m_savedProfile, m_settings;
};

TEST_F(DamagedDockStateTest, ToolbarsTheTopRowsNoLongerListComeBackAtTheirPlaceAndStay)
{
    Start();
    SaveAndClose();
    const int top = FindRecord(AFX_IDW_DOCKBAR_TOP);
    const int standard = FindRecord(StandardBarId);
    ASSERT_GE(top, 0);
    ASSERT_GE(standard, 0);
    ASSERT_GT(FindEntry(top, StandardBarId), 0) << "the Standard toolbar docked on top, after the menu bar";
    ASSERT_EQ(Read(standard, L"Visible"), 1u);
    ASSERT_EQ(Read(standard, L"Floating"), 0u);
    Write(top, L"Bars", 1);
    const std::vector<UINT> visible = VisibleInRecords();
    ASSERT_GE(visible.size(), 4u) << "menu bar, toolbars, status bar";

    Start();
    ExpectAllSeen(visible);
    Picture(L"dock-state-top-rows-cut.bmp");

    // View > Toolbars > Standard Toolbar, twice.
    for (bool show : {false, true})
    {
        SCOPED_TRACE(show ? "shown again" : "hidden");
        Main()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        EXPECT_TRUE(PumpUntil([&] { return Seen(StandardBarId) == show; }));
        EXPECT_EQ(Seen(StandardBarId), show);
        RecordedCmdUI item(ID_VIEW_TOOLBAR);
        item.m_checked = -1;
        item.DoUpdate(Main(), FALSE);
        EXPECT_EQ(item.m_checked, show ? 1 : 0) << "the menu item's check";
    }

    SaveAndClose();
    EXPECT_GT(FindEntry(FindRecord(AFX_IDW_DOCKBAR_TOP), StandardBarId), 0) << "the top rows list it again";
    Start();
    ExpectAllSeen(visible);
}

TEST_F(DamagedDockStateTest, ARecordNamingTheStatusBarOrTheMenuBarOutOfPlaceLeavesItWhereTheFrameHasIt)
{
    struct Case
    {
        const char* name;
        UINT barId;
        // The record that names the bar: a floating frame's record made for it, or a side's, whose
        // rows get it first, in a row of its own.
        UINT recordId;
        // The bar's entry in the top rows becomes its placeholder, as a bar's does when it floats.
        bool placeholderOnTop;
        const wchar_t* picture;
    };
    const Case cases[] = {
        {"the status bar in a floating record", StatusBarId, AFX_IDW_DOCKBAR_FLOAT, false,
         L"dock-state-status-bar-named-floating.bmp"},
        {"the menu bar in a floating record", MenuBarId, AFX_IDW_DOCKBAR_FLOAT, true, nullptr},
        {"the status bar in the left rows", StatusBarId, AFX_IDW_DOCKBAR_LEFT, false,
         L"dock-state-status-bar-named-left.bmp"},
        {"the status bar in the top rows", StatusBarId, AFX_IDW_DOCKBAR_TOP, false,
         L"dock-state-status-bar-named-top.bmp"},
    };
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring document = std::wstring(folder) + L"DamagedDockState.kest";
    ASSERT_TRUE(CopyFileW(SampleTablePath().c_str(), document.c_str(), FALSE));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestDockStateTest");
        Start();
        SaveAndClose();
        const int records = Records();
        ASSERT_GT(records, 0);
        if (c.placeholderOnTop)
        {
            const int top = FindRecord(AFX_IDW_DOCKBAR_TOP);
            const int entry = FindEntry(top, c.barId);
            ASSERT_GE(entry, 0);
            Write(top, (L"Bar#" + std::to_wstring(entry)).c_str(), c.barId | 0x10000);
        }
        std::vector<DWORD> rows;
        if (c.recordId == AFX_IDW_DOCKBAR_FLOAT)
        {
            // Near the screen's lower right corner.
            const std::pair<const wchar_t*, DWORD> fields[] = {
                {L"BarID", AFX_IDW_DOCKBAR_FLOAT},
                {L"Visible", 1},
                {L"Horz", 1},
                {L"Floating", 1},
                {L"XPos", static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN) - 60)},
                {L"YPos", static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN) - 60)},
                {L"MRUWidth", 32767},
                {L"Docking", 0},
                {L"Bars", 2},
                {L"Bar#0", c.barId},
                {L"Bar#1", 0},
            };
            for (const auto& [name, value] : fields)
                Write(records, name, value);
            Write(-1, L"Bars", static_cast<DWORD>(records + 1));
        }
        else
        {
            const int side = FindRecord(c.recordId);
            ASSERT_GE(side, 0);
            rows = Rows(side);
            ASSERT_FALSE(rows.empty()) << "the side holds bars";
            std::vector<DWORD> damaged = {c.barId, 0};
            damaged.insert(damaged.end(), rows.begin(), rows.end());
            for (size_t i = 0; i < damaged.size(); ++i)
                Write(side, (L"Bar#" + std::to_wstring(i)).c_str(), damaged[i]);
            Write(side, L"Bars", static_cast<DWORD>(damaged.size()));
        }
        const std::vector<UINT> visible = VisibleInRecords();

        for (const char* run : {"the start after the damage", "the start after that"})
        {
            SCOPED_TRACE(run);
            Start();
            CControlBar* bar = Main()->GetControlBar(c.barId);
            ASSERT_NE(bar, nullptr);
            EXPECT_FALSE(bar->IsFloating());
            EXPECT_EQ(bar->GetParentFrame(), Main());
            ASSERT_TRUE(theApp.OpenDocument(document, false));
            ASSERT_TRUE(PumpUntil([&] { return Main()->FindChildFrame(document) != nullptr; }))
                << "the document's window";
            ExpectAllSeen(visible);
            // The other bars the side's rows name keep their side.
            for (DWORD id : rows)
            {
                CControlBar* other = id != 0 && (id & 0x10000) == 0 ? Main()->GetControlBar(id) : nullptr;
                if (other)
                {
                    EXPECT_TRUE(other->m_pDockBar && other->m_pDockBar->GetDlgCtrlID() == static_cast<int>(c.recordId))
                        << id;
                }
            }
            // The status bar across the frame's foot, the document area above it holding the page.
            CRect client, status, documents;
            Main()->GetClientRect(&client);
            CControlBar* statusBar = Main()->GetControlBar(StatusBarId);
            ASSERT_NE(statusBar, nullptr);
            EXPECT_EQ(statusBar->GetParent(), Main());
            statusBar->GetWindowRect(&status);
            Main()->ScreenToClient(&status);
            EXPECT_EQ(status.left, client.left);
            EXPECT_EQ(status.right, client.right);
            EXPECT_EQ(status.bottom, client.bottom);
            ::GetWindowRect(Main()->m_hWndMDIClient, &documents);
            Main()->ScreenToClient(&documents);
            EXPECT_GT(documents.Width(), client.Width() / 2);
            EXPECT_GT(documents.Height(), 0);
            EXPECT_LE(documents.bottom, status.top);
            EXPECT_TRUE(PumpUntil([&] { return DocumentSeen(document); })) << "the document seen";
            if (c.picture)
                Picture(c.picture);
            SaveAndClose();
            // What the start saves again: the status bar in no side's or floating frame's rows, the
            // damaged side's rows as they were.
            for (int n = 0; n < Records(); ++n)
            {
                const UINT id = Read(n, L"BarID");
                if (c.barId == StatusBarId && id >= AFX_IDW_DOCKBAR_TOP && id <= AFX_IDW_DOCKBAR_FLOAT)
                {
                    EXPECT_LT(FindEntry(n, StatusBarId), 0) << "record " << n;
                }
            }
            if (!rows.empty())
            {
                EXPECT_EQ(Rows(FindRecord(c.recordId)), rows);
            }
        }
    }
    DeleteFileW(document.c_str());
}

TEST_F(DamagedDockStateTest, ASavedWidthOfTheTutorialPaneKeepsTheDocumentAreaItsShare)
{
    struct Case
    {
        const char* name;
        DWORD width; // the saved sizeVertCX
        bool kept;   // laid out and saved again as it is
        const wchar_t* picture;
    };
    const Case cases[] = {
        {"far wider than the frame", 5000, false, L"dock-state-tutorial-5000-wide.bmp"},
        {"the largest value", 0x7FFFFFFF, false, nullptr},
        {"within the frame", 300, true, nullptr},
    };
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring document = std::wstring(folder) + L"DamagedTutorialWidth.kest";
    ASSERT_TRUE(CopyFileW(SampleTablePath().c_str(), document.c_str(), FALSE));
    const std::wstring paneKey = m_settings + L"SizingBars-SCBar-" + std::to_wstring(ID_VIEW_TUTORIAL);
    const auto savedWidth = [&] {
        DWORD value = 0, size = sizeof(value);
        if (RegGetValueW(HKEY_CURRENT_USER, paneKey.c_str(), L"sizeVertCX", RRF_RT_REG_DWORD, nullptr, &value,
                         &size) != ERROR_SUCCESS)
            return 0xFFFFFFFFu;
        return static_cast<unsigned>(value);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestDockStateTest");
        // The pane docked on the right by the user, and its width damaged in the saved state.
        Start();
        CTutorialPane& first = Main()->GetTutorialPane();
        Main()->DockControlBar(&first, AFX_IDW_DOCKBAR_RIGHT);
        Main()->ShowControlBar(&first, TRUE, FALSE);
        Main()->RecalcLayout();
        ASSERT_TRUE(PumpUntil([&] { return Seen(ID_VIEW_TUTORIAL); })) << "the pane on the right";
        SaveAndClose();
        ASSERT_NE(savedWidth(), 0xFFFFFFFFu) << "the pane's sizes saved";
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, paneKey.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        RegSetValueExW(key, L"sizeVertCX", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&c.width), sizeof(c.width));
        RegCloseKey(key);

        for (const char* run : {"the start after the damage", "the start after that"})
        {
            SCOPED_TRACE(run);
            Start();
            CTutorialPane& pane = Main()->GetTutorialPane();
            ASSERT_TRUE(theApp.OpenDocument(document, false));
            ASSERT_TRUE(PumpUntil([&] { return Main()->FindChildFrame(document) != nullptr; }))
                << "the document's window";
            CRect client;
            Main()->GetClientRect(&client);
            // A docked pane leaves the document area a fifth of the client width.
            const int share = client.Width() / 5;
            const auto paneWidth = [&] {
                CRect rect;
                pane.GetWindowRect(&rect);
                return rect.Width();
            };
            const auto judge = [&](const char* when) {
                SCOPED_TRACE(when);
                EXPECT_TRUE(PumpUntil([&] {
                    return Seen(ID_VIEW_TUTORIAL) && Documents().Width() >= share && DocumentSeen(document);
                })) << "the pane, the document area and the document seen";
                EXPECT_TRUE(Seen(ID_VIEW_TUTORIAL));
                ASSERT_TRUE(pane.m_pDockBar);
                EXPECT_EQ(pane.m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_RIGHT) << "the pane stays on the right";
                const CRect documents = Documents();
                EXPECT_GE(documents.Width(), share) << "the document area's share";
                EXPECT_TRUE(DocumentSeen(document));
                CRect rect;
                pane.GetWindowRect(&rect);
                Main()->ScreenToClient(&rect);
                EXPECT_LE(rect.right, client.right) << "the whole pane inside the window";
                EXPECT_LE(documents.right, rect.left) << "the document area beside the pane, not under it";
                if (c.kept)
                {
                    EXPECT_EQ(paneWidth(), static_cast<int>(c.width));
                }
                else
                {
                    // As wide as the frame lets it be, the dock bar's border aside.
                    EXPECT_LE(paneWidth(), client.Width() - share);
                    EXPECT_GE(paneWidth(), client.Width() / 2);
                }
            };
            judge("at the start");
            const int startWidth = paneWidth();
            if (c.picture)
                Picture(c.picture);

            // View > Tutorial, twice: the pane goes, the documents take the room, and it comes back
            // as it was.
            Main()->SendMessage(WM_COMMAND, ID_VIEW_TUTORIAL);
            EXPECT_TRUE(PumpUntil([&] { return !pane.IsWindowVisible() && Documents().Width() > client.Width() - share; }))
                << "the pane hidden, the document area across the window";
            EXPECT_FALSE(Seen(ID_VIEW_TUTORIAL));
            EXPECT_TRUE(PumpUntil([&] { return DocumentSeen(document); })) << "the document seen";
            Main()->SendMessage(WM_COMMAND, ID_VIEW_TUTORIAL);
            judge("hidden and shown again");
            EXPECT_EQ(paneWidth(), startWidth);

            SaveAndClose();
            const unsigned saved = savedWidth();
            EXPECT_EQ(saved, static_cast<unsigned>(startWidth)) << "saved as laid out";
            EXPECT_LE(saved, static_cast<unsigned>(client.Width() - share)) << "saved within the frame";
        }
    }
    DeleteFileW(document.c_str());
}

TEST_F(DamagedDockStateTest, TheTutorialPaneLeavesTheDocumentsTheirShareBesideTheBarsOnItsAxis)
{
    struct Case
    {
        const char* name;
        UINT paneSide;
        UINT barsSide; // of the menu bar and the toolbars
        const wchar_t* picture;
    };
    const Case cases[] = {
        {"on top, the bars on top", AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_TOP, L"dock-state-pane-top-bars-top.bmp"},
        {"at the bottom, the bars at the bottom", AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, nullptr},
        {"at the left, the bars at the left", AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_LEFT,
         L"dock-state-pane-left-bars-left.bmp"},
        {"at the right, the bars at the right", AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_RIGHT, nullptr},
        {"on top, the bars at the bottom", AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, nullptr},
        {"at the left, the bars at the right", AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, nullptr},
    };
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring document = std::wstring(folder) + L"TutorialPaneShare.kest";
    ASSERT_TRUE(CopyFileW(SampleTablePath().c_str(), document.c_str(), FALSE));
    const std::wstring paneKey = m_settings + L"SizingBars-SCBar-" + std::to_wstring(ID_VIEW_TUTORIAL);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool horz = c.paneSide == AFX_IDW_DOCKBAR_TOP || c.paneSide == AFX_IDW_DOCKBAR_BOTTOM;
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestDockStateTest");
        // The user docks the bars and the pane there, and the pane's thickness is saved far too
        // large, as an older version saved it.
        Start();
        const auto bars = [&] {
            return std::vector<CControlBar*>{Main()->GetMenuBar(), &Main()->GetStandardBar(),
                                             &Main()->GetNavigationBar(), &Main()->GetTableBar()};
        };
        for (CControlBar* bar : bars())
            Main()->DockControlBar(bar, c.barsSide);
        Main()->DockControlBar(&Main()->GetTutorialPane(), c.paneSide);
        Main()->ShowControlBar(&Main()->GetTutorialPane(), TRUE, FALSE);
        Main()->RecalcLayout();
        ASSERT_TRUE(PumpUntil([&] { return Seen(ID_VIEW_TUTORIAL); })) << "the pane docked there";
        SaveAndClose();
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, paneKey.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        const DWORD thickness = 5000;
        RegSetValueExW(key, horz ? L"sizeHorzCY" : L"sizeVertCX", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&thickness), sizeof(thickness));
        RegCloseKey(key);

        Start();
        CTutorialPane& pane = Main()->GetTutorialPane();
        ASSERT_TRUE(theApp.OpenDocument(document, false));
        ASSERT_TRUE(PumpUntil([&] { return Main()->FindChildFrame(document) != nullptr; })) << "the document's window";
        const auto across = [&](const CRect& rect) { return horz ? rect.Height() : rect.Width(); };
        const auto share = [&] {
            CRect client;
            Main()->GetClientRect(&client);
            return across(client) / 5;
        };
        const auto paneThickness = [&] {
            CRect rect;
            pane.GetWindowRect(&rect);
            return across(rect);
        };
        const auto judge = [&](const char* when) {
            SCOPED_TRACE(when);
            const auto allSeen = [&] {
                bool seen = Seen(ID_VIEW_TUTORIAL) && DocumentSeen(document);
                for (CControlBar* bar : bars())
                    seen = seen && Seen(bar->GetDlgCtrlID());
                return seen;
            };
            EXPECT_TRUE(PumpUntil([&] { return allSeen() && across(Documents()) >= share(); }))
                << "the pane, the bars, the document and the document area's share";
            ASSERT_TRUE(pane.m_pDockBar);
            EXPECT_EQ(pane.m_pDockBar->GetDlgCtrlID(), static_cast<int>(c.paneSide)) << "the pane keeps its side";
            for (CControlBar* bar : bars())
            {
                EXPECT_TRUE(Seen(bar->GetDlgCtrlID())) << bar->GetDlgCtrlID();
                ASSERT_TRUE(bar->m_pDockBar);
                EXPECT_EQ(bar->m_pDockBar->GetDlgCtrlID(), static_cast<int>(c.barsSide)) << bar->GetDlgCtrlID();
            }
            const CRect documents = Documents();
            EXPECT_GE(across(documents), share()) << "the document area's share of the client area";
            EXPECT_TRUE(DocumentSeen(document));
            // The pane takes what the others leave it: the documents get their share, not much more.
            EXPECT_LE(across(documents), share() + 8);
            EXPECT_GT(paneThickness(), 2 * share()) << "the pane as thick as the others let it be";
            CRect rect;
            pane.GetWindowRect(&rect);
            Main()->ScreenToClient(&rect);
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(&rect, &documents)) << "the document area beside the pane";
        };
        judge("at the start");
        if (c.picture)
            Picture(c.picture);

        // View > Tutorial, twice: the pane comes back as it was.
        const int startThickness = paneThickness();
        Main()->SendMessage(WM_COMMAND, ID_VIEW_TUTORIAL);
        EXPECT_TRUE(PumpUntil([&] { return !pane.IsWindowVisible() && DocumentSeen(document); }))
            << "the pane hidden, the document seen";
        Main()->SendMessage(WM_COMMAND, ID_VIEW_TUTORIAL);
        judge("hidden and shown again");
        EXPECT_EQ(paneThickness(), startThickness);

        // A smaller window: the pane gives way, the bars keep theirs.
        Main()->SetWindowPos(nullptr, 0, 0, 760, 560, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        judge("in a smaller window");
        SaveAndClose();
    }
    DeleteFileW(document.c_str());
}

} // namespace
