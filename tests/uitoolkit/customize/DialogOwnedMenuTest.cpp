// Popup menus owned by a toolkit dialog, a toolkit property page and a plain window, as a user
// meets them on the test display: a user tool chosen in the menu runs whatever the owner is; a
// page's open menu takes the page's keys and closes on a click on the page; a command that comes
// as a shortcut while a menu is open closes the menu instead of running; a click on another window
// of the program closes the menu through the helper's mouse hook.
#include "tests/uitoolkit/customize/CustomizeTestApp.h"
#include "tests/uitoolkit/customize/CustomizeTestIds.h"
#include "tests/uitoolkit/customize/CustomizeTestSupport.h"
#include "uitoolkit/bars/KTPopupMenu.h"
#include "uitoolkit/bars/KTPopupMenuBar.h"
#include "uitoolkit/customize/KTContextMenuManager.h"
#include "uitoolkit/customize/KTDialog.h"
#include "uitoolkit/customize/KTDialogMenuHelper.h"
#include "uitoolkit/customize/KTPropertyPage.h"
#include "uitoolkit/customize/KTUserTool.h"
#include "uitoolkit/customize/KTUserToolsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const UINT kToolsEntry = 34200;
const UINT kFirstTool = 34210;
const UINT kLastTool = 34219;
const wchar_t kToolPath[] = L"C:\\Tools\\report.exe";

// The programs the shell was asked to start; none starts.
std::vector<std::wstring> s_started;

HINSTANCE WINAPI RecordShellExecute(HWND, LPCWSTR, LPCWSTR lpFile, LPCWSTR, LPCWSTR, INT)
{
    s_started.push_back(lpFile != nullptr ? lpFile : L"");
    return reinterpret_cast<HINSTANCE>(42);
}

// Each owner notes the commands that reach its handlers (past the menu helper's filter).
class CRecordingDialog : public CKTDialog
{
public:
    CRecordingDialog() : CKTDialog(IDD_TEST_KEYS) {}
    std::vector<UINT> m_commands;

protected:
    void OnCommandRange(UINT nID) { m_commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingDialog, CKTDialog)
ON_COMMAND_RANGE(ID_TEST_CMD_NEW, kLastTool, &CRecordingDialog::OnCommandRange)
END_MESSAGE_MAP()

class CRecordingPage : public CKTPropertyPage
{
public:
    CRecordingPage() : CKTPropertyPage(IDD_TEST_PAGE) {}
    std::vector<UINT> m_commands;

protected:
    void OnCommandRange(UINT nID) { m_commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingPage, CKTPropertyPage)
ON_COMMAND_RANGE(ID_TEST_CMD_NEW, kLastTool, &CRecordingPage::OnCommandRange)
END_MESSAGE_MAP()

class CRecordingWnd : public CWnd
{
public:
    std::vector<UINT> m_commands;

protected:
    void OnCommandRange(UINT nID) { m_commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
ON_COMMAND_RANGE(ID_TEST_CMD_NEW, kLastTool, &CRecordingWnd::OnCommandRange)
END_MESSAGE_MAP()

POINT ItemCentre(CKTPopupMenu* pMenu, int nItem)
{
    CKTPopupMenuBar* pBar = pMenu->GetMenuBar();
    CRect rect = pBar->GetButton(nItem)->m_rect;
    pBar->ClientToScreen(&rect);
    return rect.CenterPoint();
}

class DialogOwnedMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::CreateDirectoryW(L"screenshots", nullptr);
        m_pfnShell = CKTUserTool::m_pfnShellExecute;
        CKTUserTool::m_pfnShellExecute = &RecordShellExecute;
        s_started.clear();
        m_pTools = std::make_unique<CKTUserToolsManager>(kToolsEntry, kFirstTool, kLastTool);
        CKTUserTool* pTool = m_pTools->CreateNewTool();
        ASSERT_NE(nullptr, pTool);
        pTool->SetCommand(kToolPath);

        ASSERT_TRUE(m_dialog.Create(IDD_TEST_KEYS, nullptr));
        m_dialog.SetWindowPos(nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_sheet.AddPage(&m_page);
        ASSERT_TRUE(m_sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE));
        m_sheet.SetWindowPos(nullptr, 420, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
        ASSERT_TRUE(m_plain.CreateEx(0, strClass, L"Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 420, 400, 600),
                                     nullptr, 0));
        Pump();
    }
    void TearDown() override
    {
        CKTPopupMenu* pActive = CKTPopupMenu::GetActiveMenu();
        if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
            pActive->SendMessage(WM_CLOSE);
        Pump();
        m_plain.DestroyWindow();
        m_sheet.DestroyWindow();
        m_dialog.DestroyWindow();
        Pump();
        m_pTools.reset();
        CKTUserTool::m_pfnShellExecute = m_pfnShell;
    }

    // New and the user tool, at the top-left of the owner's window, the owner taking the commands.
    CKTPopupMenu* OpenMenuFor(CWnd* pOwner)
    {
        pOwner->GetTopLevelParent()->SetForegroundWindow();
        Pump();
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, ID_TEST_CMD_NEW, L"New");
        ::AppendMenuW(hMenu, MF_STRING, kFirstTool, L"Report");
        CRect rect;
        pOwner->GetWindowRect(&rect);
        CKTPopupMenu* pMenu = m_menus.ShowPopupMenu(hMenu, rect.left + 10, rect.top + 30, pOwner, TRUE);
        ::DestroyMenu(hMenu);
        Pump();
        return pMenu;
    }

