// Popup menus as a user meets them on the test display: opened from a bar of menu titles, walked
// with the keys and the mouse, submenus that open and close after the menu show delay, clicks on
// the shadow and outside, a menu taller than the screen that scrolls, menus kept on the work area
// and beside their right-to-left parent, their widest item's whole text, and screenshots.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/uitoolkit/menus/PopupMenuWindowFixture.h"
#include "uitoolkit/looks/KTUIGlobals.h"
#include "uitoolkit/looks/KTVisualManagerXP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// A popup whose scrolling the test can see end.
class CScrollWatchPopup : public CKTPopupMenu
{
public:
    using CKTPopupMenu::m_iScrollDirection;
};
} // namespace

TEST_F(PopupMenuWindowTest, OpensBelowItsTitleWithTheItemsImported)
{
    ASSERT_TRUE(Host().OpenMenu(0));
    PumpAndIdle();
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(1, CountPopupWindows());
    // Separators: none at the ends, one where two stood.
    EXPECT_EQ((std::vector<UINT>{ID_M_NEW, ID_M_OPEN, 0, ID_M_SAVE, 0, ID_M_EXIT}), BarCommands(*pPopup->GetMenuBar()));
    EXPECT_EQ(ID_M_OPEN, pPopup->GetMenuBar()->GetDefaultCommand());
    EXPECT_FALSE(m_pFrame->m_initMenuPopups.empty()) << "the owner saw the menu before it was read";
    EXPECT_TRUE(pPopup->GetMenuBar()->GetButton(3)->m_nStyle & TBBS_DISABLED) << "Save has no enabled handler";
    CRect rectTitle = Host().GetMenuButton(0)->m_rect;
    Host().ClientToScreen(&rectTitle);
    CRect rectPopup;
    pPopup->GetWindowRect(&rectPopup);
    EXPECT_EQ(rectTitle.left, rectPopup.left);
    EXPECT_EQ(rectTitle.bottom - 1, rectPopup.top);
    EXPECT_TRUE(Host().GetMenuButton(0)->IsDroppedDown());

    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
    EXPECT_EQ(nullptr, ActivePopup());
    EXPECT_FALSE(Host().GetMenuButton(0)->IsDroppedDown()) << "the title forgets its closed popup";
    EXPECT_EQ(0, CountPopupWindows());
}

