// The toolkit's frame windows: the MDI client area with and without tabs, the document windows'
// keys while a menu is open, context help, the dock bars' right-click message, and the frame
// kinds the toolkit finds its hooks on.
#include "tests/uitoolkit/frames/FramesFixture.h"

#include "framework/AfxDockBar.h"
#include "uitoolkit/bars/KTFrameImpl.h"
#include "uitoolkit/bars/KTFrameWnd.h"
#include "uitoolkit/bars/KTOleIPFrameWnd.h"

#include <functional>
#include <ios>

TEST_F(FramesTest, ClientAreaWithoutTabsFillsItsRectangleAndClosingChangesNoLayout)
{
    CKTMDIClientArea& client = m_pFrame->GetClientArea();
    ASSERT_EQ(m_pFrame->m_hWndMDIClient, client.GetSafeHwnd()) << "the MDI client is subclassed";
    EXPECT_FALSE(client.AreMDITabs());
    ASSERT_NE(nullptr, client.GetTabWnd().GetSafeHwnd());
    EXPECT_FALSE(client.GetTabWnd().IsWindowVisible());
    // The documents' tabs: a frame of their own, nothing erased, an inner frame, plain labels.
    EXPECT_TRUE(client.GetTabWnd().m_bFlatFrame);
    EXPECT_TRUE(client.GetTabWnd().m_bNoEraseBkgnd);
    EXPECT_TRUE(client.GetTabWnd().m_bInnerFrame);
    EXPECT_TRUE(client.GetTabWnd().GetDisplayFlag());

    CMDIChildWnd* pFirst = OpenDocument(L"Report 1");
    OpenDocument(L"Report 2");
    CRect rectBefore;
    client.GetWindowRect(&rectBefore);
    EXPECT_EQ(0, client.GetTabWnd().GetTabsNum());
    pFirst->MDIDestroy();
    PumpAndIdle();
    CRect rectAfter;
    client.GetWindowRect(&rectAfter);
    EXPECT_EQ(rectBefore, rectAfter);
    EXPECT_FALSE(client.GetTabWnd().IsWindowVisible());
}

TEST_F(FramesTest, TabStripHidesWhenSingleAsSetAndActivateTabPicksTheDocument)
{
    CKTMDIClientArea& client = m_pFrame->GetClientArea();
    client.GetTabWnd().HideSingleTab(TRUE);
    client.EnableMDITabs(TRUE);
    CMDIChildWnd* pFirst = OpenDocument(L"Report 1");
    m_pFrame->RecalcLayout();
    PumpAndIdle();
    ASSERT_EQ(1, client.GetTabWnd().GetTabsNum());
    EXPECT_FALSE(client.GetTabWnd().IsWindowVisible()) << "one document: no strip";
    CRect rectSingle;
    client.GetWindowRect(&rectSingle);

    CMDIChildWnd* pSecond = OpenDocument(L"Report 2");
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(PumpUntil([&] { return client.GetTabWnd().IsWindowVisible() != FALSE; }, kStateWaitMs))
        << "the strip shown for two documents";
    ASSERT_EQ(2, client.GetTabWnd().GetTabsNum());
    EXPECT_TRUE(client.GetTabWnd().IsWindowVisible()) << "two documents: the strip shows";
    CRect rectTwo;
    client.GetWindowRect(&rectTwo);
    EXPECT_LT(rectTwo.Height(), rectSingle.Height()) << "the strip takes its room";
    SaveScreenshot(L"frames_mdi_tabs_two_documents.bmp");

    client.ActivateTab(pFirst->GetSafeHwnd());
    EXPECT_EQ(client.GetTabWnd().GetTabFromHwnd(pFirst->GetSafeHwnd()), client.GetTabWnd().GetActiveTab());
    client.ActivateTab(pSecond->GetSafeHwnd());
    EXPECT_EQ(client.GetTabWnd().GetTabFromHwnd(pSecond->GetSafeHwnd()), client.GetTabWnd().GetActiveTab());

    pSecond->MDIDestroy();
    EXPECT_TRUE(PumpUntil([&] { return !client.GetTabWnd().IsWindowVisible(); }, kStateWaitMs))
        << "the strip hidden for one document";
    EXPECT_FALSE(client.GetTabWnd().IsWindowVisible()) << "single again: hidden again";
}

