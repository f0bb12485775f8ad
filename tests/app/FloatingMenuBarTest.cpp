// The program's menu bar floated beside a toolbar, with two work files open, as a user meets it:
// its floating caption offers no Close and refuses one, the toolbar's closes it, both stay above
// the main window when that is clicked, and its Window menu lists each document once.
#include "tests/app/MainFrameFixture.h"

#include "app/AppRes.h"
#include "uitoolkit/bars/KTMiniDockFrameWnd.h"

namespace
{
// The close button of a floating frame's small caption.
CPoint CaptionCloseButton(CWnd* frame)
{
    CRect rect;
    frame->GetWindowRect(&rect);
    const bool thick = (frame->GetStyle() & WS_THICKFRAME) != 0;
    const int cxFrame = GetSystemMetrics(thick ? SM_CXFRAME : SM_CXDLGFRAME);
    const int cyFrame = GetSystemMetrics(thick ? SM_CYFRAME : SM_CYDLGFRAME);
    return CPoint(rect.right - cxFrame - GetSystemMetrics(SM_CXSMSIZE) / 2 - 1,
                  rect.top + cyFrame + GetSystemMetrics(SM_CYSMCAPTION) / 2);
}

bool IsAbove(HWND window, HWND other)
{
    for (HWND h = GetWindow(other, GW_HWNDPREV); h != nullptr; h = GetWindow(h, GW_HWNDPREV))
        if (h == window)
            return true;
    return false;
}
} // namespace

