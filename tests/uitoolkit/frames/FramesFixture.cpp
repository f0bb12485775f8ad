#include "tests/uitoolkit/frames/FramesFixture.h"

#include "framework/AfxMsgMap.h"
#include "uitoolkit/bars/KTBarPopupMessage.h"
#include "uitoolkit/bars/KTMenuStore.h"
#include "uitoolkit/bars/KTPopupMenuBar.h"
#include "uitoolkit/looks/KTVisualManagerXP.h"

#include <cstdio>
#include <string>

IMPLEMENT_DYNCREATE(CFramesMainFrame, CKTMDIFrameWnd)
IMPLEMENT_DYNCREATE(CFramesChildFrame, CKTMDIChildWnd)
IMPLEMENT_DYNCREATE(CFramesView, CView)

BOOL CFramesMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == (int)CN_COMMAND && pHandlerInfo == nullptr && nID >= ID_FRAMES_NEW && nID <= ID_FRAMES_WINDOWS)
    {
        m_commands.push_back(nID);
        return TRUE;
    }
    if (nCode == (int)CN_UPDATE_COMMAND_UI && nID >= ID_FRAMES_NEW && nID <= ID_FRAMES_WINDOWS)
    {
        static_cast<CCmdUI*>(pExtra)->Enable(nID != ID_FRAMES_PASTE);
        return TRUE;
    }
    if (nCode == (int)CN_COMMAND && pHandlerInfo != nullptr && nID >= ID_FRAMES_NEW && nID <= ID_FRAMES_WINDOWS)
        return TRUE;
    return CKTMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CFramesMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KTGetToolbarPopupMenuMessage())
    {
        m_toolbarMenuRequests.push_back(reinterpret_cast<HWND>(wParam));
        return 0;
    }
    if (message == KT_WM_RESETMENU && message != 0)
    {
        m_resetMenus.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kWinHelpProbeCommand)
    {
        WinHelp(0);
        m_bHelpModeAfterWinHelp = m_bHelpMode != HELP_INACTIVE && IsContextHelpRunning();
        return 0;
    }
    return CKTMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void CFramesMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    m_nHelpCalls++;
    m_lastHelpData = dwData;
    CKTMDIFrameWnd::WinHelp(dwData, nCmd);
}

void CFramesView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, RGB(255, 255, 240));
}

void FramesTest::SetUp()
{
    CKTToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    m_pFrame = new CFramesMainFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_FRAMES_MAIN, WS_OVERLAPPEDWINDOW));
    m_hFrame = m_pFrame->GetSafeHwnd();
    TestApp().m_pMainWnd = m_pFrame;
    m_pFrame->SetWindowPos(nullptr, 20, 20, 640, 440, SWP_NOZORDER);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_wndMenuBar.Create(m_pFrame));
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&m_wndMenuBar);
    ASSERT_TRUE(m_wndToolBar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(m_wndToolBar.LoadToolBar(IDR_FRAMES_TOOLBAR));
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&m_wndToolBar);
    m_pTemplate = std::make_unique<CMultiDocTemplate>(IDR_FRAMES_DOC, nullptr, RUNTIME_CLASS(CFramesChildFrame),
                                                      RUNTIME_CLASS(CFramesView));
    m_pFrame->ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hFrame);
    m_pFrame->RecalcLayout();
    // Keys go to the active window: the tests start once the frame is it.
    EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_hFrame && ::GetActiveWindow() == m_hFrame; },
                          kStateWaitMs))
        << "the frame active in front";
}

void FramesTest::TearDown()
{
    if (m_pFrame != nullptr && ::IsWindow(m_hFrame))
        m_pFrame->DestroyWindow();
    TestApp().m_pMainWnd = nullptr;
    PumpAndIdle();
    m_pTemplate.reset();
    // This test's menus are gone; a later test's menu may get the same handle value and would
    // otherwise load the copies stored here.
    CKTMenuFileStore::Get().RemoveAll();
    // A windows-dialog item makes its command a basic one, which would make the next test's
    // menus personalised.
    CKTToolBar::SetBasicCommands(CList<UINT, UINT>());
}

CMDIChildWnd* FramesTest::OpenDocument(LPCTSTR lpszTitle)
{
    CFrameWnd* pChild = m_pTemplate->CreateNewFrame(nullptr, nullptr);
    if (pChild == nullptr)
        return nullptr;
    m_pTemplate->InitialUpdateFrame(pChild, nullptr, TRUE);
    pChild->SetTitle(lpszTitle);
    pChild->OnUpdateFrameTitle(TRUE);
    EXPECT_TRUE(PumpUntil([&] { return m_pFrame->MDIGetActive() == pChild && pChild->IsWindowVisible(); }, kStateWaitMs))
        << "the document window shown and active";
    return static_cast<CMDIChildWnd*>(pChild);
}