    CKTUserTool::ShellExecuteFn m_pfnShell = nullptr;
    std::unique_ptr<CKTUserToolsManager> m_pTools;
    CKTContextMenuManager m_menus;
    CRecordingDialog m_dialog;
    CKTPropertySheet m_sheet{L"Sheet"};
    CRecordingPage m_page;
    CRecordingWnd m_plain;
};

} // namespace

// Chosen with the mouse, the tool runs once and its command reaches no handler of the owner; the
// other item still reaches the owner as a command.
TEST_F(DialogOwnedMenuTest, AUserToolChosenInTheMenuRunsWhateverTheOwnerIs)
{
    struct Owner
    {
        const char* what;
        CWnd* pWnd;
        std::vector<UINT>* pCommands;
    };
    const Owner owners[] = {{"a toolkit dialog", &m_dialog, &m_dialog.m_commands},
                            {"a toolkit property page", &m_page, &m_page.m_commands},
                            {"a plain window", &m_plain, &m_plain.m_commands}};
    for (const Owner& owner : owners)
    {
        SCOPED_TRACE(owner.what);
        s_started.clear();
        owner.pCommands->clear();
        CKTPopupMenu* pMenu = OpenMenuFor(owner.pWnd);
        ASSERT_NE(nullptr, pMenu);
        const HWND hMenu = pMenu->GetSafeHwnd();
        UserInput choose;
        choose.ClickAt([&] { return ItemCentre(pMenu, 1); });
        Play(choose);
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hMenu) && !s_started.empty(); }, kStateWaitMs))
            << "the tool chosen and the menu closed";
        EXPECT_FALSE(::IsWindow(hMenu));
        EXPECT_EQ(std::vector<std::wstring>{kToolPath}, s_started);
        EXPECT_TRUE(owner.pCommands->empty());

        pMenu = OpenMenuFor(owner.pWnd);
        ASSERT_NE(nullptr, pMenu);
        UserInput other;
        other.ClickAt([&] { return ItemCentre(pMenu, 0); });
        Play(other);
        EXPECT_TRUE(PumpUntil([&] { return !owner.pCommands->empty(); }, kStateWaitMs)) << "the chosen command";
        EXPECT_EQ(std::vector<UINT>{ID_TEST_CMD_NEW}, *owner.pCommands);
        EXPECT_EQ(1u, s_started.size());
    }
}

