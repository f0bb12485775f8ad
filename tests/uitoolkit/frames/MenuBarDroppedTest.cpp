// The menu bar's titles beyond the keys, as a user meets them: the tear-off id a title's text
// carries, the one menu (or drop-down group) that is open from the bar and which the bar knows,
// the drop arrows the bar can give its titles, and a personalised menu that shows every item
// after the pointer has rested on its title.
#include "tests/uitoolkit/frames/FramesFixture.h"

#include "uitoolkit/bars/KTDropDownToolBar.h"
#include "uitoolkit/bars/KTMenuStore.h"
#include "uitoolkit/bars/KTPopupMenu.h"
#include "uitoolkit/bars/KTPopupMenuBar.h"
#include "uitoolkit/bars/KTToolbarMenuButton.h"
#include "uitoolkit/customize/KTCmdUsageCount.h"

#include <vector>

namespace
{

const UINT kTearOffFirst = 0xE900;
const UINT kTearOffLast = 0xE90F;
const UINT kGroupBarId = AFX_IDW_TOOLBAR + 30;

class MenuBarDroppedTest : public FramesTest
{
protected:
    void TearDown() override
    {
        // The bar's buttons go without the table: none may reach it once it is gone.
        g_pTearOffIdTable = nullptr;
        for (int i = 0; i < 5 && CKTPopupMenu::GetActiveMenu() != nullptr; i++)
            CloseOpenMenu();
        FramesTest::TearDown();
        for (HMENU hMenu : m_menus)
            ::DestroyMenu(hMenu);
    }

    CKTToolbarMenuButton* Title(int iIndex)
    {
        CKTToolbarButton* pButton = m_wndMenuBar.GetButton(iIndex);
        return pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CKTToolbarMenuButton))
                   ? static_cast<CKTToolbarMenuButton*>(pButton)
                   : nullptr;
    }

    HMENU MakeSubmenu(UINT uiCmd, LPCWSTR lpszText)
    {
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenuW(hSub, MF_STRING, uiCmd, lpszText);
        return hSub;
    }

    std::vector<HMENU> m_menus;
    CKTTearOffIdTable m_table{kTearOffFirst, kTearOffLast};
};

} // namespace

TEST_F(MenuBarDroppedTest, ATitleTakesTheTearOffIdItsTextCarries)
{
    g_pTearOffIdTable = &m_table;
    CString strTools = L"&Tools";
    CKTTearOffIdTable::FormatTearOffText(kTearOffFirst + 3, strTools);
    HMENU hMenu = ::CreateMenu();
    m_menus.push_back(hMenu);
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(MakeSubmenu(ID_FRAMES_COPY, L"&Copy")), strTools);
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(MakeSubmenu(ID_FRAMES_PASTE, L"&Paste")), L"&View");

    m_wndMenuBar.CreateFromMenu(hMenu, FALSE, TRUE);
    PumpAndIdle();

    ASSERT_EQ(2, m_wndMenuBar.GetCount());
    ASSERT_NE(nullptr, Title(0));
    EXPECT_EQ(CString(L"&Tools"), Title(0)->m_strText) << "the mark is no part of the title";
    EXPECT_EQ(kTearOffFirst + 3, Title(0)->GetTearOffBarID());
    EXPECT_EQ(1, m_table.GetUseCount(kTearOffFirst + 3));
    ASSERT_NE(nullptr, Title(1));
    EXPECT_EQ(CString(L"&View"), Title(1)->m_strText);
    EXPECT_EQ(0u, Title(1)->GetTearOffBarID());

    // The title's menu offers its caption to be torn off; the other's does not.
    UserInput input;
    input.MoveTo(ItemCentre(&m_wndMenuBar, 0)).Pause(50).LeftDown().LeftUp();
    Play(input);
    EXPECT_TRUE(PumpUntil([&] { return Title(0)->m_pPopupMenu != nullptr; }, kStateWaitMs))
        << "the click to open Tools";
    CKTPopupMenu* pPopup = Title(0)->m_pPopupMenu;
    ASSERT_NE(nullptr, pPopup);
    EXPECT_FALSE(pPopup->GetTearOffCaptionRect().IsRectEmpty());
    SaveScreenshot(L"menubar_tearoff_title.bmp");
    CloseOpenMenu();
    ASSERT_TRUE(Title(1)->OpenPopupMenu());
    EXPECT_TRUE(PumpUntil([&] { return Title(1)->m_pPopupMenu != nullptr; }, kStateWaitMs)) << "View's menu open";
    ASSERT_NE(nullptr, Title(1)->m_pPopupMenu);
    EXPECT_TRUE(Title(1)->m_pPopupMenu->GetTearOffCaptionRect().IsRectEmpty());
    CloseOpenMenu();

    // Without the table the toolkit keeps no tear-off ids: the text is taken as it is.
    g_pTearOffIdTable = nullptr;
    HMENU hPlain = ::CreateMenu();
    m_menus.push_back(hPlain);
    ::AppendMenuW(hPlain, MF_POPUP, reinterpret_cast<UINT_PTR>(MakeSubmenu(ID_FRAMES_COPY, L"&Copy")), L"&Edit");
    m_wndMenuBar.CreateFromMenu(hPlain, FALSE, TRUE);
    ASSERT_NE(nullptr, Title(0));
    EXPECT_EQ(0u, Title(0)->GetTearOffBarID());
    m_wndMenuBar.CreateFromMenu(m_wndMenuBar.GetDefaultMenu(), TRUE, TRUE);
}