TEST_F(FramesTest, ActivatingADocumentThroughTheMDIMovesTheActiveTab)
{
    CKTMDIClientArea& client = m_pFrame->GetClientArea();
    client.EnableMDITabs(TRUE);
    CMDIChildWnd* pFirst = OpenDocument(L"Report 1");
    CMDIChildWnd* pSecond = OpenDocument(L"Report 2");
    CMDIChildWnd* pThird = OpenDocument(L"Report 3");
    CKTTabWnd& tabs = client.GetTabWnd();
    ASSERT_EQ(3, tabs.GetTabsNum());
    ASSERT_EQ(tabs.GetTabFromHwnd(pThird->GetSafeHwnd()), tabs.GetActiveTab()) << "the newest document's tab";
    // Null: another document than before, whichever the MDI picks.
    const struct
    {
        const char* how;
        std::function<void()> activate;
        CMDIChildWnd* pExpected;
    } cases[] = {
        {"the frame's MDIActivate", [&] { m_pFrame->MDIActivate(pFirst); }, pFirst},
        {"the document's own MDIActivate", [&] { pSecond->MDIActivate(); }, pSecond},
        {"the next document (WM_MDINEXT)", [&] { m_pFrame->MDINext(); }, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        CMDIChildWnd* pBefore = m_pFrame->MDIGetActive();
        c.activate();
        EXPECT_TRUE(PumpUntil(
            [&] {
                CMDIChildWnd* pNow = m_pFrame->MDIGetActive();
                return pNow != nullptr && pNow != pBefore && tabs.GetTabFromHwnd(pNow->GetSafeHwnd()) == tabs.GetActiveTab();
            },
            kStateWaitMs))
            << "another document active with its tab";
        CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
        ASSERT_NE(nullptr, pActive);
        EXPECT_EQ(c.pExpected != nullptr ? c.pExpected : pActive, pActive);
        EXPECT_NE(pBefore, pActive);
        EXPECT_EQ(tabs.GetTabFromHwnd(pActive->GetSafeHwnd()), tabs.GetActiveTab());
    }
}

TEST_F(FramesTest, TabStripHidesWithoutDocumentsAsSetAndTheClientAreaGrowsBack)
{
    CKTMDIClientArea& client = m_pFrame->GetClientArea();
    CKTTabWnd& tabs = client.GetTabWnd();
    tabs.HideNoTabs(TRUE);
    client.EnableMDITabs(TRUE);
    m_pFrame->RecalcLayout();
    PumpAndIdle();
    EXPECT_FALSE(tabs.IsWindowVisible()) << "no document: no strip";
    CRect rectEmpty;
    client.GetWindowRect(&rectEmpty);

    CMDIChildWnd* pOnly = OpenDocument(L"Report 1");
    ASSERT_EQ(1, tabs.GetTabsNum());
    EXPECT_TRUE(tabs.IsWindowVisible()) << "one document: the strip shows";
    CRect rectOne;
    client.GetWindowRect(&rectOne);
    EXPECT_LT(rectOne.Height(), rectEmpty.Height()) << "the strip takes its room";
    SaveScreenshot(L"frames_mdi_tabs_one_document.bmp");

    pOnly->MDIDestroy();
    EXPECT_TRUE(PumpUntil([&] { return tabs.GetTabsNum() == 0 && !tabs.IsWindowVisible(); }, kStateWaitMs))
        << "the strip hidden with the last document";
    EXPECT_EQ(0, tabs.GetTabsNum());
    EXPECT_FALSE(tabs.IsWindowVisible()) << "the last document closed: the strip hides";
    CRect rectAfter;
    client.GetWindowRect(&rectAfter);
    EXPECT_EQ(rectEmpty, rectAfter) << "the client area grows back";
}

TEST_F(FramesTest, ADocumentWindowLetsKeysPassWhileAToolkitMenuIsOpen)
{
    CMDIChildWnd* pChild = OpenDocument(L"Report 1");
    // Keys typed go to the document.
    pChild->GetActiveView()->SetFocus();
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_FRAMES_COPY, L"&Copy");
    auto* pPopup = new CKTPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 120, 120, hMenu, FALSE, TRUE));
    ::DestroyMenu(hMenu);
    EXPECT_TRUE(PumpUntil([&] { return CKTFrameSupport::GetActivePopupMenu() == pPopup; }, kStateWaitMs))
        << "the menu open";
    ASSERT_EQ(pPopup, CKTFrameSupport::GetActivePopupMenu());
    // The child translates no key the open menu needs: the first and last messages of the range
    // it keeps untranslated, and the one after it, which it hands to the framework.
    const struct
    {
        UINT message;
        WPARAM wParam;
    } cases[] = {{WM_KEYDOWN, VK_DOWN}, {0x108, 0}, {0x109, 'c'}};
    for (const auto& c : cases)
    {
        MSG msg = {pChild->GetSafeHwnd(), c.message, c.wParam, 0, 0, {0, 0}};
        EXPECT_FALSE(pChild->PreTranslateMessage(&msg)) << std::hex << c.message;
    }

    ASSERT_EQ(pChild->GetActiveView()->GetSafeHwnd(), ::GetFocus());
    UserInput input;
    input.Press(VK_DOWN).Pause(50).Press(VK_RETURN);
    Play(input);
    EXPECT_TRUE(PumpUntil([&] { return CKTPopupMenu::GetActiveMenu() == nullptr && !m_pFrame->m_commands.empty(); },
                          kStateWaitMs))
        << "Enter to choose the item and close the menu";
    EXPECT_EQ(nullptr, CKTPopupMenu::GetActiveMenu());
    EXPECT_EQ(std::vector<UINT>{ID_FRAMES_COPY}, m_pFrame->m_commands);
}