// The page is the menu's owner: its helper holds the menu, the keys typed go to the menu (the
// page's edit stays empty), Enter chooses for the page, and a click on the page closes the menu.
TEST_F(DialogOwnedMenuTest, APropertyPageHoldsItsMenuTheKeysAndTheClicks)
{
    CWnd* pEdit = m_page.GetDlgItem(IDC_TEST_PLAIN_EDIT);
    ASSERT_NE(nullptr, pEdit);
    CKTPopupMenu* pMenu = OpenMenuFor(&m_page);
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ(pMenu, CKTDialogMenuHelper::GetActiveMenu());
    EXPECT_EQ(&m_page.GetMenuHelper(), CKTDialogMenuHelper::GetCurrentHelper());
    EXPECT_TRUE(CKTDialogMenuHelper::IsHookInstalled());
    CRect rectSheet;
    m_sheet.GetWindowRect(&rectSheet);
    SaveScreenArea(L"screenshots/page-popup-menu.bmp", rectSheet);

    pEdit->SetFocus();
    UserInput keys;
    keys.Type(L"x").Press(VK_DOWN).Press(VK_RETURN);
    Play(keys);
    EXPECT_TRUE(PumpUntil([&] { return !m_page.m_commands.empty(); }, kStateWaitMs)) << "Enter's command";
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_TRUE(strText.IsEmpty());
    EXPECT_EQ(std::vector<UINT>{ID_TEST_CMD_NEW}, m_page.m_commands);
    EXPECT_EQ(nullptr, CKTDialogMenuHelper::GetActiveMenu());
    EXPECT_FALSE(CKTDialogMenuHelper::IsHookInstalled());

    pMenu = OpenMenuFor(&m_page);
    ASSERT_NE(nullptr, pMenu);
    const HWND hMenu = pMenu->GetSafeHwnd();
    CRect rectEdit;
    pEdit->GetWindowRect(&rectEdit);
    UserInput click;
    click.MoveTo(CPoint(rectEdit.right - 5, rectEdit.CenterPoint().y)).LeftDown().LeftUp();
    Play(click);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hMenu) && ::GetFocus() == pEdit->GetSafeHwnd(); }, kStateWaitMs))
        << "the click to close the menu and reach the edit";
    EXPECT_FALSE(::IsWindow(hMenu));
    EXPECT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(1u, m_page.m_commands.size()) << "the click chose nothing";
}

// A command that comes as a shortcut (code 1) while the dialog's menu is open closes the menu and
// reaches no handler; with no menu open it is the dialog's.
TEST_F(DialogOwnedMenuTest, AShortcutCommandClosesTheOpenMenuInsteadOfRunning)
{
    CKTPopupMenu* pMenu = OpenMenuFor(&m_dialog);
    ASSERT_NE(nullptr, pMenu);
    const HWND hMenu = pMenu->GetSafeHwnd();
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_CMD_OPEN, 1), 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hMenu));
    EXPECT_TRUE(m_dialog.m_commands.empty());
    EXPECT_FALSE(CKTDialogMenuHelper::IsHookInstalled());

    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_CMD_OPEN, 1), 0);
    EXPECT_EQ(std::vector<UINT>{ID_TEST_CMD_OPEN}, m_dialog.m_commands);
}

// A click on another window of the program, outside the dialog, is seen by the helper's mouse
// hook: the dialog's menu closes.
TEST_F(DialogOwnedMenuTest, AClickOnAnotherWindowClosesTheDialogsMenu)
{
    CKTPopupMenu* pMenu = OpenMenuFor(&m_dialog);
    ASSERT_NE(nullptr, pMenu);
    const HWND hMenu = pMenu->GetSafeHwnd();
    CRect rectPlain;
    m_plain.GetClientRect(&rectPlain);
    m_plain.ClientToScreen(&rectPlain);
    UserInput click;
    click.MoveTo(rectPlain.CenterPoint()).LeftDown().LeftUp();
    Play(click);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hMenu); }, kStateWaitMs)) << "the click to close the menu";
    EXPECT_FALSE(::IsWindow(hMenu));
    EXPECT_EQ(nullptr, CKTDialogMenuHelper::GetActiveMenu());
    EXPECT_FALSE(CKTDialogMenuHelper::IsHookInstalled());
}
