// A popup laid out again under a pointer that stays put (expanded to all its items, scrolled to its
// top) lights the item that came to lie under the pointer, without waiting for the pointer to move.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/uitoolkit/menus/PopupMenuWindowFixture.h"
#include "uitoolkit/customize/KTCmdUsageCount.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// The item under the pointer is the hot one and shows lit: its row's far end differs from that of
// an unlit item of the same column. The pointer is where the test left it.
void ExpectItemUnderPointerLit(CKTPopupMenu* pPopup, POINT ptRest, int iUnlit, const wchar_t* screenshot)
{
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    auto farEnd = [&](int iItem) {
        CRect rect = pBar->GetButton(iItem)->m_rect;
        pBar->ClientToScreen(&rect);
        return ScreenPixel(CPoint(rect.right - 6, rect.CenterPoint().y));
    };
    EXPECT_TRUE(PumpUntil(
        [&] {
            POINT pt{};
            if (!::GetCursorPos(&pt) || pt.x != ptRest.x || pt.y != ptRest.y)
                return false;
            CPoint ptIn = pt;
            pBar->ScreenToClient(&ptIn);
            const int iUnder = pBar->HitTest(ptIn);
            return iUnder >= 0 && iUnder != iUnlit && pBar->GetHighlightedIndex() == iUnder &&
                   farEnd(iUnlit) != farEnd(iUnder);
        },
        kStateWaitMs))
        << "the item under the resting pointer lit on the screen";
    POINT ptCursor{};
    ::GetCursorPos(&ptCursor);
    ASSERT_EQ(ptRest.x, ptCursor.x);
    ASSERT_EQ(ptRest.y, ptCursor.y);
    CPoint ptClient = ptCursor;
    pBar->ScreenToClient(&ptClient);
    const int iUnder = pBar->HitTest(ptClient);
    ASSERT_GE(iUnder, 0) << "an item lies under the pointer";
    ASSERT_NE(iUnlit, iUnder);
    EXPECT_EQ(iUnder, pBar->GetHighlightedIndex());
    // The top of the menu: a long one reaches below the screen, where nothing can be read back.
    CRect rectShot;
    pPopup->GetWindowRect(&rectShot);
    rectShot.InflateRect(10, 10);
    rectShot.bottom = std::min<LONG>(rectShot.bottom, rectShot.top + 200);
    SaveScreenshotAfter(screenshot, rectShot, 100);
    EXPECT_NE(farEnd(iUnlit), farEnd(iUnder)) << "the item under the pointer shows lit";
}

} // namespace

TEST_F(PopupMenuWindowTest, AMenuExpandedUnderARestingPointerLightsTheItemNowUnderIt)
{
    KeepOnlyNewAndUndoInUse();
    CKTToolBar::m_bRecentlyUsedMenus = TRUE;
    const BOOL bAfterDelay = CKTToolBar::m_bShowAllMenusAfterDelay;
    CKTToolBar::m_bShowAllMenusAfterDelay = TRUE;

    ASSERT_TRUE(Host().OpenMenu(0));
    PumpAndIdle();
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(2, pBar->GetCount());
    ASSERT_TRUE(pBar->GetButton(1)->IsKindOf(RUNTIME_CLASS(CKTShowAllButton)));
    // Resting on the show-all item expands the menu; the pointer stays where that item was.
    const POINT ptShowAll = ItemCentre(pPopup, 1);
    UserInput input;
    input.MoveTo(ItemCentre(pPopup, 0)).Pause(100).Glide(ItemCentre(pPopup, 0), ptShowAll, 4);
    input.Start();
    EXPECT_TRUE(PumpUntil([&] { return input.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
    EXPECT_TRUE(PumpUntil([&] { return pBar->GetCount() > 2; }, kStateWaitMs)) << "the menu expanded";
    ASSERT_EQ(pPopup, ActivePopup());
    ExpectItemUnderPointerLit(pPopup, ptShowAll, IndexOf(pPopup, ID_M_NEW), L"menus_expanded_under_pointer.bmp");
    EXPECT_EQ(ID_M_OPEN, HotCommand()) << "the item that took the show-all item's place";

    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
    CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;
    CKTToolBar::m_bShowAllMenusAfterDelay = bAfterDelay;
    CKTToolBar::SetBasicCommands(CList<UINT, UINT>());
    CKTToolBar::GetUsageCount().Reset();
}

TEST_F(PopupMenuWindowTest, AMenuScrolledToItsTopUnderARestingPointerLightsTheItemNowUnderIt)
{
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    CKTPopupMenu* pPopup = new CKTPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 100, 100, MakeLongMenu(rectWork.Height() / 10), FALSE, TRUE));
    PumpAndIdle();
    ASSERT_TRUE(pPopup->IsScrollable());
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rectPopup;
    pPopup->GetWindowRect(&rectPopup);

    // A few rows down on the bottom button, then off the menu and onto the top button, where the
    // pointer rests until the menu is back at its top and that button is gone.
    CRect rectDown = pPopup->GetScrollDownRect();
    pPopup->ClientToScreen(&rectDown);
    UserInput down;
    down.MoveTo(CPoint(rectDown.CenterPoint().x, rectDown.top - 20))
        .Pause(50)
        .MoveTo(rectDown.CenterPoint())
        .Call(AwaitStep([pBar] { return pBar->GetFirstShownItem() >= 2; }, "two rows scrolled down"))
        .MoveTo(CPoint(rectPopup.right + 30, rectDown.CenterPoint().y));
    Play(down);
    ASSERT_GE(pBar->GetFirstShownItem(), 2);
    CRect rectUp = pPopup->GetScrollUpRect();
    ASSERT_FALSE(rectUp.IsRectEmpty());
    pPopup->ClientToScreen(&rectUp);
    const POINT ptRest = rectUp.CenterPoint();
    UserInput up;
    up.MoveTo(CPoint(rectPopup.right + 30, ptRest.y)).Pause(50).MoveTo(ptRest);
    Play(up);
    EXPECT_TRUE(PumpUntil([&] { return pBar->GetFirstShownItem() == 0 && pPopup->GetScrollUpRect().IsRectEmpty(); },
                          kStateWaitMs))
        << "back at the top";
    ExpectItemUnderPointerLit(pPopup, ptRest, 1, L"menus_scrolled_under_pointer.bmp");
    EXPECT_EQ(0, pBar->GetHighlightedIndex()) << "the first item took the top button's place";

    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
}