void FramesTest::Play(UserInput& input)
{
    input.Start();
    EXPECT_TRUE(PumpUntil([&] { return input.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
    PumpAndIdle();
}

void FramesTest::SettlePointerAt(POINT pt)
{
    const auto pointerAt = [pt] {
        POINT at = {};
        return ::GetCursorPos(&at) && at.x == pt.x && at.y == pt.y;
    };
    // Whether the last moves played were the rest, with the pointer where it was to be.
    bool bRested = false;
    for (int nPutBack = 0;;)
    {
        // The reports of every warp so far are sent once the display has carried out what this
        // thread asked of it after them; the pump takes them.
        PumpAndIdle();
        EXPECT_TRUE(DisplayCaughtUpWith(m_hFrame)) << "the display caught up with the pointer's moves";
        PumpAndIdle();
        if (pointerAt() && bRested)
            return;
        if (pointerAt())
        {
            // The last moves can still have been lost: wine drops a move whose message went to
            // the window the pointer was over before (a late report addressed to it), with no word
            // to the window now under the pointer. So after the glide, and after each move that
            // put the pointer back, the hand rests: one pixel aside and back, moves of their own
            // now that no report is pending.
            UserInput rest;
            rest.MoveTo({pt.x + 1, pt.y}).MoveTo(pt);
            Play(rest);
            bRested = true;
            continue;
        }
        bRested = false;
        POINT at = {};
        ::GetCursorPos(&at);
        if (nPutBack++ == 3)
        {
            ADD_FAILURE() << "the pointer stays at " << at.x << "," << at.y << ", not at " << pt.x << "," << pt.y;
            return;
        }
        std::printf("FramesTest: a late report of the display left the pointer at %ld,%ld, not at %ld,%ld; "
                    "it is moved there again\n",
                    at.x, at.y, pt.x, pt.y);
        std::fflush(stdout);
        UserInput input;
        input.MoveTo(pt);
        Play(input);
    }
}

void FramesTest::FocusTheFrame()
{
    m_pFrame->SetFocus();
    EXPECT_TRUE(PumpUntil(
        [&] {
            const HWND hFocus = ::GetFocus();
            return hFocus == m_hFrame || hFocus == m_pFrame->m_hWndMDIClient;
        },
        kStateWaitMs))
        << "the focus on the frame or its client window";
}

void FramesTest::WaitUntilAClickReaches(HWND hWnd, POINT pt, const char* what)
{
    // What the frame queued (its restack) goes to the display before the mark does.
    PumpAndIdle();
    EXPECT_TRUE(DisplayCaughtUpWith(m_hFrame)) << "the display caught up with the frame before " << what;
    // What the display answered can still change the system's order of the frame's windows,
    // without a message to them, until the frame looks at its floating bars again.
    EXPECT_TRUE(PumpUntil([&] { return ::WindowFromPoint(pt) == hWnd; }, kStateWaitMs))
        << "the window under the pointer before " << what;
}

void FramesTest::CloseOpenMenu()
{
    CKTPopupMenu* pActive = CKTPopupMenu::GetActiveMenu();
    const HWND hActive = pActive != nullptr ? pActive->GetSafeHwnd() : nullptr;
    if (hActive != nullptr)
        pActive->SendMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return hActive == nullptr || !::IsWindow(hActive); }, kStateWaitMs))
        << "the open menu closed";
    PumpAndIdle();
}

POINT FramesTest::ItemCentre(CKTToolBar* pBar, int iIndex)
{
    CRect rect;
    pBar->GetItemRect(iIndex, &rect);
    pBar->ClientToScreen(&rect);
    return rect.CenterPoint();
}

void FramesTest::SaveScreenshot(const wchar_t* name)
{
    ::CreateDirectoryW(L"screenshots", nullptr);
    ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    RunMessageLoopFor(200);
    CRect rect;
    m_pFrame->GetWindowRect(&rect);
    EXPECT_TRUE(SaveScreenArea((std::wstring(L"screenshots\\") + name).c_str(), rect));
}

std::vector<CString> FramesTest::MenuBarTexts()
{
    std::vector<CString> texts;
    for (int i = 0; i < m_wndMenuBar.GetCount(); i++)
    {
        CKTToolbarButton* pButton = m_wndMenuBar.GetButton(i);
        texts.push_back(pButton->IsSeparator() ? CString(L"|") : pButton->m_strText);
    }
    return texts;
}

std::vector<UINT> FramesTest::PopupCommands(CKTPopupMenu* pPopup)
{
    std::vector<UINT> commands;
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); i++)
        commands.push_back(pBar->GetButton(i)->IsSeparator() ? 0 : pBar->GetButton(i)->m_nID);
    return commands;
}
