// A menu reached by sliding along the titles of a bar of real menu buttons, as a user opens one
// menu with a click, slides to the next title and goes straight down into its menu: the menu
// shows its items (read back from the screen) and takes the click, under every animation, with
// shadows. And a menu expanded to all its items is shown anew: the frame is asked about it again.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/uitoolkit/menus/MenuTestSupport.h"
#include "uitoolkit/customize/KTCmdUsageCount.h"
#include "uitoolkit/looks/KTUIGlobals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{
// A bar of menu buttons that hold their menus, as the menu bar's titles do: a press opens the
// title's menu through the button itself, and the pointer passing over another title while a
// menu is open opens that one instead.
class CTitlesBar : public CKTToolBar
{
public:
    void AddTitle(LPCWSTR lpszTitle, HMENU hMenu)
    {
        auto* pTitle = new CKTToolbarMenuButton(static_cast<UINT>(-1), hMenu, -1, lpszTitle);
        ::DestroyMenu(hMenu);
        pTitle->m_bText = TRUE;
        pTitle->m_bImage = FALSE;
        InsertButton(pTitle);
    }
    CKTToolbarMenuButton* Title(int i) const { return static_cast<CKTToolbarMenuButton*>(GetButton(i)); }
    // The bar names one command in its own words.
    CString GetButtonToolTipText(UINT uiCmd) const override
    {
        return uiCmd == ID_M_COPY ? CString(L"Copy, as the bar names it") : CKTToolBar::GetButtonToolTipText(uiCmd);
    }
};

// The frames' show hook as the frames call it: whether the popup counted as shown at the time.
std::vector<std::pair<CKTPopupMenu*, BOOL>> s_shows;
BOOL RecordShow(CFrameWnd*, CKTPopupMenu* pPopup)
{
    if (pPopup != nullptr)
        s_shows.emplace_back(pPopup, pPopup->IsShown());
    return TRUE;
}

class PopupMenuSlideTest : public MenuFrameTest<CMenuTestFrame>
{
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        m_nAnimation = CKTPopupMenu::GetAnimationType();
        m_bShadows = CKTToolBar::m_bMenuShadows;
        m_pfnShow = CKTPopupMenu::m_pfnFrameShowPopup;
        ASSERT_NO_FATAL_FAILURE(OpenFrame(L"Sliding"));
    }
    void AddBars() override
    {
        ASSERT_TRUE(m_wndTitles.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
        m_wndTitles.AddTitle(L"&File", MakeFileMenu());
        m_wndTitles.AddTitle(L"&Edit", MakeEditMenu());
        m_wndTitles.AdjustLayout();
    }
    void TearDown() override
    {
        CloseFrame();
        CKTPopupMenu::SetAnimationType(m_nAnimation);
        CKTToolBar::m_bMenuShadows = m_bShadows;
        CKTPopupMenu::m_pfnFrameShowPopup = m_pfnShow;
        ::OleUninitialize();
    }
    POINT TitleCentre(int i)
    {
        CRect rect = m_wndTitles.Title(i)->m_rect;
        m_wndTitles.ClientToScreen(&rect);
        return rect.CenterPoint();
    }

    CTitlesBar m_wndTitles;
    int m_nAnimation = 0;
    BOOL m_bShadows = TRUE;
    BOOL (*m_pfnShow)(CFrameWnd*, CKTPopupMenu*) = nullptr;
};

// Pixels of the label part of a menu item that are not the menu's face: its text.
int CountLabelPixels(CKTPopupMenuBar* pBar, int iItem)
{
    CRect rect = pBar->GetButton(iItem)->m_rect;
    pBar->ClientToScreen(&rect);
    rect.left += CKTToolBar::GetMenuImageSize().cx + 12;
    rect.DeflateRect(0, 2);
    const COLORREF clrFace = ScreenPixel(CPoint(rect.right - 2, rect.top));
    int nText = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right - 4; x++)
            if (ScreenPixel(CPoint(x, y)) != clrFace)
                nText++;
    return nText;
}
} // namespace

