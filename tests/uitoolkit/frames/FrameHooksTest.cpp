// What the multi-document frame does for the bars and tools it hosts: a toolbar button's tip given
// by the frame's toolbar or menu-button hook, the key named in the tip of a personalised menu's
// show-all item, a shortcut bound to a user tool running the tool, and the pointer kept from the
// frame's windows while a dialog's popup menu is open.
#include "tests/uitoolkit/frames/FramesFixture.h"
#include "tests/support/framework/ShownTooltip.h"

#include "uitoolkit/bars/KTFrameImpl.h"
#include "uitoolkit/bars/KTPopupMenuBar.h"
#include "uitoolkit/bars/KTToolbarMenuButton.h"
#include "uitoolkit/customize/KTCmdUsageCount.h"
#include "uitoolkit/customize/KTDialogMenuHelper.h"
#include "uitoolkit/customize/KTKeyboardManager.h"
#include "uitoolkit/customize/KTUserTool.h"
#include "uitoolkit/customize/KTUserToolsManager.h"

#include <commctrl.h>

#include <string>

namespace
{

const UINT kToolsEntry = 33199;
const UINT kFirstTool = 33200;
const UINT kLastTool = 33209;

// Runs the tool instead of the shell: records the program and answers success.
std::vector<std::wstring> s_executed;
HINSTANCE WINAPI RecordExecute(HWND, LPCWSTR, LPCWSTR lpszFile, LPCWSTR, LPCWSTR, INT)
{
    s_executed.push_back(lpszFile != nullptr ? lpszFile : L"");
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

} // namespace

class FrameHooksTest : public FramesTest
{
protected:
    void TearDown() override
    {
        CloseOpenMenu();
        FramesTest::TearDown();
    }

    // The text of the tooltip that shows after the pointer glided from ptFrom to rest at ptTo; its
    // tool in m_tipTool. The tip of the tool it rested on before can still show when the glide has
    // been played (a busy machine): the wait is for a tip of the tool at ptTo. It is the one shown
    // since the glide began, as it showed: the tooltip takes it away again after its pop-up time,
    // which the display's round trips that bring the pointer to rest can outlast.
    std::wstring TipAfterGliding(POINT ptFrom, POINT ptTo, int nSteps)
    {
        m_tipTool = TOOLINFOW{};
        ShownTips shown;
        EXPECT_TRUE(shown.Recording()) << "the tips shown are recorded";
        UserInput input;
        input.MoveTo(ptFrom).Pause(100).Glide(ptFrom, ptTo, nSteps);
        Play(input);
        SettlePointerAt(ptTo);
        const bool bShown = PumpUntil([&] { return shown.ShownAt(ptTo) != nullptr; }, kStateWaitMs);
        EXPECT_TRUE(bShown) << "a tip shown for the tool the pointer rests on; shown: " << Narrow(shown.Texts())
                            << "; showing now: " << Narrow(ShownTooltipText());
        if (!bShown)
            return ShownTooltipText();
        m_tipTool = shown.ShownAt(ptTo)->tool;
        return shown.ShownAt(ptTo)->text;
    }
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
    // The same for a toolbar button, reached from below.
    std::wstring HoverTooltip(int iIndex)
    {
        const POINT pt = ItemCentre(&m_wndToolBar, iIndex);
        return TipAfterGliding({pt.x, pt.y + 60}, pt, 6);
    }
    // Turns the toolbar's tips on and finds its Open and Copy buttons.
    void EnableToolbarTips()
    {
        m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        m_wndToolBar.EnableToolTips(TRUE);
        m_iOpen = m_wndToolBar.CommandToIndex(ID_FRAMES_OPEN);
        m_iCopy = m_wndToolBar.CommandToIndex(ID_FRAMES_COPY);
        ASSERT_GE(m_iOpen, 0);
        ASSERT_GE(m_iCopy, 0);
    }