TEST_F(MainFrameTest, AFloatingMenuBarRefusesToCloseStaysAboveTheMainWindowAndListsEachDocumentOnce)
{
    ASSERT_NE(OpenCopy(L"kest-floating-1.kest"), nullptr);
    ASSERT_NE(OpenCopy(L"kest-floating-2.kest"), nullptr);
    CKTMenuBar* menuBar = m_main->GetMenuBar();
    ASSERT_NE(menuBar, nullptr);
    CKTToolBar& standard = m_main->GetStandardBar();
    m_main->FloatControlBar(menuBar, CPoint(120, 560));
    m_main->FloatControlBar(&standard, CPoint(620, 560));
    m_main->RecalcLayout();
    EXPECT_TRUE(PumpUntil([&] {
        CFrameWnd* menuParent = menuBar->GetParentFrame();
        CFrameWnd* toolParent = standard.GetParentFrame();
        return menuParent && menuParent != m_main && menuParent->IsWindowVisible() && toolParent &&
               toolParent != m_main && toolParent->IsWindowVisible();
    })) << "the menu bar and the Standard bar floating";
    CFrameWnd* menuFrame = menuBar->GetParentFrame();
    CFrameWnd* toolFrame = standard.GetParentFrame();
    ASSERT_TRUE(menuFrame != nullptr && menuFrame->IsKindOf(RUNTIME_CLASS(CKTMiniDockFrameWnd)));
    ASSERT_TRUE(toolFrame != nullptr && toolFrame->IsKindOf(RUNTIME_CLASS(CKTMiniDockFrameWnd)));

    // The floating menu bar's system menu: no Restore, Minimize or Maximize, and Close greyed.
    HMENU sysMenu = GetSystemMenu(menuFrame->m_hWnd, FALSE);
    ASSERT_NE(sysMenu, nullptr);
    EXPECT_NE(GetMenuState(sysMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    for (UINT command : {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE})
        EXPECT_EQ(GetMenuState(sysMenu, command, MF_BYCOMMAND), static_cast<UINT>(-1)) << command;
    EXPECT_EQ(GetMenuState(GetSystemMenu(toolFrame->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // A click on the main window's status bar brings it forward, not over its floating bars.
    CRect status;
    m_main->GetStatusBar().GetWindowRect(&status);
    UserInput click;
    click.MoveTo(CPoint(status.left + 40, status.CenterPoint().y)).Pause(100).LeftDown().Pause(50).LeftUp();
    PlayAsTheProgram(click);
    // The click handled (taken from the queue), then the floating bars above the main window again.
    EXPECT_TRUE(PumpAsTheProgramUntil([&] {
        return InputTaken() && IsAbove(menuFrame->m_hWnd, m_main->m_hWnd) && IsAbove(toolFrame->m_hWnd, m_main->m_hWnd);
    })) << "the click handled and the floating bars above the main window";
    EXPECT_TRUE(IsAbove(menuFrame->m_hWnd, m_main->m_hWnd)) << "the floating menu bar";
    EXPECT_TRUE(IsAbove(toolFrame->m_hWnd, m_main->m_hWnd)) << "the floating Standard bar";
    CRect shot;
    m_main->GetWindowRect(&shot);
    CRect frames;
    menuFrame->GetWindowRect(&frames);
    shot.UnionRect(&shot, &frames);
    toolFrame->GetWindowRect(&frames);
    shot.UnionRect(&shot, &frames);
    shot.IntersectRect(&shot, CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/floating-menu-bar-two-documents.bmp", shot));

    // The caption's close button, the system command and the close message: the menu bar stays.
    UserInput closeMenuBar;
    closeMenuBar.MoveTo(CaptionCloseButton(menuFrame)).Pause(100).LeftDown().Pause(50).LeftUp();
    PlayAsTheProgram(closeMenuBar);
    // The click has been handled once it is taken from the queue; the messages are sent.
    EXPECT_TRUE(PumpAsTheProgramUntil(InputTaken)) << "the click on the caption's close button taken";
    menuFrame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    menuFrame->SendMessage(WM_CLOSE);
    PumpQueued();
    EXPECT_TRUE(menuBar->IsWindowVisible()) << "the menu bar would be gone for good";
    EXPECT_TRUE(menuFrame->IsWindowVisible());

    // Its Window menu lists the two documents once, and again when opened a second time.
    const int windowTitle = [&] {
        for (int i = 0; i < menuBar->GetCount(); ++i)
            if (menuBar->GetButton(i)->m_strText == L"&Window")
                return i;
        return -1;
    }();
    ASSERT_GE(windowTitle, 0);
    for (int pass = 0; pass < 2; ++pass)
    {
        CRect title;
        menuBar->GetItemRect(windowTitle, &title);
        menuBar->ClientToScreen(&title);
        UserInput open;
        open.MoveTo(title.CenterPoint()).Pause(100).LeftDown().Pause(50).LeftUp();
        PlayAsTheProgram(open);
        EXPECT_TRUE(PumpAsTheProgramUntil([] {
            return CKTPopupMenu::GetActiveMenu() && CKTPopupMenu::GetActiveMenu()->IsWindowVisible();
        })) << "the Window menu open";
        CKTPopupMenu* menu = CKTPopupMenu::GetActiveMenu();
        ASSERT_NE(menu, nullptr) << pass;
        int documents = 0;
        for (int i = 0; i < menu->GetMenuBar()->GetCount(); ++i)
        {
            const UINT command = menu->GetMenuBar()->GetButton(i)->m_nID;
            documents += command >= 0xFF00 && command != static_cast<UINT>(-1) ? 1 : 0;
        }
        EXPECT_EQ(documents, 2) << pass;
        EXPECT_EQ(OpenMenuItems().back(), L"&Windows...") << pass;
        if (pass == 0)
        {
            CRect popup;
            menu->GetWindowRect(&popup);
            popup.UnionRect(&popup, &title);
            EXPECT_TRUE(SaveScreenArea(L"screenshots/floating-menu-bar-window-menu.bmp", popup));
        }
        UserInput escape;
        escape.Press(VK_ESCAPE);
        PlayAsTheProgram(escape);
        EXPECT_TRUE(PumpAsTheProgramUntil([] { return !CKTPopupMenu::GetActiveMenu(); })) << "the Window menu closed";
        EXPECT_EQ(CKTPopupMenu::GetActiveMenu(), nullptr) << pass;
    }

    // A command chosen in one of its menus reaches the program: View, Status Bar hides the bar.
    ASSERT_TRUE(m_main->GetStatusBar().IsWindowVisible());
    const int viewTitle = [&] {
        for (int i = 0; i < menuBar->GetCount(); ++i)
            if (menuBar->GetButton(i)->m_strText == L"&View")
                return i;
        return -1;
    }();
    ASSERT_GE(viewTitle, 0);
    CRect view;
    menuBar->GetItemRect(viewTitle, &view);
    menuBar->ClientToScreen(&view);
    UserInput openView;
    openView.MoveTo(view.CenterPoint()).Pause(100).LeftDown().Pause(50).LeftUp();
    PlayAsTheProgram(openView);
    EXPECT_TRUE(PumpAsTheProgramUntil([] {
        return CKTPopupMenu::GetActiveMenu() && CKTPopupMenu::GetActiveMenu()->IsWindowVisible();
    })) << "the View menu open";
    CKTPopupMenu* viewMenu = CKTPopupMenu::GetActiveMenu();
    ASSERT_NE(viewMenu, nullptr);
    CKTPopupMenuBar* items = viewMenu->GetMenuBar();
    const int statusItem = items->CommandToIndex(ID_VIEW_STATUS_BAR);
    ASSERT_GE(statusItem, 0);
    EXPECT_EQ(items->GetButton(statusItem)->m_nStyle & TBBS_DISABLED, 0u) << "its state comes from the program";
    CRect item = items->GetButton(statusItem)->m_rect;
    items->ClientToScreen(&item);
    UserInput choose;
    choose.MoveTo(item.CenterPoint()).Pause(100).LeftDown().Pause(50).LeftUp();
    PlayAsTheProgram(choose);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return !m_main->GetStatusBar().IsWindowVisible(); }))
        << "the status bar hidden";
    EXPECT_FALSE(m_main->GetStatusBar().IsWindowVisible());

    // The Standard bar closes from its caption.
    UserInput closeToolbar;
    closeToolbar.MoveTo(CaptionCloseButton(toolFrame)).Pause(100).LeftDown().Pause(50).LeftUp();
    PlayAsTheProgram(closeToolbar);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return !standard.IsWindowVisible(); })) << "the Standard bar closed";
    EXPECT_FALSE(standard.IsWindowVisible());
}