TEST_F(PopupMenuWindowTest, KeysTable)
{
    struct Step
    {
        const char* name;
        std::vector<WORD> keys;
        int depth;                  // popups open afterwards
        UINT hot;                   // hot command of the deepest popup (0: none/not checked)
        std::vector<UINT> commands; // received by the frame
        int openTitle;              // the host title whose menu is open, -1 none
    };
    const UINT kSub = static_cast<UINT>(-1);
    const std::vector<Step> steps = {
        {"Down from nothing takes the first item", {VK_DOWN}, 1, ID_M_UNDO, {}, 1},
        {"Down, Down reach the last", {VK_DOWN, VK_DOWN}, 1, ID_M_COPY, {}, 1},
        {"Down wraps to the first", {VK_DOWN}, 1, ID_M_UNDO, {}, 1},
        {"Up wraps to the last", {VK_UP}, 1, ID_M_COPY, {}, 1},
        {"Home", {VK_HOME}, 1, ID_M_UNDO, {}, 1},
        {"End", {VK_END}, 1, ID_M_COPY, {}, 1},
        {"Right on a command moves to the next menu", {VK_RIGHT}, 1, 0, {}, 0},
        {"Right on the last menu wraps to the first", {VK_RIGHT}, 1, 0, {}, 1},
        {"Left on the first menu wraps to the last", {VK_LEFT, VK_LEFT}, 1, 0, {}, 1},
        {"Right into a submenu selects its first item", {VK_HOME, VK_DOWN, VK_RIGHT}, 2, ID_M_ALPHA, {}, 1},
        {"and on into the next level", {VK_DOWN, VK_RIGHT}, 3, ID_M_GAMMA, {}, 1},
        {"Left goes back one level", {VK_LEFT}, 2, kSub, {}, 1},
        {"Escape closes one level", {VK_ESCAPE}, 1, kSub, {}, 1},
        {"Alt and a Ctrl accelerator do nothing", {VK_MENU, VK_CONTROL}, 1, kSub, {}, 1},
        {"Enter on a submenu item opens it", {VK_RETURN}, 2, ID_M_ALPHA, {}, 1},
        {"Enter chooses once and closes the chain", {VK_RETURN}, 0, 0, {ID_M_ALPHA}, -1},
    };
    ASSERT_TRUE(Host().OpenMenu(1));
    PumpAndIdle();
    for (const Step& step : steps)
    {
        m_pFrame->m_commands.clear();
        UserInput input;
        for (WORD vk : step.keys)
        {
            if (vk == VK_CONTROL)
                input.Key(VK_CONTROL, true).Press('C').Key(VK_CONTROL, false);
            else
                input.Press(vk);
            input.Pause(30);
        }
        Play(input);
        EXPECT_TRUE(PumpUntil(
            [&] {
                return Depth() == step.depth && (step.hot == 0 || HotCommand() == step.hot) &&
                       m_pFrame->m_commands == step.commands &&
                       (step.openTitle < 0 || Host().GetMenuButton(step.openTitle)->m_pPopupMenu != nullptr);
            },
            kStateWaitMs))
            << "the menus after the keys: " << step.name;
        EXPECT_EQ(step.depth, Depth()) << step.name;
        if (step.hot != 0)
        {
            EXPECT_EQ(step.hot, HotCommand()) << step.name;
        }
        EXPECT_EQ(step.commands, m_pFrame->m_commands) << step.name;
        if (step.openTitle >= 0)
        {
            ASSERT_NE(nullptr, Host().GetMenuButton(step.openTitle)->m_pPopupMenu) << step.name;
        }
    }
    EXPECT_EQ(0, CountPopupWindows());
}

TEST_F(PopupMenuWindowTest, MnemonicsTable)
{
    const struct
    {
        const char* name;
        int title;
        std::vector<WORD> keys;
        std::vector<UINT> commands;
        int depth;
    } cases[] = {
        {"a command's mnemonic chooses it", 0, {'N'}, {ID_M_NEW}, 0},
        {"a mnemonic after a tab-separated shortcut", 0, {'O'}, {ID_M_OPEN}, 0},
        {"a disabled item's mnemonic closes without a command", 0, {'S'}, {}, 0},
        {"a submenu's mnemonic opens it", 1, {'M'}, {}, 2},
        {"down two levels by mnemonics", 1, {'M', 'D', 'G'}, {ID_M_GAMMA}, 0},
        {"an unknown character does nothing", 1, {'Z'}, {}, 1},
    };
    for (const auto& c : cases)
    {
        CloseAllPopups();
        m_pFrame->m_commands.clear();
        ASSERT_TRUE(Host().OpenMenu(c.title)) << c.name;
        PumpAndIdle();
        UserInput input;
        for (WORD vk : c.keys)
            input.Press(vk).Pause(30);
        Play(input);
        EXPECT_TRUE(PumpUntil([&] { return m_pFrame->m_commands == c.commands && Depth() == c.depth; }, kStateWaitMs))
            << "the menus after the keys: " << c.name;
        EXPECT_EQ(c.commands, m_pFrame->m_commands) << c.name;
        EXPECT_EQ(c.depth, Depth()) << c.name;
    }
}