TEST_F(FramesTest, ClosingTheFrameClosesTheObjectActiveInPlaceFirst)
{
    struct CClosingItem : COleClientItem
    {
        int m_nCloses = 0;
        BOOL m_bFrameAlive = FALSE;
        HWND m_hFrame = nullptr;
        void Close() override
        {
            m_nCloses++;
            m_bFrameAlive = ::IsWindow(m_hFrame);
        }
    } item;
    item.m_hFrame = m_hFrame;
    m_pFrame->m_pActiveItem = &item;
    // Not the application's main window: its close would end the test program.
    TestApp().m_pMainWnd = nullptr;
    m_pFrame->SendMessage(WM_CLOSE);
    PumpAndIdle();
    EXPECT_EQ(1, item.m_nCloses);
    EXPECT_TRUE(item.m_bFrameAlive) << "before the frame goes";
    EXPECT_FALSE(::IsWindow(m_hFrame));
}

TEST_F(FramesTest, WinHelpWithContextZeroDuringContextHelpOpensNoHelp)
{
    // Inside the help loop a WinHelp call with context 0 runs context help again: the frame stays
    // in help mode, and Escape ends the one loop.
    UserInput input;
    CFramesMainFrame* pFrame = m_pFrame;
    input.Call(AwaitStep([pFrame] { return pFrame->m_bHelpMode == CFrameWnd::HELP_ACTIVE; }, "context help running"))
        .Call([&] { m_pFrame->PostMessage(WM_COMMAND, CFramesMainFrame::kWinHelpProbeCommand); })
        .Call(AwaitStep([pFrame] { return pFrame->m_nHelpCalls > 0; }, "the WinHelp call inside the help loop"))
        .Press(VK_ESCAPE);
    input.Start();
    m_pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    input.Wait();
    PumpAndIdle();
    EXPECT_EQ(1, m_pFrame->m_nHelpCalls);
    EXPECT_TRUE(m_pFrame->m_bHelpModeAfterWinHelp);
    EXPECT_FALSE(m_pFrame->IsContextHelpRunning());
    EXPECT_EQ((int)CFrameWnd::HELP_INACTIVE, m_pFrame->m_bHelpMode);
}

TEST_F(FramesTest, RightClickOnAnEmptyDockBarAsksTheFrameForTheBarsMenu)
{
    CControlBar* pDockBar = m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pDockBar);
    CRect rectDock, rectToolbar;
    pDockBar->GetWindowRect(&rectDock);
    m_wndToolBar.GetWindowRect(&rectToolbar);
    const POINT pt = {rectDock.right - 10, rectToolbar.CenterPoint().y};
    UserInput input;
    input.MoveTo(pt).RightDown().RightUp();
    Play(input);
    EXPECT_TRUE(PumpUntil([&] { return !m_pFrame->m_toolbarMenuRequests.empty(); }, kStateWaitMs))
        << "the frame asked for the bars' menu";
    ASSERT_EQ(1u, m_pFrame->m_toolbarMenuRequests.size());
    EXPECT_EQ(pDockBar->GetSafeHwnd(), m_pFrame->m_toolbarMenuRequests[0]);
}

