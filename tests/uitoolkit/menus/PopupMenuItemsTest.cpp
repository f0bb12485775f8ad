// Which items a popup menu holds: imported from its menu with the separators tidied and the
// recent files filled in, exported again, personalised menus that hide rarely used commands until
// they are expanded (by a key or by resting on the show-all item), mnemonics of hidden items, the
// stored parameters that switch this, and items customized in a menu written back to its title.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/uitoolkit/menus/PopupMenuWindowFixture.h"
#include "uitoolkit/bars/KTMenuBar.h"
#include "uitoolkit/customize/KTCmdUsageCount.h"

#include <gtest/gtest.h>

#include <vector>

TEST_F(PopupMenuWindowTest, RestingOnTheShowAllItemExpandsTheMenuAfterTwiceTheDelay)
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
    const POINT ptShowAll = ItemCentre(pPopup, 1);
    DWORD dwExpanded = 0;
    const POINT ptNew = ItemCentre(pPopup, 0);
    // The glide of four steps; its time is taken before the last one, which lands on the item: the
    // expanding cannot start earlier, however late this thread sees the moves.
    const POINT ptBefore = {ptNew.x + (ptShowAll.x - ptNew.x) * 3 / 4, ptNew.y + (ptShowAll.y - ptNew.y) * 3 / 4};
    DWORD dwRested = 0;
    UserInput input;
    input.MoveTo(ptNew).Pause(100).Glide(ptNew, ptBefore, 3);
    input.Call([&] { dwRested = ::GetTickCount(); }).MoveTo(ptShowAll);
    input.Start();
    EXPECT_TRUE(PumpUntil([&] { return input.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
    EXPECT_TRUE(PumpUntil([&] { return pBar->GetCount() > 2; }, kStateWaitMs)) << "the menu expanded";
    dwExpanded = ::GetTickCount();
    EXPECT_GE(dwExpanded - dwRested + 50, static_cast<DWORD>(kTestDelayMs * 3 / 2)) << "twice the delay, not once";
    EXPECT_EQ((std::vector<UINT>{ID_M_NEW, ID_M_OPEN, 0, ID_M_SAVE, 0, ID_M_EXIT}), BarCommands(*pBar));
    EXPECT_EQ(1, CountPopupWindows()) << "no empty submenu opened for the item";

    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
    CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;
    CKTToolBar::m_bShowAllMenusAfterDelay = bAfterDelay;
    CKTToolBar::SetBasicCommands(CList<UINT, UINT>());
    CKTToolBar::GetUsageCount().Reset();
}

TEST(PopupMenuBarTest, EmptyBarAndExportRoundTrip)
{
    CKTPopupMenuBar bar;
    EXPECT_EQ(CSize(52, 22), bar.CalcSize(TRUE));
    EXPECT_FALSE(bar.ImportFromMenu(nullptr));

    HMENU hEdit = MakeEditMenu();
    ::ModifyMenuW(hEdit, ID_M_COPY, MF_BYCOMMAND | MF_STRING | MF_MENUBREAK | MF_CHECKED, ID_M_COPY, L"&Copy");
    ::SetMenuDefaultItem(hEdit, ID_M_COPY, FALSE);
    ASSERT_TRUE(bar.ImportFromMenu(hEdit, TRUE));
    EXPECT_EQ((std::vector<UINT>{ID_M_UNDO, static_cast<UINT>(-1), ID_M_COPY}), BarCommands(bar));
    EXPECT_TRUE(bar.GetButton(2)->m_nStyle & TBBS_CHECKED);
    EXPECT_TRUE(bar.GetButton(2)->m_nStyle & 0x20000000) << "column break";
    EXPECT_EQ(ID_M_COPY, bar.GetDefaultCommand());

    HMENU hExported = bar.ExportToMenu();
    ASSERT_NE(nullptr, hExported);
    ASSERT_EQ(3, ::GetMenuItemCount(hExported));
    EXPECT_EQ(static_cast<UINT>(ID_M_UNDO), ::GetMenuItemID(hExported, 0));
    HMENU hMore = ::GetSubMenu(hExported, 1);
    ASSERT_NE(nullptr, hMore);
    EXPECT_NE(::GetSubMenu(hEdit, 1), hMore) << "a copy of its own";
    HMENU hDeep = ::GetSubMenu(hMore, 1);
    ASSERT_NE(nullptr, hDeep);
    EXPECT_EQ(static_cast<UINT>(ID_M_DELTA), ::GetMenuItemID(hDeep, 1));
    EXPECT_EQ(static_cast<UINT>(ID_M_COPY), ::GetMenuDefaultItem(hExported, FALSE, 0));
    EXPECT_TRUE(::GetMenuState(hExported, 1, MF_BYPOSITION) & MF_POPUP);
    wchar_t szText[32] = {};
    ::GetMenuStringW(hExported, 1, szText, 32, MF_BYPOSITION);
    EXPECT_STREQ(L"&More", szText);
    ::DestroyMenu(hExported);
    ::DestroyMenu(hEdit);
}

TEST(PopupMenuBarTest, ImportKeepsSeparatorsOffTheEnds)
{
    const UINT S = 0;
    const struct
    {
        const char* name;
        std::vector<UINT> items; // 0 a separator
        std::vector<UINT> expected;
    } cases[] = {
        {"leading and trailing", {S, 1, S, 2, S}, {1, S, 2}},
        {"two in a row", {1, S, S, 2}, {1, S, 2}},
        {"two at the end", {1, 2, S, S}, {1, 2}},
        {"only separators", {S, S}, {}},
        {"none", {1, 2}, {1, 2}},
    };
    for (const auto& c : cases)
    {
        HMENU hMenu = ::CreatePopupMenu();
        for (UINT id : c.items)
            ::AppendMenuW(hMenu, id == 0 ? MF_SEPARATOR : MF_STRING, id == 0 ? 0 : 500 + id, L"x");
        CKTPopupMenuBar bar;
        ASSERT_TRUE(bar.ImportFromMenu(hMenu, TRUE)) << c.name;
        std::vector<UINT> expected;
        for (UINT id : c.expected)
            expected.push_back(id == 0 ? 0 : 500 + id);
        EXPECT_EQ(expected, BarCommands(bar)) << c.name;
        ::DestroyMenu(hMenu);
    }
}

TEST_F(PopupMenuWindowTest, RecentFilePlaceholder)
{
    const UINT kRecent = 0xE110;
    auto makeMenu = [] {
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, ID_M_OPEN, L"&Open");
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(hMenu, MF_STRING, kRecent, L"Recent File");
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(hMenu, MF_STRING, ID_M_EXIT, L"E&xit");
        return hMenu;
    };
    CRecentFileList* pOld = TestApp().m_pRecentFileList;
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    TestApp().m_pRecentFileList = &list;

    CKTPopupMenu* pPopup = new CKTPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 100, 100, makeMenu(), FALSE, TRUE));
    EXPECT_EQ((std::vector<UINT>{ID_M_OPEN, 0, ID_M_EXIT}), BarCommands(*pPopup->GetMenuBar()))
        << "an empty list: the placeholder and one of its separators go";
    pPopup->SendMessage(WM_CLOSE);

    list.Add(L"C:\\kest\\second.kest");
    list.Add(L"C:\\kest\\first.kest");
    pPopup = new CKTPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 100, 100, makeMenu(), FALSE, TRUE));
    EXPECT_EQ((std::vector<UINT>{ID_M_OPEN, 0, kRecent, kRecent + 1, 0, ID_M_EXIT}),
              BarCommands(*pPopup->GetMenuBar()));
    const CString strFirst = pPopup->GetMenuBar()->GetButton(2)->m_strText;
    EXPECT_EQ(0, strFirst.Find(L"&1 ")) << static_cast<LPCWSTR>(strFirst);
    EXPECT_GE(strFirst.Find(L"first.kest"), 0);
    EXPECT_EQ(0, pPopup->GetMenuBar()->GetButton(3)->m_strText.Find(L"&2 "));
    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
    TestApp().m_pRecentFileList = pOld;
}