TEST_F(PopupMenuWindowTest, MouseChoosesInTheDeepestSubmenuOnce)
{
    const POINT ptTitle = TitleCentre(1);
    CKTPopupMenu* pEdit = ClickTitle(1);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_TRUE(m_pFrame->m_commands.empty()) << "the opening release chooses nothing";

    UserInput toMore;
    const POINT ptMore = ItemCentre(pEdit, 1);
    toMore.Glide(ptTitle, ptMore);
    Play(toMore);
    EXPECT_TRUE(PumpUntil([] { return Depth() == 2; }, kStateWaitMs)) << "the submenu opened after the delay";
    ASSERT_EQ(2, Depth()) << "the submenu opened after the delay";
    CKTPopupMenu* pMore = ActivePopup();

    UserInput toDeep;
    const POINT ptAlpha = ItemCentre(pMore, 0);
    const POINT ptDeep = ItemCentre(pMore, 1);
    toDeep.Glide(ptMore, ptAlpha, 6).Glide(ptAlpha, ptDeep, 6);
    Play(toDeep);
    EXPECT_TRUE(PumpUntil([] { return Depth() == 3; }, kStateWaitMs)) << "the deepest submenu opened after the delay";
    ASSERT_EQ(3, Depth());
    CKTPopupMenu* pDeep = ActivePopup();
    const POINT ptDelta = ItemCentre(pDeep, 1);
    CRect rectDeep;
    pDeep->GetWindowRect(&rectDeep);
    CRect rectAll;
    pEdit->GetWindowRect(&rectAll);
    rectAll.UnionRect(&rectAll, &rectDeep);
    rectAll.InflateRect(4, 4);

    UserInput choose;
    choose.Glide(ptDeep, ptDelta, 6);
    Play(choose);
    EXPECT_TRUE(PumpUntil([] { return HotCommand() == ID_M_DELTA; }, kStateWaitMs)) << "Delta lit under the pointer";
    SaveScreenshot(L"menus_open_submenu_with_shadow.bmp", rectAll);
    UserInput click;
    click.LeftDown().LeftUp();
    Play(click);
    EXPECT_TRUE(PumpUntil([&] { return !m_pFrame->m_commands.empty() && CountPopupWindows() == 0; }, kStateWaitMs))
        << "the command chosen and the chain closed";
    EXPECT_EQ((std::vector<UINT>{ID_M_DELTA}), m_pFrame->m_commands) << "one command, once";
    EXPECT_EQ(0, Depth());
    EXPECT_EQ(0, CountPopupWindows()) << "the whole chain closed";
    EXPECT_GE(Host().m_nDeactivations, 1) << "the bar that held the chain was deactivated";
    EXPECT_EQ(1, CKTPopupMenuBar::GetLastCommandIndex());
}

// A press in a submenu that slides back onto a command of the parent menu and is let go there
// before the show delay has run chooses that command: the parent closes the whole chain, the
// submenu whose bar handles the release with it, and nothing of the freed submenu is touched
// afterwards (the suite runs under the heap checker).
TEST_F(PopupMenuWindowTest, APressInASubmenuReleasedOnACommandOfTheParentChoosesItOnce)
{
    const POINT ptTitle = TitleCentre(1);
    CKTPopupMenu* pEdit = ClickTitle(1);
    ASSERT_NE(nullptr, pEdit);
    const POINT ptMore = ItemCentre(pEdit, IndexOf(pEdit, static_cast<UINT>(-1)));
    const POINT ptCopy = ItemCentre(pEdit, IndexOf(pEdit, ID_M_COPY));

    UserInput clickMore;
    clickMore.Glide(ptTitle, ptMore, 4).LeftDown().LeftUp();
    Play(clickMore);
    EXPECT_TRUE(PumpUntil([] { return Depth() == 2; }, kStateWaitMs)) << "the click on the item to open its submenu";
    ASSERT_EQ(2, Depth()) << "the click on the item opened its submenu";
    CKTPopupMenu* pMore = ActivePopup();
    const HWND hMore = pMore->GetSafeHwnd();
    const POINT ptAlpha = ItemCentre(pMore, IndexOf(pMore, ID_M_ALPHA));

    UserInput slide;
    slide.Glide(ptMore, ptAlpha, 4).LeftDown().Pause(50).Glide(ptAlpha, ptCopy, 4).LeftUp();
    Play(slide);
    EXPECT_TRUE(PumpUntil([&] { return !m_pFrame->m_commands.empty() && CountPopupWindows() == 0; }, kStateWaitMs))
        << "the parent's command chosen and the chain closed";
    // Nothing may follow once the show delay has run (no second command, nothing of the freed
    // submenu touched): only time shows that.
    RunMessageLoopFor(kTestDelayMs + 100);
    EXPECT_EQ((std::vector<UINT>{ID_M_COPY}), m_pFrame->m_commands) << "the parent's command, once";
    EXPECT_FALSE(::IsWindow(hMore));
    EXPECT_EQ(0, Depth());
    EXPECT_EQ(0, CountPopupWindows()) << "the whole chain closed";
}