    int m_iOpen = -1;
    int m_iCopy = -1;
    TOOLINFOW m_tipTool = {};
};

TEST_F(FrameHooksTest, AToolbarButtonsTipComesFromTheFramesToolbarHookWhenItGivesOne)
{
    ASSERT_NO_FATAL_FAILURE(EnableToolbarTips());
    m_pFrame->m_uiHookedTipCmd = ID_FRAMES_OPEN;
    EXPECT_EQ(L"Open from the frame", HoverTooltip(m_iOpen));
    SaveScreenshot(L"frames_toolbar_tip_from_the_frame.bmp");
    EXPECT_EQ(L"Copy", HoverTooltip(m_iCopy)) << "the hook gives nothing: the command's own tip";
    EXPECT_GE(m_pFrame->m_nToolbarHookCalls, 2);
}

TEST_F(FrameHooksTest, AButtonsTipFilledByTheFramesMenuButtonHookShowsOverTheButton)
{
    ASSERT_NO_FATAL_FAILURE(EnableToolbarTips());
    m_pFrame->m_uiMenuTipCmd = ID_FRAMES_OPEN;
    // The hook gives only the text: the bar makes the button the tool.
    EXPECT_EQ(L"Opened by the frame", HoverTooltip(m_iOpen));
    const TOOLINFOW ti = m_tipTool;
    EXPECT_EQ(m_wndToolBar.GetSafeHwnd(), ti.hwnd);
    EXPECT_EQ(static_cast<UINT_PTR>(ID_FRAMES_OPEN), ti.uId);
    EXPECT_EQ(m_wndToolBar.GetButton(m_iOpen)->m_rect, CRect(ti.rect));
    EXPECT_EQ(L"Copy", HoverTooltip(m_iCopy)) << "the hook fills nothing: the command's own tip";
}

TEST_F(FrameHooksTest, RestingOnTheShowAllItemOfAPersonalisedMenuShowsItsKey)
{
    CList<UINT, UINT> basic;
    basic.AddTail(ID_FRAMES_NEW);
    CKTToolBar::SetBasicCommands(basic);
    CKTToolBar::GetUsageCount().Reset();
    struct Options
    {
        BOOL m_bRecentlyUsed = CKTToolBar::m_bRecentlyUsedMenus;
        BOOL m_bAfterDelay = CKTToolBar::m_bShowAllMenusAfterDelay;
        ~Options()
        {
            CKTToolBar::m_bRecentlyUsedMenus = m_bRecentlyUsed;
            CKTToolBar::m_bShowAllMenusAfterDelay = m_bAfterDelay;
            CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;
        }
    } options;
    CKTToolBar::m_bRecentlyUsedMenus = TRUE;
    // Resting there would expand the menu before the tip is read.
    CKTToolBar::m_bShowAllMenusAfterDelay = FALSE;

    const POINT ptTitle = ItemCentre(&m_wndMenuBar, 0);
    {
        UserInput input;
        input.MoveTo(ptTitle).Pause(100).LeftDown().LeftUp();
        Play(input);
    }
    EXPECT_TRUE(PumpUntil([] { return CKTPopupMenu::GetActiveMenu() != nullptr; }, kStateWaitMs))
        << "the click to open the File menu";
    CKTPopupMenu* pPopup = CKTPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, pPopup) << "the click opened the File menu";
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(2, pBar->GetCount()) << "New and the show-all item";
    ASSERT_TRUE(pBar->GetButton(1)->IsKindOf(RUNTIME_CLASS(CKTShowAllButton)));
    CRect rectNew = pBar->GetButton(0)->m_rect;
    CRect rectShowAll = pBar->GetButton(1)->m_rect;
    pBar->ClientToScreen(&rectNew);
    pBar->ClientToScreen(&rectShowAll);
    const std::wstring strTip = TipAfterGliding(rectNew.CenterPoint(), rectShowAll.CenterPoint(), 4);
    SaveScreenshot(L"frames_show_all_item_tip.bmp");
    // "Expand (" and Ctrl with the down-arrow key, as the keyboard names them.
    const std::wstring strEnd = L"+Down)";
    EXPECT_EQ(0u, strTip.find(L"Expand (")) << std::string(strTip.begin(), strTip.end());
    EXPECT_TRUE(strTip.size() > strEnd.size() &&
                strTip.compare(strTip.size() - strEnd.size(), strEnd.size(), strEnd) == 0)
        << std::string(strTip.begin(), strTip.end());
    EXPECT_EQ(2, pBar->GetCount()) << "resting on it did not expand the menu";
    CKTToolBar::GetUsageCount().Reset();
}