TEST_F(MenuBarDroppedTest, TheBarKnowsWhichTitleIsOpenAndOpensOneAtATime)
{
    ASSERT_EQ(CString(L"&File"), m_wndMenuBar.GetButton(0)->m_strText);
    ASSERT_EQ(CString(L"&Window"), m_wndMenuBar.GetButton(1)->m_strText);
    EXPECT_EQ(nullptr, m_wndMenuBar.GetDroppedButton());

    // A click opens the title: it is the bar's dropped button.
    const POINT ptFile = ItemCentre(&m_wndMenuBar, 0);
    const POINT ptWindow = ItemCentre(&m_wndMenuBar, 1);
    CKTToolbarButton* pDroppedAfterClick = nullptr;
    CKTToolbarButton* pDroppedAfterSlide = nullptr;
    BOOL bFileOpenAfterSlide = TRUE;
    UserInput input;
    input.MoveTo(ptFile).Pause(50).LeftDown().LeftUp();
    input.Call([&] {
        // The title drops before the bar names it: the bar's answer is awaited as well.
        AwaitState([&] { return Title(0)->IsDroppedDown() && m_wndMenuBar.GetDroppedButton() != nullptr; },
                   "the click to open File");
        pDroppedAfterClick = m_wndMenuBar.GetDroppedButton();
    });
    // Sliding to the next title opens its menu in place of the first.
    input.Glide(ptFile, ptWindow, 6);
    input.Call([&] {
        AwaitState(
            [&] {
                return Title(1)->IsDroppedDown() && m_wndMenuBar.GetDroppedButton() != nullptr &&
                       m_wndMenuBar.GetDroppedButton() != Title(0);
            },
            "the slide to open Window");
        pDroppedAfterSlide = m_wndMenuBar.GetDroppedButton();
        bFileOpenAfterSlide = Title(0)->IsDroppedDown();
    });
    Play(input);
    EXPECT_EQ(Title(0), pDroppedAfterClick);
    EXPECT_EQ(Title(1), pDroppedAfterSlide);
    EXPECT_FALSE(bFileOpenAfterSlide);
    ASSERT_TRUE(Title(1)->IsDroppedDown());

    // A title opened while another is still open (its mnemonic, a program's call) closes the other.
    ASSERT_TRUE(Title(0)->OnClick(&m_wndMenuBar, FALSE));
    // Window's menu was the active one before the click: the wait is for File's own.
    EXPECT_TRUE(PumpUntil(
        [&] {
            return Title(0)->IsDroppedDown() && Title(0)->m_pPopupMenu != nullptr &&
                   CKTPopupMenu::GetActiveMenu() == Title(0)->m_pPopupMenu;
        },
        kStateWaitMs))
        << "File's menu open";
    EXPECT_TRUE(Title(0)->IsDroppedDown());
    EXPECT_FALSE(Title(1)->IsDroppedDown()) << "one menu of the bar at a time";
    EXPECT_EQ(Title(0), m_wndMenuBar.GetDroppedButton());
    EXPECT_EQ(Title(0)->m_pPopupMenu, CKTPopupMenu::GetActiveMenu());

    // The open title's own click closes its menu, and the bar forgets it.
    ASSERT_TRUE(Title(0)->OnClick(&m_wndMenuBar, FALSE));
    EXPECT_TRUE(
        PumpUntil([&] { return !Title(0)->IsDroppedDown() && CKTPopupMenu::GetActiveMenu() == nullptr; }, kStateWaitMs))
        << "File's menu closed";
    EXPECT_FALSE(Title(0)->IsDroppedDown());
    EXPECT_EQ(nullptr, m_wndMenuBar.GetDroppedButton());
    EXPECT_EQ(nullptr, CKTPopupMenu::GetActiveMenu());

    // A menu closed from within (Escape here) is no longer the bar's open one.
    ASSERT_TRUE(Title(1)->OnClick(&m_wndMenuBar, FALSE));
    EXPECT_TRUE(PumpUntil([&] { return m_wndMenuBar.GetDroppedButton() == Title(1); }, kStateWaitMs))
        << "Window's menu open";
    ASSERT_EQ(Title(1), m_wndMenuBar.GetDroppedButton());
    UserInput escape;
    escape.Press(VK_ESCAPE);
    Play(escape);
    EXPECT_TRUE(PumpUntil([&] { return !Title(1)->IsDroppedDown(); }, kStateWaitMs)) << "Escape to close the menu";
    EXPECT_FALSE(Title(1)->IsDroppedDown());
    EXPECT_EQ(nullptr, m_wndMenuBar.GetDroppedButton());
}