TEST_F(PopupMenuWindowTest, HoverLeavesASubmenuOpenUntilTheCloseDelay)
{
    ASSERT_TRUE(Host().OpenMenu(1));
    PumpAndIdle();
    CKTPopupMenu* pEdit = ActivePopup();
    const POINT ptUndo = ItemCentre(pEdit, 0);
    const POINT ptMore = ItemCentre(pEdit, 1);
    const POINT ptCopy = ItemCentre(pEdit, 2);
    UserInput open;
    open.MoveTo(ptUndo).Pause(50).Glide(ptUndo, ptMore, 4);
    Play(open);
    // Looked at as soon as the moves have been handled, well within the delay.
    EXPECT_EQ(1, Depth()) << "not before the delay";
    EXPECT_TRUE(PumpUntil([] { return Depth() == 2; }, kStateWaitMs)) << "the submenu opened after the delay";
    ASSERT_EQ(2, Depth()) << "open after the delay";

    // Away and back within delay - 1 ms: the submenu stays.
    UserInput away;
    away.Glide(ptMore, ptCopy, 3).Pause(kTestDelayMs / 4).Glide(ptCopy, ptMore, 3);
    Play(away);
    EXPECT_TRUE(PumpUntil([&] { return pEdit->GetMenuBar()->GetHighlightedIndex() == 1; }, kStateWaitMs))
        << "More lit again under the pointer";
    // The submenu must not close: only time shows that (longer than the close delay).
    RunMessageLoopFor(kTestDelayMs + 150);
    EXPECT_EQ(2, Depth()) << "coming back in time keeps it open";

    // Away for longer: it closes, and the parent becomes the active popup.
    UserInput leave;
    leave.Glide(ptMore, ptCopy, 3);
    Play(leave);
    EXPECT_EQ(2, Depth()) << "not at once";
    EXPECT_TRUE(PumpUntil([] { return Depth() == 1; }, kStateWaitMs)) << "the submenu closed after the delay";
    EXPECT_EQ(1, Depth());
    EXPECT_EQ(pEdit, ActivePopup());
    EXPECT_FALSE(pEdit->GetMenuBar()->GetButton(1)->IsDroppedDown());

    // The arrow keys close an open submenu at once.
    UserInput keys;
    keys.Glide(ptCopy, ptMore, 3);
    Play(keys);
    EXPECT_TRUE(PumpUntil([] { return Depth() == 2; }, kStateWaitMs)) << "the submenu opened again";
    ASSERT_EQ(2, Depth());
    ActivePopup()->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    PumpAndIdle();
    pEdit->SendMessage(WM_KEYDOWN, VK_DOWN);
    PumpAndIdle();
    EXPECT_EQ(1, Depth());
}