TEST_F(PopupMenuSlideTest, AMenuReachedBySlidingFromAnotherTitleShowsItsItemsAndTakesTheClick)
{
    CKTToolBar::m_bMenuShadows = TRUE;
    const struct
    {
        int nAnimation;
        const wchar_t* pszName;
    } animations[] = {{CKTPopupMenu::ANIMATION_NONE, L"none"},
                      {CKTPopupMenu::ANIMATION_UNFOLD, L"unfold"},
                      {CKTPopupMenu::ANIMATION_SLIDE, L"slide"},
                      {CKTPopupMenu::ANIMATION_FADE, L"fade"}};
    for (const auto& animation : animations)
    {
        const std::string name(animation.pszName, animation.pszName + wcslen(animation.pszName));
        CKTPopupMenu::SetAnimationType(animation.nAnimation);
        m_pFrame->m_commands.clear();
        const POINT ptFile = TitleCentre(0);
        const POINT ptEdit = TitleCentre(1);
        CRect rectEdit = m_wndTitles.Title(1)->m_rect;
        m_wndTitles.ClientToScreen(&rectEdit);
        const POINT ptInto = {rectEdit.left + 12, rectEdit.bottom + 12};

        struct Seen
        {
            std::atomic<bool> bEditOpen{false};
            std::atomic<bool> bItemsShown{false};
            std::atomic<int> nLabelPixels{0};
        } seen;
        const std::wstring shot = std::wstring(L"screenshots\\popup_slid_to_edit_") + animation.pszName + L".bmp";
        UserInput input;
        input.MoveTo(ptFile).Pause(100).LeftDown().Pause(60).LeftUp();
        // Passing over the next title opens its menu only while one is open.
        input.Call(
            AwaitStep([&] { return m_wndTitles.Title(0)->m_pPopupMenu != nullptr; }, "the File menu open: " + name));
        input.Glide(ptFile, ptEdit, 5);
        // The user goes down into the Edit menu once it has opened. A program still busy with the
        // File menu takes the moves of a quicker slide as one, where the slide ended: over the File
        // menu, never on the Edit title.
        input.Call(AwaitStep([&] { return m_wndTitles.Title(1)->m_pPopupMenu != nullptr; },
                             "the Edit menu opened by the slide onto its title: " + name));
        input.Glide(ptEdit, ptInto, 3);
        input.ClickAt([&]() -> POINT {
            // Read on the input thread as the user looks at the screen, once the menu has shown
            // itself in full after its animation.
            CKTPopupMenu* pPopup = nullptr;
            AwaitState(
                [&] {
                    pPopup = m_wndTitles.Title(1)->m_pPopupMenu;
                    return pPopup != nullptr && pPopup->IsAnimationDone() && pPopup->IsShown();
                },
                "the Edit menu shown: " + name);
            pPopup = m_wndTitles.Title(1)->m_pPopupMenu;
            if (pPopup == nullptr)
                return ptInto;
            seen.bEditOpen = true;
            CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
            seen.bItemsShown = ::IsWindowVisible(pBar->GetSafeHwnd()) != FALSE;
            const int iCopy = pBar->CommandToIndex(ID_M_COPY);
            if (iCopy < 0)
                return ptInto;
            AwaitState([&] { return CountLabelPixels(pBar, iCopy) > 10; },
                       "the Copy item's text on the screen: " + name);
            seen.nLabelPixels = CountLabelPixels(pBar, iCopy);
            CRect rectPopup;
            pPopup->GetWindowRect(&rectPopup);
            ::CreateDirectoryW(L"screenshots", nullptr);
            SaveScreenArea(shot.c_str(), rectPopup);
            CRect rect = pBar->GetButton(iCopy)->m_rect;
            pBar->ClientToScreen(&rect);
            return rect.CenterPoint();
        });
        Play(input);
        EXPECT_TRUE(PumpUntil([&] { return ActivePopup() == nullptr && !m_pFrame->m_commands.empty(); }, kStateWaitMs))
            << "the click to choose and close the menu: " << name;
        EXPECT_TRUE(seen.bEditOpen) << "the Edit menu opened on the way: " << name;
        EXPECT_TRUE(seen.bItemsShown) << "its items were shown: " << name;
        EXPECT_GT(seen.nLabelPixels, 10) << "the Copy item's text is on the screen: " << name;
        EXPECT_EQ(nullptr, ActivePopup()) << "the click chose and closed the menu: " << name;
        EXPECT_EQ(std::vector<UINT>{ID_M_COPY}, m_pFrame->m_commands) << name;
        EXPECT_EQ(0, CountPopupWindows()) << name;
    }
}