TEST(FrameKindsTest, EveryToolkitFrameKindOffersTheHooks)
{
    CKTMDIFrameWnd mdi;
    CKTFrameWnd sdi;
    CKTOleIPFrameWnd ip;
    CKTOleDocIPFrameWnd docIp;
    CFrameWnd plain;
    EXPECT_EQ(&mdi.GetFrameSupport(), KTGetFrameSupport(&mdi));
    EXPECT_EQ(&sdi.GetFrameSupport(), KTGetFrameSupport(&sdi));
    EXPECT_EQ(&ip.GetFrameSupport(), KTGetFrameSupport(&ip));
    EXPECT_EQ(&docIp.GetFrameSupport(), KTGetFrameSupport(&docIp));
    EXPECT_EQ(nullptr, KTGetFrameHooks(&plain));
    EXPECT_EQ(nullptr, KTGetFrameHooks(nullptr));
    for (CKTFrameHooks* pHooks : {KTGetFrameHooks(&mdi), KTGetFrameHooks(&sdi), KTGetFrameHooks(&ip)})
    {
        ASSERT_NE(nullptr, pHooks);
        EXPECT_TRUE(pHooks->OnShowPopupMenu(nullptr));
        EXPECT_TRUE(pHooks->OnTearOffMenu(nullptr, nullptr));
        EXPECT_FALSE(pHooks->OnMenuButtonToolHitTest(nullptr, nullptr));
    }
    for (const char* name : {"CKTMDIFrameWnd", "CKTFrameWnd", "CKTOleIPFrameWnd", "CKTOleDocIPFrameWnd"})
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, pClass) << name;
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        EXPECT_NE(nullptr, KTGetFrameHooks(static_cast<CWnd*>(pObject.get()))) << name;
    }
}

TEST(SingleDocumentFrameTest, MenuBarTakesTheMenuOfASingleDocumentFrame)
{
    auto* pFrame = new CKTFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_FRAMES_MAIN, WS_OVERLAPPEDWINDOW));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CKTMenuBar menuBar;
    ASSERT_TRUE(menuBar.Create(pFrame));
    EXPECT_EQ(&menuBar, pFrame->GetMenuBar());
    EXPECT_EQ(nullptr, ::GetMenu(pFrame->GetSafeHwnd()));
    EXPECT_EQ(3, menuBar.GetCount());
    pFrame->ShowWindow(SW_SHOW);
    pFrame->DockControlBar(&menuBar);
    pFrame->RecalcLayout();
    PumpAndIdle();
    pFrame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(nullptr, ::GetMenu(pFrame->GetSafeHwnd()));
    pFrame->DestroyWindow();
    PumpAndIdle();
}

namespace
{
// The screen's pixels of a row across the middle of the window's client area.
std::vector<COLORREF> ClientRowPixels(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(&rect);
    pWnd->ClientToScreen(&rect);
    std::vector<COLORREF> pixels;
    for (int x = rect.left + 2; x < rect.right - 2; x++)
        pixels.push_back(ScreenPixel(CPoint(x, rect.CenterPoint().y)));
    return pixels;
}
} // namespace

// A floating toolbar shows above its frame at every moment: when the frame comes up with no
// document open after the bar was floated, and when the last document window closes.
TEST_F(FramesTest, AFloatingToolbarShowsAboveItsFrameAtStartAndWhenTheLastDocumentCloses)
{
    const CRect rectClient = [this] {
        CRect rect;
        ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rect);
        return rect;
    }();
    ::SetCursorPos(2, 2);
    m_pFrame->FloatControlBar(&m_wndToolBar, CPoint(rectClient.left + 60, rectClient.top + 60));
    PumpAndIdle();
    ASSERT_TRUE(m_wndToolBar.IsFloating());
    CWnd* pMini = m_wndToolBar.GetParentFrame();
    ASSERT_NE(nullptr, pMini);
    EXPECT_TRUE(PumpUntil([&] { return pMini->IsWindowVisible() != FALSE; }, kStateWaitMs)) << "the floating bar shown";
    // Painted at once; the pumping's last look at an empty queue puts the painting on the screen.
    pMini->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpAndIdle();
    const std::vector<COLORREF> shown = ClientRowPixels(&m_wndToolBar);
    ASSERT_FALSE(shown.empty());

    const char* moments[] = {"the frame shown again with no document", "the last document closed"};
    for (const char* moment : moments)
    {
        if (moment == moments[0])
        {
            // As at start-up: the floating frames are shown before the main window.
            m_pFrame->ShowWindow(SW_HIDE);
            PumpAndIdle();
            pMini->ShowWindow(SW_SHOWNOACTIVATE);
            PumpAndIdle();
            m_pFrame->ShowWindow(SW_SHOWNORMAL);
            m_pFrame->UpdateWindow();
            ::SetForegroundWindow(m_hFrame);
        }
        else
        {
            CMDIChildWnd* pChild = OpenDocument(L"Report 1");
            ASSERT_NE(nullptr, pChild);
            pChild->MDIDestroy();
        }
        EXPECT_TRUE(PumpUntil([&] { return ClientRowPixels(&m_wndToolBar) == shown; }, kStateWaitMs))
            << "the bar's buttons on the screen: " << moment;
        EXPECT_EQ(shown, ClientRowPixels(&m_wndToolBar)) << "the bar's buttons are on the screen: " << moment;
        SaveScreenshot(moment == moments[0] ? L"floating_bar_at_start.bmp" : L"floating_bar_after_last_document.bmp");
    }
}