TEST_F(PopupMenuWindowTest, ClicksOnTheShadowAndOutside)
{
    // A frame that holds the popup and its shadow, so that the shadow is drawn.
    ASSERT_TRUE(Host().OpenMenu(0));
    PumpAndIdle();
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup);
    const int nShadow = pPopup->GetShadowSize();
    if (nShadow > 0)
    {
        CRect rect;
        pPopup->GetWindowRect(&rect);
        const CPoint ptShadow(rect.right - nShadow / 2 - 1, rect.top + rect.Height() / 2);
        EXPECT_EQ(CKTPopupMenu::MENU_AREA_SHADOW_RIGHT, pPopup->HitTest(ptShadow));
        EXPECT_EQ(CKTPopupMenu::MENU_AREA_SHADOW_BOTTOM, pPopup->HitTest(CPoint(rect.left + 10, rect.bottom - 1)));
        UserInput input;
        input.MoveTo(ptShadow).LeftDown().LeftUp();
        Play(input);
        EXPECT_TRUE(PumpUntil([] { return Depth() == 0; }, kStateWaitMs)) << "the click on the shadow to close the menu";
        EXPECT_EQ(0, Depth()) << "a click on the shadow closes the menu";
        EXPECT_EQ(m_hFrame, ::GetFocus()) << "and the frame has the focus";
        EXPECT_TRUE(m_pFrame->m_commands.empty());
    }
    else
        ADD_FAILURE() << "a popup inside its frame casts a shadow";

    // A click on another window: the menu closes and the click arrives there.
    CButton button;
    ASSERT_TRUE(
        button.Create(L"Target", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(400, 300, 520, 340), m_pFrame, 1234));
    ASSERT_TRUE(Host().OpenMenu(0));
    PumpAndIdle();
    CRect rectButton;
    button.GetWindowRect(&rectButton);
    UserInput input;
    input.MoveTo(rectButton.CenterPoint()).LeftDown().Pause(50).LeftUp();
    Play(input);
    EXPECT_TRUE(PumpUntil(
        [&] { return Depth() == 0 && std::count(m_pFrame->m_commands.begin(), m_pFrame->m_commands.end(), 1234u) > 0; },
        kStateWaitMs))
        << "the menu closed and the button clicked";
    EXPECT_EQ(0, Depth());
    EXPECT_EQ(std::count(m_pFrame->m_commands.begin(), m_pFrame->m_commands.end(), 1234u), 1)
        << "the button got the click";
    button.DestroyWindow();
}

TEST_F(PopupMenuWindowTest, MenuTallerThanTheScreenScrollsOneItemPerTick)
{
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    const int nItems = rectWork.Height() / 10;
    CScrollWatchPopup* pPopup = new CScrollWatchPopup;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 100, 100, MakeLongMenu(nItems), FALSE, TRUE));
    PumpAndIdle();
    ASSERT_TRUE(pPopup->IsScrollable());
    CRect rect;
    pPopup->GetWindowRect(&rect);
    EXPECT_GE(rect.top, rectWork.top);
    EXPECT_LE(rect.bottom, rectWork.bottom);
    EXPECT_TRUE(pPopup->GetScrollUpRect().IsRectEmpty()) << "nothing above yet";
    ASSERT_FALSE(pPopup->GetScrollDownRect().IsRectEmpty());
    EXPECT_EQ(0, pPopup->GetMenuBar()->GetFirstShownItem());

    CRect rectDown = pPopup->GetScrollDownRect();
    pPopup->ClientToScreen(&rectDown);
    UserInput input;
    // Timed from before the move onto the button: the scrolling cannot start earlier.
    DWORD dwStart = 0;
    input.MoveTo(CPoint(rectDown.CenterPoint().x, rectDown.top - 20)).Pause(50);
    input.Call([&] { dwStart = ::GetTickCount(); }).MoveTo(rectDown.CenterPoint());
    Play(input);
    EXPECT_TRUE(PumpUntil([&] { return pPopup->GetMenuBar()->GetFirstShownItem() >= 3; }, kStateWaitMs))
        << "three items scrolled";
    const DWORD dwElapsed = ::GetTickCount() - dwStart;
    const int nFirst = pPopup->GetMenuBar()->GetFirstShownItem();
    EXPECT_GE(nFirst, 3);
    EXPECT_LE(nFirst, static_cast<int>(dwElapsed / CKTPopupMenu::kScrollTimerMs) + 1) << "one item per 80 ms";
    EXPECT_FALSE(pPopup->GetScrollUpRect().IsRectEmpty()) << "now it can scroll back";
    SaveScreenshot(L"menus_scrolling.bmp", CRect(rect.left, rect.top, rect.right, rect.top + 300));

    // Leaving the button stops the scrolling.
    UserInput away;
    away.MoveTo(CPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    Play(away);
    EXPECT_TRUE(PumpUntil([&] { return pPopup->m_iScrollDirection == 0; }, kStateWaitMs)) << "the scrolling stopped";
    const int nStopped = pPopup->GetMenuBar()->GetFirstShownItem();
    // It must not go on: only time shows that.
    RunMessageLoopFor(4 * CKTPopupMenu::kScrollTimerMs);
    EXPECT_EQ(nStopped, pPopup->GetMenuBar()->GetFirstShownItem());

    // End keeps the last item in sight, and lit though the menu scrolls under the resting pointer.
    pPopup->SendMessage(WM_KEYDOWN, VK_END);
    PumpAndIdle();
    EXPECT_EQ(nItems - 1, pPopup->GetMenuBar()->GetHighlightedIndex());
    CKTToolbarButton* pLast = pPopup->GetMenuBar()->GetButton(nItems - 1);
    CRect rectBar;
    pPopup->GetMenuBar()->GetClientRect(&rectBar);
    EXPECT_LE(pLast->m_rect.bottom, rectBar.bottom);
    EXPECT_GE(pLast->m_rect.top, rectBar.top);
    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
}