TEST_F(PopupMenuSlideTest, AMenuExpandedToAllItemsIsShownAnewAndTheFrameIsAskedAgain)
{
    KeepOnlyNewAndUndoInUse();
    const BOOL bRecentlyUsed = CKTToolBar::m_bRecentlyUsedMenus;
    CKTToolBar::m_bRecentlyUsedMenus = TRUE;
    CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
    s_shows.clear();
    CKTPopupMenu::m_pfnFrameShowPopup = &RecordShow;

    UserInput open;
    open.MoveTo(TitleCentre(0)).Pause(100).LeftDown().Pause(60).LeftUp();
    Play(open);
    EXPECT_TRUE(PumpUntil([] { return ActivePopup() != nullptr; }, kStateWaitMs)) << "the click to open the File menu";
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup) << "the click opened the File menu";
    EXPECT_TRUE(PumpUntil([&] { return pPopup->IsShown() != FALSE; }, kStateWaitMs)) << "painted in full";
    ASSERT_EQ(1u, s_shows.size());
    EXPECT_EQ(pPopup, s_shows[0].first);
    EXPECT_FALSE(s_shows[0].second) << "asked before it was shown";
    ASSERT_FALSE(pPopup->GetMenuBar()->AreAllCommandsShown());

    UserInput expand;
    expand.Key(VK_CONTROL, true).Press(VK_DOWN).Key(VK_CONTROL, false);
    Play(expand);
    EXPECT_TRUE(
        PumpUntil([&] { return s_shows.size() >= 2 && pPopup->GetMenuBar()->AreAllCommandsShown(); }, kStateWaitMs))
        << "the menu expanded and the frame asked about it";
    ASSERT_EQ(pPopup, ActivePopup());
    EXPECT_EQ((std::vector<UINT>{ID_M_NEW, ID_M_OPEN, 0, ID_M_SAVE, 0, ID_M_EXIT}), BarCommands(*pPopup->GetMenuBar()));
    ASSERT_EQ(2u, s_shows.size()) << "the frame is asked about the expanded menu";
    EXPECT_EQ(pPopup, s_shows[1].first);
    EXPECT_FALSE(s_shows[1].second) << "the expanded menu is not taken for one shown already";
    EXPECT_TRUE(PumpUntil([&] { return pPopup->IsShown() != FALSE; }, kStateWaitMs)) << "and it is shown again";

    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
    CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;
    CKTToolBar::m_bRecentlyUsedMenus = bRecentlyUsed;
    CKTToolBar::SetBasicCommands(CList<UINT, UINT>());
    CKTToolBar::GetUsageCount().Reset();
}

namespace
{
// A frame that lets a menu open once and refuses it when it would show again.
int s_nShowsAllowed = 0;
BOOL AllowShows(CFrameWnd*, CKTPopupMenu* pPopup)
{
    return pPopup == nullptr || s_nShowsAllowed-- > 0;
}
} // namespace

TEST_F(PopupMenuSlideTest, AFrameRefusingTheExpandedMenuClosesIt)
{
    KeepOnlyNewAndUndoInUse();
    const BOOL bRecentlyUsed = CKTToolBar::m_bRecentlyUsedMenus;
    CKTToolBar::m_bRecentlyUsedMenus = TRUE;
    CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
    s_nShowsAllowed = 1;
    CKTPopupMenu::m_pfnFrameShowPopup = &AllowShows;

    UserInput open;
    open.MoveTo(TitleCentre(0)).Pause(100).LeftDown().Pause(60).LeftUp();
    Play(open);
    EXPECT_TRUE(PumpUntil([] { return ActivePopup() != nullptr; }, kStateWaitMs)) << "the click to open the File menu";
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup) << "the click opened the File menu";
    const HWND hPopup = pPopup->GetSafeHwnd();
    ASSERT_FALSE(pPopup->GetMenuBar()->AreAllCommandsShown());

    UserInput expand;
    expand.Key(VK_CONTROL, true).Press(VK_DOWN).Key(VK_CONTROL, false);
    Play(expand);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hPopup); }, kStateWaitMs)) << "the refused menu to close";
    EXPECT_FALSE(::IsWindow(hPopup)) << "the refused menu closed";
    EXPECT_EQ(nullptr, ActivePopup());
    EXPECT_EQ(0, CountPopupWindows());
    EXPECT_FALSE(m_wndTitles.Title(0)->IsDroppedDown()) << "its title forgot it";

    CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;
    CKTToolBar::m_bRecentlyUsedMenus = bRecentlyUsed;
    CKTToolBar::SetBasicCommands(CList<UINT, UINT>());
    CKTToolBar::GetUsageCount().Reset();
}