TEST_F(MenuBarDroppedTest, ADropDownGroupOnTheMenuBarIsItsDroppedButtonWhileOpen)
{
    CKTDropDownToolBar group;
    ASSERT_TRUE(group.Create(m_pFrame, WS_CHILD | CBRS_TOP, kGroupBarId));
    ASSERT_TRUE(group.LoadToolBar(IDR_FRAMES_TOOLBAR));
    const int iButton = m_wndMenuBar.InsertButton(new CKTDropDownToolbarButton(L"Documents", &group));
    ASSERT_GE(iButton, 0);
    m_wndMenuBar.AdjustLayout();
    m_pFrame->RecalcLayout();
    PumpAndIdle();
    auto* pButton = static_cast<CKTDropDownToolbarButton*>(m_wndMenuBar.GetButton(iButton));
    const POINT ptButton = ItemCentre(&m_wndMenuBar, iButton);

    // Held, the group drops down: the bar's dropped button until a choice closes it.
    CKTToolbarButton* pDroppedWhileHeld = nullptr;
    POINT ptOpen = {0, 0};
    {
        UserInput input;
        input.MoveTo(ptButton).Pause(50).LeftDown();
        input.Call([&] {
            // The bar names its dropped button once the group's frame is up, a moment after it shows.
            AwaitState(
                [&] {
                    return pButton->GetFrame() != nullptr && pButton->GetFrame()->IsWindowVisible() &&
                           m_wndMenuBar.GetDroppedButton() != nullptr;
                },
                "the group dropped down, and a dropped button named, while the button is held");
            pDroppedWhileHeld = m_wndMenuBar.GetDroppedButton();
            CKTDropDownFrame* pFrame = pButton->GetFrame();
            if (pFrame == nullptr)
                return;
            CRect rect;
            pFrame->GetToolBar().GetItemRect(1, &rect);
            pFrame->GetToolBar().ClientToScreen(&rect);
            ptOpen = rect.CenterPoint();
        });
        Play(input);
    }
    ASSERT_NE(nullptr, pButton->GetFrame());
    EXPECT_EQ(pButton, pDroppedWhileHeld);
    SaveScreenshot(L"menubar_dropdown_group.bmp");
    HWND hGroupFrame = pButton->GetFrame()->GetSafeHwnd();
    {
        UserInput input;
        input.Glide(ptButton, ptOpen, 6).Pause(100).LeftUp();
        Play(input);
    }
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hGroupFrame) && !m_pFrame->m_commands.empty(); }, kStateWaitMs))
        << "the choice to run and close the group";
    EXPECT_EQ(std::vector<UINT>{ID_FRAMES_OPEN}, m_pFrame->m_commands) << "the choice ran";
    EXPECT_EQ(static_cast<UINT>(ID_FRAMES_OPEN), pButton->m_nID);
    EXPECT_EQ(nullptr, m_wndMenuBar.GetDroppedButton()) << "the group closed with the choice";

    // Held again; its release closes the group and clears the bar's dropped button.
    {
        UserInput input;
        input.MoveTo(ptButton).Pause(50).LeftDown();
        input.Call([&] {
            // The bar names its dropped button once the group's frame is up, a moment after it shows.
            AwaitState(
                [&] {
                    return pButton->GetFrame() != nullptr && pButton->GetFrame()->IsWindowVisible() &&
                           m_wndMenuBar.GetDroppedButton() != nullptr;
                },
                "the group dropped down, and a dropped button named, while the button is held");
            pDroppedWhileHeld = m_wndMenuBar.GetDroppedButton();
        });
        Play(input);
    }
    ASSERT_NE(nullptr, pButton->GetFrame());
    EXPECT_EQ(pButton, pDroppedWhileHeld);
    hGroupFrame = pButton->GetFrame()->GetSafeHwnd();
    EXPECT_TRUE(pButton->OnClickUp());
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hGroupFrame); }, kStateWaitMs)) << "the release to close the group";
    EXPECT_FALSE(::IsWindow(hGroupFrame));
    EXPECT_EQ(nullptr, pButton->GetFrame());
    EXPECT_EQ(nullptr, m_wndMenuBar.GetDroppedButton());
    {
        UserInput input;
        input.LeftUp();
        // Play runs every message of the input: the release has been handled when it returns.
        Play(input);
    }
    EXPECT_EQ(std::vector<UINT>{ID_FRAMES_OPEN}, m_pFrame->m_commands) << "the hold ran no command";

    m_wndMenuBar.RemoveButton(m_wndMenuBar.ButtonToIndex(pButton));
    group.DestroyWindow();
}