TEST_F(PopupMenuWindowTest, PersonalisedMenusHideRarelyUsedCommands)
{
    KeepOnlyNewAndUndoInUse();
    CKTToolBar::m_bRecentlyUsedMenus = TRUE;

    ASSERT_TRUE(Host().OpenMenu(0));
    PumpAndIdle();
    CKTPopupMenu* pPopup = ActivePopup();
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    EXPECT_FALSE(pBar->AreAllCommandsShown());
    ASSERT_EQ(2, pBar->GetCount()) << "New, then the show-all item; no separator is left at an end";
    EXPECT_EQ(static_cast<UINT>(ID_M_NEW), pBar->GetButton(0)->m_nID);
    EXPECT_TRUE(pBar->GetButton(1)->IsKindOf(RUNTIME_CLASS(CKTShowAllButton)));

    // Ctrl+Down shows everything.
    UserInput input;
    input.Key(VK_CONTROL, true).Press(VK_DOWN).Key(VK_CONTROL, false);
    Play(input);
    EXPECT_TRUE(PumpUntil([&] { return pBar->AreAllCommandsShown() != FALSE; }, kStateWaitMs)) << "Ctrl+Down to expand";
    EXPECT_EQ((std::vector<UINT>{ID_M_NEW, ID_M_OPEN, 0, ID_M_SAVE, 0, ID_M_EXIT}), BarCommands(*pBar));
    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
    CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;

    // A hidden command's mnemonic runs it directly.
    ASSERT_TRUE(Host().OpenMenu(0));
    PumpAndIdle();
    UserInput key;
    key.Press('X');
    Play(key);
    EXPECT_TRUE(PumpUntil([&] { return !m_pFrame->m_commands.empty() && Depth() == 0; }, kStateWaitMs))
        << "the mnemonic's command";
    EXPECT_EQ((std::vector<UINT>{ID_M_EXIT}), m_pFrame->m_commands);
    EXPECT_EQ(0, Depth());

    CKTToolBar::SetBasicCommands(CList<UINT, UINT>());
    CKTToolBar::GetUsageCount().Reset();
}