TEST_F(FrameHooksTest, AShortcutOfAUserToolRunsTheToolAndOtherShortcutsTheirCommands)
{
    CKTUserToolsManager manager(kToolsEntry, kFirstTool, kLastTool);
    CKTUserTool* pTool = manager.CreateNewTool();
    ASSERT_NE(nullptr, pTool);
    pTool->m_strLabel = L"Notes";
    pTool->SetCommand(L"C:\\windows\\notepad.exe");
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', ID_FRAMES_NEW},
                    {FVIRTKEY | FCONTROL, 'T', static_cast<WORD>(pTool->m_uiCmdId)}};
    const HACCEL hKeys = ::CreateAcceleratorTableW(keys, 2);
    const HACCEL hFrameKeys = m_pFrame->m_hAccelTable;
    // The keyboard manager keeps copies by the table's handle, which another test's may have had.
    CKTKeyboardManager::CleanUp();
    m_pFrame->m_hAccelTable = hKeys;
    const auto pfnExecute = CKTUserTool::m_pfnShellExecute;
    CKTUserTool::m_pfnShellExecute = &RecordExecute;
    s_executed.clear();

    FocusTheFrame();
    // Typed on the display: when its focus report reaches the frame after the test began, wine
    // takes the modifiers from the display's keyboard and would drop a Ctrl only SendInput pressed.
    UserInput input;
    input.DisplayKey("ctrl", true).DisplayKey("t", true).DisplayKey("t", false).DisplayKey("ctrl", false);
    input.DisplayKey("ctrl", true).DisplayKey("n", true).DisplayKey("n", false).DisplayKey("ctrl", false);
    Play(input);
    EXPECT_TRUE(PumpUntil([&] { return !s_executed.empty() && !m_pFrame->m_commands.empty(); }, kStateWaitMs))
        << "the tool run and the command given; tools run: " << s_executed.size()
        << ", commands: " << m_pFrame->m_commands.size();

    CKTUserTool::m_pfnShellExecute = pfnExecute;
    m_pFrame->m_hAccelTable = hFrameKeys;
    CKTKeyboardManager::CleanUp();
    ::DestroyAcceleratorTable(hKeys);
    ASSERT_EQ(1u, s_executed.size()) << "Ctrl+T ran the tool";
    EXPECT_EQ(std::wstring(L"C:\\windows\\notepad.exe"), s_executed[0]);
    EXPECT_EQ(std::vector<UINT>{ID_FRAMES_NEW}, m_pFrame->m_commands) << "Ctrl+N its command, nothing else";
}

TEST_F(FrameHooksTest, WhileADialogsMenuIsOpenThePointerOverTheFrameLightsNoButton)
{
    // A dialog of the program beside the frame with its own popup menu open.
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(WS_EX_DLGMODALFRAME, AfxRegisterWndClass(0), L"Dialog",
                                WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(400, 120, 640, 320), m_pFrame, 0));
    CKTDialogMenuHelper helper(&dialog);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_FRAMES_COPY, L"&Copy");
    ::AppendMenuW(hMenu, MF_STRING, ID_FRAMES_LEAF, L"&Leaf");
    auto* pPopup = new CKTPopupMenu;
    ASSERT_TRUE(pPopup->Create(&dialog, 420, 180, hMenu, FALSE, TRUE));
    ::DestroyMenu(hMenu);
    helper.SetActiveMenu(pPopup);
    EXPECT_TRUE(PumpUntil([&] { return pPopup->IsWindowVisible() != FALSE; }, kStateWaitMs))
        << "the dialog's menu shown";

    const int iOpen = m_wndToolBar.CommandToIndex(ID_FRAMES_OPEN);
    ASSERT_GE(iOpen, 0);
    const POINT pt = ItemCentre(&m_wndToolBar, iOpen);
    const POINT ptBelow = {pt.x, pt.y + 80};
    {
        UserInput input;
        input.MoveTo(ptBelow).Pause(50).Glide(ptBelow, pt, 6);
        // Play runs every message of the input, and the display's late reports of the moves come
        // in while the menu is still open: none of them is left for the bar once it has closed.
        Play(input);
        SettlePointerAt(pt);
    }
    EXPECT_EQ(nullptr, m_wndToolBar.GetHotButton()) << "the frame's windows do not see the pointer";
    EXPECT_TRUE(::IsWindow(pPopup->GetSafeHwnd())) << "only a click closes the menu";
    SaveScreenshot(L"frames_dialog_menu_open_over_frame.bmp");

    // Once the menu is gone the bar lights its button again.
    pPopup->SendMessage(WM_CLOSE);
    helper.SetActiveMenu(nullptr);
    PumpAndIdle();
    {
        UserInput input;
        input.MoveTo(ptBelow).Pause(50).Glide(ptBelow, pt, 6);
        Play(input);
        SettlePointerAt(pt);
    }
    EXPECT_TRUE(PumpUntil([&] { return m_wndToolBar.GetHotButton() != nullptr; }, kStateWaitMs))
        << "the button lit under the pointer";
    EXPECT_EQ(m_wndToolBar.GetButton(iOpen), m_wndToolBar.GetHotButton());
    dialog.DestroyWindow();
}