TEST_F(MenuBarDroppedTest, TheDropArrowOptionGivesEveryTitleAnArrow)
{
    HMENU hSub = MakeSubmenu(ID_FRAMES_COPY, L"&Copy");
    m_menus.push_back(hSub);
    // A title with a command of its own always shows the arrow that splits it.
    const int iSplit = m_wndMenuBar.InsertButton(new CKTToolbarMenuButton(ID_FRAMES_OPEN, hSub, -1, L"&Open"));
    ASSERT_GE(iSplit, 0);
    m_wndMenuBar.AdjustLayout();
    PumpAndIdle();
    const int nWidthPlain = m_wndMenuBar.GetButton(0)->m_rect.Width();

    const struct
    {
        BOOL bOption;
        BOOL bTitleArrow;
    } cases[] = {{FALSE, FALSE}, {TRUE, TRUE}, {FALSE, FALSE}};
    for (const auto& c : cases)
    {
        m_wndMenuBar.SetMenuDropArrows(c.bOption);
        PumpAndIdle();
        EXPECT_EQ(c.bOption, m_wndMenuBar.IsMenuDropArrows());
        for (int i : {0, 1})
        {
            ASSERT_NE(nullptr, Title(i));
            EXPECT_EQ(c.bTitleArrow, Title(i)->IsDrawDownArrow()) << "title " << i << " option " << c.bOption;
        }
        EXPECT_EQ(c.bTitleArrow, m_wndMenuBar.GetButton(0)->m_rect.Width() > nWidthPlain)
            << "the arrow takes room beside the text";
        EXPECT_TRUE(Title(iSplit)->IsDrawDownArrow());
        if (c.bOption)
            SaveScreenshot(L"menubar_drop_arrows.bmp");
    }
    EXPECT_EQ(nWidthPlain, m_wndMenuBar.GetButton(0)->m_rect.Width());

    // A menu the bar builds later follows the option as well.
    m_wndMenuBar.SetMenuDropArrows(TRUE);
    OpenDocument(L"Arrows");
    ASSERT_NE(nullptr, Title(1));
    EXPECT_EQ(CString(L"&Edit"), Title(1)->m_strText);
    EXPECT_TRUE(Title(1)->IsDrawDownArrow());
    m_wndMenuBar.SetMenuDropArrows(FALSE);
}