TEST_F(PopupMenuWindowTest, ADoubledAmpersandIsNoMnemonic)
{
    const UINT kCopyPaste = 1001;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_M_NEW, L"&New");
    ::AppendMenuW(hMenu, MF_STRING, kCopyPaste, L"Copy && &Paste");
    Host().AddMenu(L"&Tools", hMenu);
    Host().AdjustLayout();
    CList<UINT, UINT> basic;
    basic.AddTail(ID_M_NEW);
    CKTToolBar::SetBasicCommands(basic);
    CKTCmdUsageCount& usage = CKTToolBar::GetUsageCount();
    const BOOL bRecentlyUsed = CKTToolBar::m_bRecentlyUsedMenus;

    const struct
    {
        const char* name;
        BOOL bHidden; // personalised menus leave the rarely used item out
    } cases[] = {{"a shown item", FALSE}, {"a hidden item", TRUE}};
    for (const auto& c : cases)
    {
        usage.Reset();
        for (int i = 0; c.bHidden && i < 20; i++)
            usage.AddCmd(ID_M_UNDO);
        CKTToolBar::m_bRecentlyUsedMenus = c.bHidden;
        m_pFrame->m_commands.clear();
        ASSERT_TRUE(Host().OpenMenu(2)) << c.name;
        PumpAndIdle();
        ASSERT_NE(nullptr, ActivePopup());
        EXPECT_EQ(c.bHidden ? -1 : 1, ActivePopup()->GetMenuBar()->CommandToIndex(kCopyPaste)) << c.name;
        UserInput key;
        key.Press('P');
        Play(key);
        EXPECT_TRUE(PumpUntil([&] { return !m_pFrame->m_commands.empty() && Depth() == 0; }, kStateWaitMs))
            << "the mnemonic's command: " << c.name;
        EXPECT_EQ((std::vector<UINT>{kCopyPaste}), m_pFrame->m_commands) << c.name;
        EXPECT_EQ(0, Depth()) << c.name;
        CloseAllPopups();
        CKTPopupMenuBar::m_bMenuBarShowAllCommands = FALSE;
    }
    CKTToolBar::m_bRecentlyUsedMenus = bRecentlyUsed;
    CKTToolBar::SetBasicCommands(CList<UINT, UINT>());
    usage.Reset();
}

TEST_F(PopupMenuWindowTest, StoredParametersReachTheMenus)
{
    // The menus follow what the toolbar parameters load, with nothing else to switch.
    const wchar_t kProfile[] = L"Software\\KestTests\\MenuParameters\\";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestTests\\MenuParameters");
    KeepOnlyNewAndUndoInUse();

    struct Case
    {
        int nAnimation;
        BOOL bRecentlyUsed;
        BOOL bItemsShownAtOnce; // no animation: the items are there as the popup appears
        int nItems;             // New and the show-all item, or the whole File menu
    } cases[] = {
        {CKTPopupMenu::ANIMATION_SLIDE, TRUE, FALSE, 2},
        {CKTPopupMenu::ANIMATION_NONE, FALSE, TRUE, 6},
        {CKTPopupMenu::ANIMATION_UNFOLD, FALSE, FALSE, 6},
        {CKTPopupMenu::ANIMATION_NONE, TRUE, TRUE, 2},
    };
    for (const Case& c : cases)
    {
        CKTToolBar::m_nMenuAnimation = c.nAnimation;
        CKTToolBar::m_bRecentlyUsedMenus = c.bRecentlyUsed;
        ASSERT_TRUE(CKTToolBar::SaveParameters(kProfile));
        CKTToolBar::m_nMenuAnimation = c.nAnimation == 0 ? 2 : 0;
        CKTToolBar::m_bRecentlyUsedMenus = !c.bRecentlyUsed;
        ASSERT_TRUE(CKTToolBar::LoadParameters(kProfile));
        EXPECT_EQ(c.nAnimation, CKTPopupMenu::GetAnimationType());
        EXPECT_EQ(c.bRecentlyUsed, CKTMenuBar::IsRecentlyUsedMenus());

        ASSERT_TRUE(Host().OpenMenu(0)) << c.nAnimation;
        CKTPopupMenu* pPopup = ActivePopup();
        ASSERT_NE(nullptr, pPopup);
        EXPECT_EQ(c.bItemsShownAtOnce, pPopup->GetMenuBar()->IsWindowVisible() != FALSE)
            << "animation " << c.nAnimation;
        EXPECT_TRUE(PumpUntil([&] { return pPopup->GetMenuBar()->IsWindowVisible() != FALSE; }, kStateWaitMs))
            << "the items shown";
        EXPECT_EQ(c.nItems, pPopup->GetMenuBar()->GetCount()) << "recently used " << c.bRecentlyUsed;
        EXPECT_EQ(!c.bRecentlyUsed, pPopup->GetMenuBar()->AreAllCommandsShown());
        CloseAllPopups();
    }

    CKTToolBar::m_nMenuAnimation = 0;
    CKTToolBar::m_bRecentlyUsedMenus = TRUE;
    CKTToolBar::SetBasicCommands(CList<UINT, UINT>());
    CKTToolBar::GetUsageCount().Reset();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestTests\\MenuParameters");
}

