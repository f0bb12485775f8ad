// A toolbar dragged by its gripper from the top of a toolkit frame onto the caption of a pane (a
// sizing bar) docked at a side: it docks beside the pane, in the pane's row where the row holds
// both, and in a row of its own where the pane cannot give it its length; either way it is seen
// whole on the screen, also after it is hidden and shown again.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/support/StateWait.h"
#include "tests/support/framework/DockRowsPicture.h"
#include "tests/uitoolkit/bars/ToolbarTestIds.h"
#include "uitoolkit/bars/KTFrameDocking.h"
#include "uitoolkit/bars/KTFrameWnd.h"
#include "uitoolkit/bars/KTSizingControlBar.h"
#include "uitoolkit/bars/KTToolBar.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string Text(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + ")";
}

// The pane is bar A of the rows' picture, the toolbar bar B.
const UINT kPaneId = 0xE811;
const UINT kToolbarId = 0xE812;

// A toolkit frame that holds the two bars: they go with it.
class CPaneAndToolbarFrame : public CKTFrameWnd
{
public:
    CKTToolBar m_bar;
    CKTSizingControlBar m_pane;
};

class ToolbarBesideSizingBarTest : public ::testing::Test
{
protected:
    // A frame with the toolkit's dock bars, the toolbar docked at the top and the pane on the
    // side; its client area nExtraHeight pixels taller than the toolbar is long upright.
    void MakeFrame(UINT nPaneSide, int nExtraHeight)
    {
        CKTToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
        m_pFrame = new CPaneAndToolbarFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Pane and toolbar", WS_OVERLAPPEDWINDOW, CRect(60, 60, 660, 560)));
        m_hFrame = m_pFrame->GetSafeHwnd();
        EnableFrameDocking(m_pFrame, CBRS_ALIGN_ANY);
        ASSERT_TRUE(Bar().Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, kToolbarId));
        ASSERT_TRUE(Bar().LoadToolBar(IDR_TEST_TOOLBAR));
        Bar().SetBarStyle(Bar().GetBarStyle() | CBRS_SIZE_DYNAMIC);
        Bar().EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(
            Pane().Create(L"Pane", m_pFrame, CSize(180, 150), TRUE, kPaneId, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        Pane().EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_TOP);
        m_pFrame->DockControlBar(&Pane(), nPaneSide);

        // As long as the toolbar is upright, as its drag measures it.
        const int nUpright = Bar().CalcDynamicLayout(0, LM_VERTDOCK).cy;
        CRect rectWindow;
        CRect rectClient;
        m_pFrame->GetWindowRect(&rectWindow);
        m_pFrame->GetClientRect(&rectClient);
        m_pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width(),
                               rectWindow.Height() - rectClient.Height() + nUpright + nExtraHeight,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        ::SetForegroundWindow(m_hFrame);
        m_pFrame->RecalcLayout();
        PumpAndIdle();
        EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_hFrame; }, kStateWaitMs))
            << "the frame in front";
    }
    void TearDown() override
    {
        if (m_hFrame != nullptr && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow(); // the frame deletes itself
        m_pFrame = nullptr;
        m_hFrame = nullptr;
        PumpAndIdle();
    }

    CKTToolBar& Bar() { return m_pFrame->m_bar; }
    CKTSizingControlBar& Pane() { return m_pFrame->m_pane; }
    CDockBar* Side(UINT nID) const { return dynamic_cast<CDockBar*>(m_pFrame->GetControlBar(nID)); }
    UINT DockSide()
    {
        CWnd* pDock = Bar().GetParent();
        return pDock != nullptr ? pDock->GetDlgCtrlID() : 0;
    }

    // Drags the toolbar by the top of its gripper onto the middle of the pane's caption.
    void DropOnThePanesCaption()
    {
        CRect rectBar;
        CRect rectBarClient;
        Bar().GetWindowRect(&rectBar);
        Bar().GetClientRect(&rectBarClient);
        Bar().ClientToScreen(&rectBarClient);
        // Near the top, so that the bar's outline lies below the top side as it is dropped.
        const CPoint ptGripper((rectBar.left + rectBarClient.left) / 2, rectBar.top + 3);
        CRect rectPane;
        CRect rectPaneClient;
        Pane().GetWindowRect(&rectPane);
        Pane().GetClientRect(&rectPaneClient);
        Pane().ClientToScreen(&rectPaneClient);
        const CPoint ptCaption(rectPane.left + rectPane.Width() / 3, (rectPane.top + 5 + rectPaneClient.top) / 2);
        ASSERT_EQ(HTCAPTION, Pane().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)))
            << "the drop point is on the pane's caption";

        UserInput input;
        input.MoveTo(ptGripper).Pause(100).LeftDown().Glide(ptGripper, ptCaption, 16).Pause(200).LeftUp();
        input.Start();
        EXPECT_TRUE(PumpUntil([&] { return input.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
        input.Wait();
    }

    // The toolbar docked on the side, shown, lying whole within its dock bar and the frame's
    // client area, and its own window on the screen at its middle.
    void ExpectSeen(UINT nSide, const char* pszWhen)
    {
        SCOPED_TRACE(pszWhen);
        EXPECT_EQ(nSide, DockSide());
        EXPECT_FALSE(Bar().IsFloating());
        EXPECT_TRUE(Bar().IsWindowVisible());
        CRect rectBar;
        Bar().GetWindowRect(&rectBar);
        EXPECT_FALSE(rectBar.IsRectEmpty());
        CRect rectSide;
        Side(nSide)->GetWindowRect(&rectSide);
        CRect rectClient;
        m_pFrame->GetClientRect(&rectClient);
        m_pFrame->ClientToScreen(&rectClient);
        CRect rectInside;
        rectInside.IntersectRect(&rectBar, &rectSide);
        rectInside.IntersectRect(&rectInside, &rectClient);
        EXPECT_TRUE(rectInside == rectBar)
            << "the whole toolbar " << Text(rectBar) << " inside its dock bar and the frame: only " << Text(rectInside);
        CRect rectPane;
        Pane().GetWindowRect(&rectPane);
        CRect rectOverlap;
        EXPECT_FALSE(rectOverlap.IntersectRect(&rectBar, &rectPane)) << "beside the pane, not under it";
        const HWND hAtMiddle = ::WindowFromPoint(rectBar.CenterPoint());
        EXPECT_TRUE(hAtMiddle == Bar().m_hWnd || ::IsChild(Bar().m_hWnd, hAtMiddle)) << "the toolbar on the screen";
    }

    CPaneAndToolbarFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

} // namespace

TEST_F(ToolbarBesideSizingBarTest, AToolbarDroppedOnAPanesCaptionIsSeenWhereItDocks)
{
    struct Case
    {
        const char* name;
        UINT nSide;
        // The frame's client area is so much taller than the toolbar is long upright: the pane
        // needs 32 pixels at least beside it.
        int nExtraHeight;
        const char* rows; // the side's rows afterwards
    };
    const Case cases[] = {
        {"left, room for both in the pane's row", AFX_IDW_DOCKBAR_LEFT, 200, "AB|"},
        {"left, the pane's row too short for both", AFX_IDW_DOCKBAR_LEFT, 20, "A|B|"},
        {"right, the pane's row too short for both", AFX_IDW_DOCKBAR_RIGHT, 20, "A|B|"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeFrame(c.nSide, c.nExtraHeight);
        ASSERT_EQ(static_cast<UINT>(AFX_IDW_DOCKBAR_TOP), DockSide());
        DropOnThePanesCaption();
        EXPECT_TRUE(PumpUntil([&] { return DockSide() == c.nSide; }, kStateWaitMs)) << "docked on the pane's side";
        ExpectSeen(c.nSide, "as it docks");
        PumpAndIdle();
        ExpectSeen(c.nSide, "after the layouts it asked for");
        EXPECT_EQ(DockRowsPicture(Side(c.nSide)), c.rows);

        // Hidden and shown again (the View menu's toolbar list): seen again.
        m_pFrame->ShowControlBar(&Bar(), FALSE, FALSE);
        PumpAndIdle();
        EXPECT_FALSE(Bar().IsWindowVisible());
        m_pFrame->ShowControlBar(&Bar(), TRUE, FALSE);
        ExpectSeen(c.nSide, "shown again");
        PumpAndIdle();
        ExpectSeen(c.nSide, "shown again, after the layouts it asked for");
        TearDown();
    }
}

TEST_F(ToolbarBesideSizingBarTest, AToolbarInAPanesRowMovesToARowOfItsOwnWhenTheFrameGetsTooShort)
{
    // Room for both, the pane a little longer than its least length.
    MakeFrame(AFX_IDW_DOCKBAR_LEFT, 70);
    DropOnThePanesCaption();
    ASSERT_TRUE(PumpUntil([&] { return DockSide() == AFX_IDW_DOCKBAR_LEFT; }, kStateWaitMs)) << "docked on the left";
    PumpAndIdle();
    ASSERT_EQ(DockRowsPicture(Side(AFX_IDW_DOCKBAR_LEFT)), "AB|");
    ExpectSeen(AFX_IDW_DOCKBAR_LEFT, "in the pane's row");

    // The frame made shorter than the toolbar and the pane's least length together, but not
    // shorter than the pane is.
    CRect rectWindow;
    m_pFrame->GetWindowRect(&rectWindow);
    m_pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height() - 50,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ExpectSeen(AFX_IDW_DOCKBAR_LEFT, "as the frame gets shorter");
    PumpAndIdle();
    ExpectSeen(AFX_IDW_DOCKBAR_LEFT, "after the layouts it asked for");
    EXPECT_EQ(DockRowsPicture(Side(AFX_IDW_DOCKBAR_LEFT)), "A|B|");
}