TEST_F(MenuBarDroppedTest, APersonalisedMenuShowsEveryItemAfterThePointerRestsOnItsTitle)
{
    CList<UINT, UINT> basic;
    basic.AddTail(ID_FRAMES_NEW);
    CKTToolBar::SetBasicCommands(basic);
    CKTCmdUsageCount& usage = CKTToolBar::GetUsageCount();
    usage.Reset();
    for (int i = 0; i < 20; i++)
        usage.AddCmd(ID_FRAMES_HELP);
    const BOOL bRecentlyUsed = CKTToolBar::m_bRecentlyUsedMenus;
    CKTMenuBar::SetRecentlyUsedMenus(TRUE);
    CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;
    m_wndMenuBar.CreateFromMenu(m_wndMenuBar.GetMenu(), FALSE, TRUE);
    PumpAndIdle();
    ASSERT_EQ(CString(L"&Window"), m_wndMenuBar.GetButton(1)->m_strText);
    const std::vector<UINT> shortFile = {ID_FRAMES_NEW, 0};
    const std::vector<UINT> wholeFile = {ID_FRAMES_NEW, ID_FRAMES_OPEN, 0, ID_FRAMES_EXIT};

    // Opened by a click or reached by sliding along the titles, the menu first shows the
    // commands in use and the item that expands it; resting on the title shows every item.
    const struct
    {
        const char* name;
        bool bSlide;
    } cases[] = {{"opened by a click", false}, {"reached by sliding", true}};
    for (const auto& c : cases)
    {
        std::vector<UINT> before;
        std::vector<UINT> after;
        BOOL bShowAllItem = FALSE;
        UserInput input;
        if (c.bSlide)
        {
            input.MoveTo(ItemCentre(&m_wndMenuBar, 1)).Pause(50).LeftDown().LeftUp();
            // Passing over the next title opens its menu only while one is open.
            input.Call(AwaitStep([&] { return Title(1)->m_pPopupMenu != nullptr; }, "the click to open Window"));
            input.Glide(ItemCentre(&m_wndMenuBar, 1), ItemCentre(&m_wndMenuBar, 0), 6);
        }
        else
            input.MoveTo(ItemCentre(&m_wndMenuBar, 0)).Pause(50).LeftDown().LeftUp();
        input.Call([&] {
            // The title keeps its popup before the popup has filled its bar and shown.
            AwaitState(
                [&] {
                    CKTPopupMenu* pOpen = Title(0)->m_pPopupMenu;
                    return pOpen != nullptr && ::IsWindowVisible(pOpen->GetSafeHwnd()) &&
                           pOpen->GetMenuBar()->GetCount() > 0;
                },
                std::string("File's menu shown: ") + c.name);
            CKTPopupMenu* pPopup = Title(0)->m_pPopupMenu;
            if (pPopup == nullptr)
                return;
            before = PopupCommands(pPopup);
            CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
            bShowAllItem = pBar->GetCount() > 0 &&
                           pBar->GetButton(pBar->GetCount() - 1)->IsKindOf(RUNTIME_CLASS(CKTShowAllButton));
        });
        Play(input);
        if (!c.bSlide)
            SaveScreenshot(L"menubar_personalised_short.bmp");
        UserInput rest;
        rest.Call([&] {
            AwaitState(
                [&] {
                    if (Title(0)->m_pPopupMenu != nullptr)
                        after = PopupCommands(Title(0)->m_pPopupMenu);
                    return after == wholeFile;
                },
                std::string("every item shown after the rest on the title: ") + c.name);
        });
        Play(rest);
        EXPECT_EQ(shortFile, before) << c.name;
        EXPECT_TRUE(bShowAllItem) << c.name;
        EXPECT_EQ(wholeFile, after) << c.name;
        if (!c.bSlide)
            SaveScreenshot(L"menubar_personalised_expanded.bmp");
        CloseOpenMenu();
        CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;
    }
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    CKTMenuBar::SetRecentlyUsedMenus(bRecentlyUsed);
    usage.Reset();
}