TEST_F(PopupMenuSlideTest, MenusAskTheBarTheyDropFromForTheirTipTexts)
{
    CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
    UserInput open;
    open.MoveTo(TitleCentre(1)).Pause(100).LeftDown().Pause(60).LeftUp();
    Play(open);
    EXPECT_TRUE(PumpUntil([] { return ActivePopup() != nullptr; }, kStateWaitMs)) << "the click to open the Edit menu";
    CKTPopupMenu* pEdit = ActivePopup();
    ASSERT_NE(nullptr, pEdit) << "the click opened the Edit menu";
    CKTPopupMenuBar* pBar = pEdit->GetMenuBar();
    EXPECT_EQ(CString(L"Copy, as the bar names it"), pBar->GetButtonToolTipText(ID_M_COPY));
    EXPECT_EQ(m_wndTitles.CKTToolBar::GetButtonToolTipText(ID_M_UNDO), pBar->GetButtonToolTipText(ID_M_UNDO))
        << "what the bar does not name has its own text";

    // A submenu asks its menu, which asks the bar.
    auto* pMore = static_cast<CKTToolbarMenuButton*>(pBar->GetButton(1));
    ASSERT_EQ(static_cast<UINT>(-1), pMore->m_nID);
    CRect rectMore = pMore->m_rect;
    pBar->ClientToScreen(&rectMore);
    CRect rectUndo = pBar->GetButton(0)->m_rect;
    pBar->ClientToScreen(&rectUndo);
    UserInput hover;
    hover.Glide(rectUndo.CenterPoint(), rectMore.CenterPoint(), 4);
    Play(hover);
    EXPECT_TRUE(PumpUntil([&] { return pMore->m_pPopupMenu != nullptr; }, kStateWaitMs)) << "the submenu opened";
    ASSERT_NE(nullptr, pMore->m_pPopupMenu) << "resting on the item opened its submenu";
    EXPECT_EQ(CString(L"Copy, as the bar names it"),
              pMore->m_pPopupMenu->GetMenuBar()->GetButtonToolTipText(ID_M_COPY));
}

TEST_F(PopupMenuSlideTest, AMenuBuiltAgainWhileOpenShowsItsItemsAndTakesTheClick)
{
    // The menu bar builds an open menu again when the pointer rests on its title (to show the items
    // that personalised menus hide); the menu shown again must paint its items and take a click.
    CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
    UserInput open;
    open.MoveTo(TitleCentre(1)).Pause(100).LeftDown().Pause(60).LeftUp();
    Play(open);
    EXPECT_TRUE(PumpUntil([] { return ActivePopup() != nullptr; }, kStateWaitMs)) << "the click to open the Edit menu";
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup);
    ASSERT_TRUE(PumpUntil([&] { return pPopup->IsShown() != FALSE; }, kStateWaitMs)) << "the menu shown";
    pPopup->ShowAllItems();
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    const int iCopyShown = pBar->CommandToIndex(ID_M_COPY);
    EXPECT_TRUE(PumpUntil(
        [&] {
            CRect rectShown;
            pBar->GetWindowRect(&rectShown);
            return ActivePopup() == pPopup && pPopup->IsShown() && pBar->IsWindowVisible() && rectShown.Height() > 20 &&
                   iCopyShown >= 0 && CountLabelPixels(pBar, iCopyShown) > 10;
        },
        kStateWaitMs))
        << "the menu built again shown with its items";
    ASSERT_EQ(pPopup, ActivePopup());
    CRect rectBar, rectPopup;
    pBar->GetWindowRect(&rectBar);
    pPopup->GetWindowRect(&rectPopup);
    EXPECT_TRUE(pBar->IsWindowVisible()) << "its items' bar shows";
    EXPECT_GT(rectBar.Height(), 20) << rectBar.top << " " << rectBar.bottom << " in " << rectPopup.top << " "
                                    << rectPopup.bottom;
    const int iCopy = pBar->CommandToIndex(ID_M_COPY);
    ASSERT_GE(iCopy, 0);
    EXPECT_GT(CountLabelPixels(pBar, iCopy), 10) << "the Copy item's text is on the screen";
    EXPECT_TRUE(SaveScreenArea(L"screenshots\\menus_built_again.bmp", rectPopup));

    CRect rectCopy = pBar->GetButton(iCopy)->m_rect;
    pBar->ClientToScreen(&rectCopy);
    UserInput click;
    click.MoveTo(CPoint(rectCopy.CenterPoint().x, rectCopy.CenterPoint().y - 6))
        .Pause(80)
        .MoveTo(rectCopy.CenterPoint())
        .Pause(80)
        .LeftDown()
        .Pause(60)
        .LeftUp();
    Play(click);
    EXPECT_TRUE(PumpUntil([&] { return !m_pFrame->m_commands.empty() && ActivePopup() == nullptr; }, kStateWaitMs))
        << "the click to choose Copy";
    EXPECT_EQ(std::vector<UINT>{ID_M_COPY}, m_pFrame->m_commands) << "the click chose Copy";
    EXPECT_EQ(nullptr, ActivePopup());
}