TEST_F(PopupMenuWindowTest, CustomizedItemsGoBackIntoTheButtonTheyDroppedFrom)
{
    CKTToolBar::SetCustomizeMode(TRUE);
    ASSERT_TRUE(Host().OpenMenu(1));
    PumpAndIdle();
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    const int iCopy = pBar->CommandToIndex(ID_M_COPY);
    ASSERT_GE(iCopy, 0);
    ASSERT_TRUE(pBar->RemoveButton(iCopy));
    ASSERT_TRUE(pBar->InsertButton(new CKTToolbarMenuButton(ID_M_ACCEL, nullptr, -1, L"&Added"), 0) >= 0);
    pPopup->CloseMenu(FALSE);
    PumpAndIdle();
    CKTToolBar::SetCustomizeMode(FALSE);

    std::vector<UINT> items;
    const CObList& commands = Host().GetMenuButton(1)->GetCommands();
    for (POSITION pos = commands.GetHeadPosition(); pos != nullptr;)
        items.push_back(static_cast<CKTToolbarButton*>(commands.GetNext(pos))->m_nID);
    EXPECT_EQ((std::vector<UINT>{ID_M_ACCEL, ID_M_UNDO, (UINT)-1}), items);

    // Outside customize mode nothing is written back.
    ASSERT_TRUE(Host().OpenMenu(1));
    PumpAndIdle();
    pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup);
    const int nBefore = static_cast<int>(Host().GetMenuButton(1)->GetCommands().GetCount());
    pPopup->GetMenuBar()->RemoveButton(0);
    CloseAllPopups();
    EXPECT_EQ(nBefore, static_cast<int>(Host().GetMenuButton(1)->GetCommands().GetCount()));
}

// A show or hide of a popup's bar put off with DelayShow happens at the next idle update, and the
// bar shown again takes its items' states in the same pass.
TEST_F(PopupMenuWindowTest, TheIdleUpdateCarriesOutADelayedShowOrHideOfTheBar)
{
    ASSERT_TRUE(Host().OpenMenu(0));
    PumpAndIdle();
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    const int iSave = pBar->CommandToIndex(ID_M_SAVE);
    ASSERT_GE(iSave, 0);
    ASSERT_TRUE(pBar->GetButtonStyle(iSave) & TBBS_DISABLED);

    pBar->DelayShow(FALSE);
    EXPECT_TRUE(pBar->IsWindowVisible()) << "nothing happens before the idle update";
    EXPECT_FALSE(pBar->IsVisible());
    PumpAndIdle();
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_EQ(0u, pBar->m_nStateFlags & (CControlBar::delayShow | CControlBar::delayHide));

    m_pFrame->m_bSaveEnabled = TRUE;
    PumpAndIdle();
    EXPECT_TRUE(pBar->GetButtonStyle(iSave) & TBBS_DISABLED) << "a hidden bar's items are not updated";
    pBar->DelayShow(TRUE);
    PumpAndIdle();
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_FALSE(pBar->GetButtonStyle(iSave) & TBBS_DISABLED) << "the bar shown again takes the states";
    EXPECT_EQ(0u, pBar->m_nStateFlags & (CControlBar::delayShow | CControlBar::delayHide));
}