// A popup of the floating menu bar belongs to the main frame, not to the bar's floating frame: the
// frame lists its documents in the Window menu and takes the commands chosen.
TEST_F(FrameHooksTest, TheFloatingMenuBarsWindowMenuListsTheDocumentsAndItsCommandsReachTheFrame)
{
    OpenDocument(L"Report 1");
    OpenDocument(L"Report 2");
    m_pFrame->FloatControlBar(&m_wndMenuBar, CPoint(120, 200));
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(PumpUntil([&] { return m_wndMenuBar.GetParentFrame()->IsWindowVisible() != FALSE; }, kStateWaitMs))
        << "the floating menu bar shown";
    ASSERT_TRUE(m_wndMenuBar.IsFloating());
    auto titleOf = [this](LPCTSTR lpszText) {
        for (int i = 0; i < m_wndMenuBar.GetCount(); i++)
            if (m_wndMenuBar.GetButton(i)->m_strText == lpszText)
                return ItemCentre(&m_wndMenuBar, i);
        ADD_FAILURE() << "no title";
        return POINT{0, 0};
    };
    WaitUntilAClickReaches(m_wndMenuBar.GetSafeHwnd(), titleOf(L"&Window"), "the click to open the Window menu");
    {
        UserInput input;
        input.MoveTo(titleOf(L"&Window")).Pause(100).LeftDown().LeftUp();
        Play(input);
    }
    EXPECT_TRUE(PumpUntil([] { return CKTPopupMenu::GetActiveMenu() != nullptr; }, kStateWaitMs))
        << "the click to open the Window menu";
    CKTPopupMenu* pPopup = CKTPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, pPopup) << "the click opened the Window menu";
    EXPECT_EQ(static_cast<CFrameWnd*>(m_pFrame), CKTPopupMenu::GetTopFrame(pPopup));
    EXPECT_EQ((std::vector<UINT>{ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, 0, 0xFF00, 0xFF01}), PopupCommands(pPopup));
    SaveScreenshot(L"frames_floating_menu_bar_window_menu.bmp");
    {
        UserInput input;
        input.Press(VK_ESCAPE);
        Play(input);
    }
    EXPECT_TRUE(PumpUntil([] { return CKTPopupMenu::GetActiveMenu() == nullptr; }, kStateWaitMs))
        << "Escape to close the menu";
    EXPECT_EQ(nullptr, CKTPopupMenu::GetActiveMenu()) << "the frame handed Escape to the menu";

    // File, New: the command goes to the main frame. The menu closed has the frame restack its
    // floating bar again.
    WaitUntilAClickReaches(m_wndMenuBar.GetSafeHwnd(), titleOf(L"&File"), "the click to open the File menu");
    {
        UserInput input;
        input.MoveTo(titleOf(L"&File")).Pause(100).LeftDown().LeftUp();
        Play(input);
    }
    EXPECT_TRUE(PumpUntil([] { return CKTPopupMenu::GetActiveMenu() != nullptr; }, kStateWaitMs))
        << "the click to open the File menu";
    pPopup = CKTPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pItems = pPopup->GetMenuBar();
    const int iNew = pItems->CommandToIndex(ID_FRAMES_NEW);
    ASSERT_GE(iNew, 0);
    CRect rectNew = pItems->GetButton(iNew)->m_rect;
    pItems->ClientToScreen(&rectNew);
    {
        UserInput input;
        input.MoveTo(rectNew.CenterPoint()).Pause(100).LeftDown().Pause(50).LeftUp();
        Play(input);
    }
    EXPECT_TRUE(PumpUntil([&] { return CKTPopupMenu::GetActiveMenu() == nullptr && !m_pFrame->m_commands.empty(); },
                          kStateWaitMs))
        << "the click to choose New";
    EXPECT_EQ(nullptr, CKTPopupMenu::GetActiveMenu());
    EXPECT_EQ(std::vector<UINT>{ID_FRAMES_NEW}, m_pFrame->m_commands);
}