TEST_F(PopupMenuWindowTest, PopupsAtTheScreensEdgesStayOnTheWorkArea)
{
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    struct Case
    {
        const char* name;
        CPoint point;
        BOOL bLeftOfPoint; // flipped to end at the right edge
        BOOL bAbovePoint;  // opened upwards, ending at the point
    } cases[] = {
        {"inside", CPoint(rectWork.left + 100, rectWork.top + 100), FALSE, FALSE},
        {"at the right edge", CPoint(rectWork.right - 5, rectWork.top + 100), TRUE, FALSE},
        {"at the bottom edge", CPoint(rectWork.left + 100, rectWork.bottom - 5), FALSE, TRUE},
        {"past the bottom right corner", CPoint(rectWork.right + 50, rectWork.bottom + 50), TRUE, TRUE},
        {"before the top left corner", CPoint(rectWork.left - 50, rectWork.top - 50), FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        CKTPopupMenu* pPopup = new CKTPopupMenu;
        ASSERT_TRUE(pPopup->Create(m_pFrame, c.point.x, c.point.y, MakeEditMenu(), FALSE, TRUE)) << c.name;
        PumpAndIdle();
        CRect rect;
        pPopup->GetWindowRect(&rect);
        // The menu itself, without the shadow that may fall beyond it.
        rect.right -= pPopup->GetShadowSize();
        rect.bottom -= pPopup->GetShadowSize();
        EXPECT_GE(rect.left, rectWork.left) << c.name;
        EXPECT_GE(rect.top, rectWork.top) << c.name;
        EXPECT_LE(rect.right, rectWork.right) << c.name;
        EXPECT_LE(rect.bottom, rectWork.bottom) << c.name;
        EXPECT_EQ(c.bLeftOfPoint, rect.left < std::min(c.point.x, rectWork.right) - 1) << c.name;
        EXPECT_EQ(c.bAbovePoint, rect.top < std::min(c.point.y, rectWork.bottom) - 1) << c.name;
        pPopup->SendMessage(WM_CLOSE);
        PumpAndIdle();
    }
}

namespace
{
// The columns from the leftmost to the rightmost pixel of colour clrInk in a screen rectangle, or
// 0 when there is none.
int InkWidthOnScreen(const CRect& rect, COLORREF clrInk)
{
    HDC hScreen = ::GetDC(nullptr);
    int xLeft = INT_MAX, xRight = INT_MIN;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (::GetPixel(hScreen, x, y) == clrInk)
            {
                xLeft = std::min(xLeft, x);
                xRight = std::max(xRight, x);
            }
    ::ReleaseDC(nullptr, hScreen);
    return xRight >= xLeft ? xRight - xLeft + 1 : 0;
}

// The same for a text drawn in the menu font, without any clipping.
int InkWidthOfText(const wchar_t* pszText)
{
    const int cx = 400, cy = 40;
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOldBitmap = ::SelectObject(hDC, hBitmap);
    HGDIOBJ hOldFont = ::SelectObject(hDC, ktGlobals.m_fontText.GetSafeHandle());
    RECT rect = {0, 0, cx, cy};
    ::FillRect(hDC, &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(hDC, RGB(0, 0, 0));
    ::SetBkMode(hDC, TRANSPARENT);
    ::DrawTextW(hDC, pszText, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    int xLeft = INT_MAX, xRight = INT_MIN;
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            if (::GetPixel(hDC, x, y) == RGB(0, 0, 0))
            {
                xLeft = std::min(xLeft, x);
                xRight = std::max(xRight, x);
            }
    ::SelectObject(hDC, hOldFont);
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return xRight >= xLeft ? xRight - xLeft + 1 : 0;
}
} // namespace

// When the widest item of a menu is a plain command, its whole text shows in every look and with
// wider menu images, none of it cut off at the menu's right edge.
TEST_F(PopupMenuWindowTest, TheWidestItemShowsItsWholeText)
{
    struct Case
    {
        const char* name;
        CRuntimeClass* pLook;
        CSize sizeMenuImage;
    };
    const Case cases[] = {{"standard look", nullptr, CSize(16, 15)},
                          {"xp look", RUNTIME_CLASS(CKTVisualManagerXP), CSize(16, 15)},
                          {"xp look, wider images", RUNTIME_CLASS(CKTVisualManagerXP), CSize(19, 18)}};
    const CSize sizeButtonBefore = CKTToolBar::GetMenuButtonSize();
    const CSize sizeImageBefore = CKTToolBar::GetMenuImageSize();
    for (const Case& c : cases)
    {
        CKTVisualManager::SetDefaultManager(c.pLook);
        CKTToolBar::SetMenuSizes(c.sizeMenuImage + CSize(7, 7), c.sizeMenuImage);
        HMENU hMenu = ::CreatePopupMenu();
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenuW(hSub, MF_STRING, ID_M_ALPHA, L"&Alpha");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"&Tools");
        ::AppendMenuW(hMenu, MF_STRING, ID_M_UNDO, L"&Status Bar");
        CKTPopupMenu* pPopup = new CKTPopupMenu;
        ASSERT_TRUE(pPopup->Create(m_pFrame, -1, -1, hMenu, FALSE, TRUE)) << c.name;
        ASSERT_TRUE(PumpUntil([&] { return pPopup->GetMenuBar()->IsWindowVisible() != FALSE; }, kStateWaitMs))
            << "the menu shown";
        pPopup->GetMenuBar()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpAndIdle();
        const int iItem = IndexOf(pPopup, ID_M_UNDO);
        ASSERT_GE(iItem, 0);
        CRect rectItem = pPopup->GetMenuBar()->GetButton(iItem)->m_rect;
        pPopup->GetMenuBar()->ClientToScreen(&rectItem);
        // The mnemonic's underline lies under the first letter's ink.
        EXPECT_TRUE(PumpUntil([&] { return InkWidthOnScreen(rectItem, ktGlobals.m_colorText) > 0; }, kStateWaitMs))
            << "the item's text on the screen";
        EXPECT_EQ(InkWidthOfText(L"Status Bar"), InkWidthOnScreen(rectItem, ktGlobals.m_colorText)) << c.name;
        pPopup->SendMessage(WM_CLOSE);
        PumpAndIdle();
    }
    CKTToolBar::SetMenuSizes(sizeButtonBefore, sizeImageBefore);
    CKTVisualManager::SetDefaultManager(nullptr);
}

TEST_F(PopupMenuWindowTest, SubmenuOfARightToLeftMenuOpensToItsLeft)
{
    // Far enough from the screen's left edge for the submenu to fit there.
    m_pFrame->SetWindowPos(nullptr, 400, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    const char* ways[] = {"after the delay", "by a click on the item"};
    for (const char* way : ways)
    {
        CKTPopupMenu* pPopup = new CKTPopupMenu;
        ASSERT_TRUE(pPopup->Create(m_pFrame, -1, -1, MakeEditMenu(), FALSE, TRUE)) << way;
        ASSERT_TRUE(PumpUntil([&] { return pPopup->GetMenuBar()->IsWindowVisible() != FALSE; }, kStateWaitMs)) << way;
        EXPECT_NE(0u, pPopup->GetExStyle() & WS_EX_LAYOUTRTL) << way;
        CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
        auto* pMore = static_cast<CKTToolbarMenuButton*>(pBar->GetButton(1));
        ASSERT_EQ(static_cast<UINT>(-1), pMore->m_nID) << way;
        if (way == ways[0])
            ASSERT_TRUE(pBar->OpenItemPopup(pMore)) << way;
        else
            ASSERT_TRUE(pMore->OnClick(pBar, FALSE)) << way;
        PumpAndIdle();
        CKTPopupMenu* pSub = pMore->m_pPopupMenu;
        ASSERT_NE(nullptr, pSub) << way;
        EXPECT_EQ(CKTPopupMenu::DROP_DIRECTION_LEFT, pSub->m_DropDirection) << way;
        CRect rectMenu;
        CRect rectSub;
        pPopup->GetWindowRect(&rectMenu);
        pSub->GetWindowRect(&rectSub);
        EXPECT_LE(rectSub.right, rectMenu.left) << way;
        EXPECT_GE(rectSub.right, rectMenu.left - 2) << way << ": beside its parent";
        pPopup->SendMessage(WM_CLOSE);
        PumpAndIdle();
        EXPECT_EQ(0, CountPopupWindows()) << way;
    }
}

// In the XP look a menu opened from a title of the bar leaves the part of its top border that
// touches the title open, in the bars' background, and draws the border beyond it; with the
// connect flag off the whole border is drawn.
TEST_F(PopupMenuWindowTest, AMenuLeavesItsEdgeOpenOverTheTitleItDropsFrom)
{
    ASSERT_TRUE(CKTVisualManager::SetDefaultManager(RUNTIME_CLASS(CKTVisualManagerXP)));
    auto* pLook = static_cast<CKTVisualManagerXP*>(CKTVisualManager::GetInstance());
    ASSERT_NE(pLook->m_clrBarBkgnd, pLook->m_clrMenuBorder);
    for (BOOL bConnect : {TRUE, FALSE})
    {
        SCOPED_TRACE(bConnect ? "connected" : "not connected");
        pLook->m_bConnectMenuToParent = bConnect;
        ASSERT_TRUE(Host().OpenMenu(0));
        CKTPopupMenu* pPopup = ActivePopup();
        ASSERT_NE(nullptr, pPopup);
        ASSERT_TRUE(PumpUntil([&] { return pPopup->IsShown() != FALSE; }, kStateWaitMs)) << "the menu shown";
        CRect rectTitle = Host().GetMenuButton(0)->m_rect;
        Host().ClientToScreen(&rectTitle);
        CRect rectPopup;
        pPopup->GetWindowRect(&rectPopup);
        ASSERT_GT(rectPopup.right, rectTitle.right + 12) << "the menu is wider than its title";
        EXPECT_TRUE(PumpUntil(
            [&] { return ScreenPixel(CPoint(rectTitle.right + 8, rectPopup.top)) == pLook->m_clrMenuBorder; },
            kStateWaitMs))
            << "the menu's border on the screen";
        const COLORREF clrOverTitle = ScreenPixel(CPoint(rectTitle.CenterPoint().x, rectPopup.top));
        const COLORREF clrBeyond = ScreenPixel(CPoint(rectTitle.right + 8, rectPopup.top));
        EXPECT_EQ(bConnect ? pLook->m_clrBarBkgnd : pLook->m_clrMenuBorder, clrOverTitle);
        EXPECT_EQ(pLook->m_clrMenuBorder, clrBeyond);
        SaveScreenshot(bConnect ? L"menu_open_edge.bmp" : L"menu_closed_edge.bmp",
                       CRect(rectTitle.TopLeft() - CSize(10, 10), rectPopup.BottomRight() + CSize(10, 10)));
        pPopup->SendMessage(WM_CLOSE);
        PumpAndIdle();
    }
    pLook->m_bConnectMenuToParent = TRUE;
    CKTVisualManager::SetDefaultManager(nullptr);
}
