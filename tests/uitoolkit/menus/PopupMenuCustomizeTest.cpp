// Open popup menus in customize mode as a user edits them: a submenu item dragged within the menu
// and out of it keeps its submenu, also through the menu store and a stored copy; a command
// dropped into the menu becomes a menu item (one without text is refused), also into an empty
// menu, where the marker shows at the top; an item cannot be dropped into its own submenu; a menu
// closed while one of its items is dragged out loses the item; an item's context menu offers only
// whether its image shows.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/uitoolkit/menus/MenuTestSupport.h"
#include "uitoolkit/bars/KTMenuStore.h"
#include "uitoolkit/customize/KTButtonDragDrop.h"
#include "uitoolkit/customize/KTCommandManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<UINT> ItemCommands(const CObList& items)
{
    std::vector<UINT> commands;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;)
        commands.push_back(static_cast<CKTToolbarButton*>(items.GetNext(pos))->m_nID);
    return commands;
}

// The "&More" submenu of the test's Edit menu, as an item carries it.
void ExpectMoreSubmenu(const CKTToolbarButton* pItem, const char* where)
{
    ASSERT_NE(nullptr, pItem) << where;
    ASSERT_TRUE(pItem->IsKindOf(RUNTIME_CLASS(CKTToolbarMenuButton))) << where;
    const auto* pMore = static_cast<const CKTToolbarMenuButton*>(pItem);
    EXPECT_EQ(CString(L"&More"), pMore->m_strText) << where;
    ASSERT_EQ((std::vector<UINT>{ID_M_ALPHA, (UINT)-1}), ItemCommands(pMore->GetCommands())) << where;
    const auto* pDeep = static_cast<const CKTToolbarMenuButton*>(pMore->GetCommands().GetTail());
    EXPECT_EQ((std::vector<UINT>{ID_M_GAMMA, ID_M_DELTA}), ItemCommands(pDeep->GetCommands())) << where;
}

class PopupMenuCustomizeTest : public MenuFrameTest<CMenuTestFrame>
{
protected:
    // Items are dragged through OLE; the bars register as drop targets when they are created.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void SetUp() override
    {
        CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
        ASSERT_NO_FATAL_FAILURE(OpenFrame(L"Menus"));
        ASSERT_TRUE(CKTToolBar::SetCustomizeMode(TRUE));
    }
    // A bar of plain commands to drag from: one with a text, one whose text is only a shortcut
    // (nothing is left of it in a menu, where the text ends at its tab).
    void AddBars() override
    {
        ASSERT_TRUE(m_wndCommands.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
        auto* pAdded = new CKTToolbarButton(ID_M_ACCEL, -1, L"&Added");
        pAdded->m_bText = TRUE;
        m_wndCommands.InsertButton(pAdded);
        auto* pBlank = new CKTToolbarButton(ID_M_ACCEL + 1, -1, L"\tCtrl+B");
        pBlank->m_bText = TRUE;
        m_wndCommands.InsertButton(pBlank);
        m_wndCommands.AdjustLayout();
    }
    void TearDown() override
    {
        CKTCommandManager::GetInstance()->ClearAllCmdImages();
        CKTCommandManager::GetInstance()->EnableMenuItemImage(ID_M_COPY, TRUE);
        CKTToolBar::SetCustomizeMode(FALSE);
        for (int i = 0; i < 10 && ActivePopup() != nullptr; i++)
        {
            ActivePopup()->SendMessage(WM_CLOSE);
            PumpAndIdle();
        }
        CloseFrame();
    }
    static CPoint OnScreen(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    static CPoint ItemPoint(CKTToolBar& bar, int iItem, int dy = 0)
    {
        const CRect rect = bar.GetButton(iItem)->m_rect;
        return OnScreen(&bar, CPoint(rect.CenterPoint().x, rect.CenterPoint().y + dy));
    }
    void Drag(CPoint ptFrom, CPoint ptTo)
    {
        UserInput input;
        input.MoveTo(ptFrom).Pause(100).LeftDown().Glide(ptFrom, ptTo, 14).Pause(300);
        input.MoveTo(CPoint(ptTo.x + 1, ptTo.y)).MoveTo(ptTo).Pause(200).LeftUp();
        // The drag runs in the press's handling: Play returns once the drop is over.
        Play(input);
    }
    CKTPopupMenu* OpenEdit()
    {
        if (!Host().OpenMenu(1))
            return nullptr;
        PumpAndIdle();
        return ActivePopup();
    }

    CKTToolBar m_wndCommands;
};

} // namespace

TEST_F(PopupMenuCustomizeTest, SubmenuItemDraggedWithinAndOutOfTheMenuKeepsItsSubmenuAndStoresIt)
{
    CKTPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ((std::vector<UINT>{ID_M_UNDO, (UINT)-1, ID_M_COPY}), BarCommands(*pBar));

    // Within the menu: "&More" below "&Copy".
    const int nRow = pBar->GetButton(2)->m_rect.Height();
    Drag(ItemPoint(*pBar, 1), ItemPoint(*pBar, 2, nRow / 2 - 2));
    EXPECT_TRUE(PumpUntil([&] { return BarCommands(*pBar).back() == static_cast<UINT>(-1); }, kStateWaitMs))
        << "More dropped below Copy";
    ASSERT_EQ(pPopup, ActivePopup());
    ASSERT_EQ((std::vector<UINT>{ID_M_UNDO, ID_M_COPY, (UINT)-1}), BarCommands(*pBar));
    ExpectMoreSubmenu(pBar->GetButton(2), "moved within the menu");
    HMENU hExported = pBar->ExportToMenu();
    ASSERT_NE(nullptr, hExported);
    HMENU hMoreExported = ::GetSubMenu(hExported, 2);
    EXPECT_TRUE(hMoreExported != nullptr && ::GetMenuItemCount(hMoreExported) == 2) << "the export has the submenu";
    ::DestroyMenu(hExported);
    SaveMenuScreenshot(L"menus_customize_submenu_moved.bmp", pPopup);

    // Through the menu store and back.
    CKTMenuFileStore store;
    ASSERT_TRUE(store.SaveMenu(0x7770, *pBar));
    CKTPopupMenuBar loaded;
    ASSERT_TRUE(store.LoadMenu(0x7770, loaded));
    ASSERT_EQ((std::vector<UINT>{ID_M_UNDO, ID_M_COPY, (UINT)-1}), BarCommands(loaded));
    ExpectMoreSubmenu(loaded.GetButton(2), "loaded from the store");

    // Through the registry, as a customized context menu is saved and read at the next start.
    const wchar_t kStateRoot[] = L"SOFTWARE\\KestMenuTests\\PopupCustomize";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStateRoot);
    ASSERT_TRUE(loaded.SaveState(L"SOFTWARE\\KestMenuTests\\PopupCustomize\\", 0, 0x7770));
    CKTPopupMenuBar fromRegistry;
    ASSERT_TRUE(fromRegistry.LoadState(L"SOFTWARE\\KestMenuTests\\PopupCustomize\\", 0, 0x7770));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStateRoot);
    ASSERT_EQ((std::vector<UINT>{ID_M_UNDO, ID_M_COPY, (UINT)-1}), BarCommands(fromRegistry));
    ExpectMoreSubmenu(fromRegistry.GetButton(2), "loaded from the registry");

    // Out of the menu onto the bar of titles, after "&Edit".
    const CRect rectEdit = Host().GetMenuButton(1)->m_rect;
    Drag(ItemPoint(*pBar, 2), OnScreen(&Host(), CPoint(rectEdit.right + 6, rectEdit.CenterPoint().y)));
    EXPECT_TRUE(PumpUntil([&] { return Host().GetCount() == 3 && ActivePopup() == nullptr; }, kStateWaitMs))
        << "the item dropped on the bar and the menu closed";
    ASSERT_EQ(3, Host().GetCount()) << "the item landed on the bar";
    ExpectMoreSubmenu(Host().GetButton(2), "dropped on a toolbar");
    // The menu the item left closes and writes what is left back into its title.
    EXPECT_EQ(nullptr, ActivePopup()) << "the menu closed after the drop";
    EXPECT_EQ((std::vector<UINT>{ID_M_UNDO, ID_M_COPY}), ItemCommands(Host().GetMenuButton(1)->GetCommands()))
        << "moved, not copied";

    // The dropped button stored and read back, as the bar's state stores it.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(Host().GetButton(2));
    }
    file.SeekToBegin();
    CArchive arLoad(&file, CArchive::load);
    std::unique_ptr<CKTToolbarButton> pRead(CKTToolbarButton::ReadButton(arLoad));
    ExpectMoreSubmenu(pRead.get(), "read back");
}

TEST_F(PopupMenuCustomizeTest, CommandDroppedIntoAnOpenMenuBecomesAMenuItemAndOneWithoutTextIsRefused)
{
    CKTPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    const int nRow = pBar->GetButton(0)->m_rect.Height();
    Drag(ItemPoint(m_wndCommands, 0), ItemPoint(*pBar, 0, nRow / 2 - 2));
    EXPECT_TRUE(PumpUntil([&] { return pBar->GetCount() == 4; }, kStateWaitMs)) << "the command dropped into the menu";
    ASSERT_EQ(pPopup, ActivePopup());
    ASSERT_EQ((std::vector<UINT>{ID_M_UNDO, ID_M_ACCEL, (UINT)-1, ID_M_COPY}), BarCommands(*pBar));
    CKTToolbarButton* pItem = pBar->GetButton(1);
    EXPECT_TRUE(pItem->IsKindOf(RUNTIME_CLASS(CKTToolbarMenuButton))) << "a menu item, not a plain button";
    EXPECT_EQ(CString(L"&Added"), pItem->m_strText);

    const int iBlank = m_wndCommands.CommandToIndex(ID_M_ACCEL + 1);
    ASSERT_GE(iBlank, 0);
    ASSERT_GT(m_wndCommands.GetButton(iBlank)->m_rect.Width(), 4) << "the command without text can be taken";
    Drag(ItemPoint(m_wndCommands, iBlank), ItemPoint(*pBar, 0, nRow / 2 - 2));
    EXPECT_EQ((std::vector<UINT>{ID_M_UNDO, ID_M_ACCEL, (UINT)-1, ID_M_COPY}), BarCommands(*pBar))
        << "a command without text is refused";
    EXPECT_EQ(iBlank, m_wndCommands.CommandToIndex(ID_M_ACCEL + 1)) << "and stays where it was";

    // The menu writes its items back into its title: the new item stays.
    pPopup->CloseMenu(FALSE);
    PumpAndIdle();
    EXPECT_EQ((std::vector<UINT>{ID_M_UNDO, ID_M_ACCEL, (UINT)-1, ID_M_COPY}),
              ItemCommands(Host().GetMenuButton(1)->GetCommands()));
}

TEST_F(PopupMenuCustomizeTest, AnItemCannotBeDroppedIntoItsOwnSubmenu)
{
    CKTPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    auto* pMore = static_cast<CKTToolbarMenuButton*>(pBar->GetButton(1));
    // In customize mode a click opens the submenu at once.
    ASSERT_TRUE(pMore->OnClick(pBar, FALSE));
    PumpAndIdle();
    CKTPopupMenu* pSubmenu = pMore->m_pPopupMenu;
    ASSERT_NE(nullptr, pSubmenu);
    CKTPopupMenuBar* pSubBar = pSubmenu->GetMenuBar();
    const std::vector<UINT> subBefore = BarCommands(*pSubBar);
    const HWND hBar = pBar->GetSafeHwnd();
    const HWND hSubBar = pSubBar->GetSafeHwnd();
    Drag(ItemPoint(*pBar, 1), ItemPoint(*pSubBar, 0));
    // The menu would hold itself: the submenu took nothing, and the menu kept the item.
    ASSERT_TRUE(::IsWindow(hSubBar));
    EXPECT_EQ(subBefore, BarCommands(*pSubBar));
    ASSERT_TRUE(::IsWindow(hBar));
    EXPECT_EQ((std::vector<UINT>{ID_M_UNDO, (UINT)-1, ID_M_COPY}), BarCommands(*pBar));
    ExpectMoreSubmenu(pBar->GetButton(1), "kept by its menu");
}

namespace
{
// The items of each popup as it is destroyed.
std::vector<std::vector<UINT>> s_itemsAtDestroy;
void RecordItemsAtDestroy(CFrameWnd*, CKTPopupMenu* pPopup)
{
    s_itemsAtDestroy.push_back(BarCommands(*pPopup->GetMenuBar()));
}
} // namespace

TEST_F(PopupMenuCustomizeTest, AMenuClosedWhileAnItemIsDraggedOutOfItLosesTheItemWhateverKeysAreHeld)
{
    auto* const pfnDestroyedKeep = CKTPopupMenu::m_pfnFramePopupDestroyed;
    CKTPopupMenu::m_pfnFramePopupDestroyed = &RecordItemsAtDestroy;
    for (const bool bCtrl : {false, true})
    {
        SCOPED_TRACE(bCtrl ? "Ctrl held" : "no key held");
        CKTPopupMenu* pPopup = OpenEdit();
        ASSERT_NE(nullptr, pPopup);
        CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
        ASSERT_EQ((std::vector<UINT>{ID_M_UNDO, (UINT)-1, ID_M_COPY}), BarCommands(*pBar));
        const HWND hPopup = pPopup->GetSafeHwnd();
        CRect rectPopup;
        pPopup->GetWindowRect(&rectPopup);
        const CPoint ptFrom = ItemPoint(*pBar, 2);
        const CPoint ptAside(rectPopup.right + 60, ptFrom.y);
        const CRect rectLast = Host().GetButton(Host().GetCount() - 1)->m_rect;
        const CPoint ptTo = OnScreen(&Host(), CPoint(rectLast.right + 6, rectLast.CenterPoint().y));
        s_itemsAtDestroy.clear();

        // Copy is taken out of the menu; on the way the menu closes (as a drag over another title
        // closes it); Copy lands on the bar of titles.
        UserInput input;
        const DWORD dwThread = ::GetCurrentThreadId();
        if (bCtrl)
        {
            // The display's key comes as an event of the display: the press is sent once it has arrived.
            input.DisplayKey("ctrl", true);
            input.Call(
                AwaitStep([] { return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }, "the display's Ctrl held"));
        }
        input.MoveTo(ptFrom).Pause(100).LeftDown().Glide(ptFrom, ptAside, 10);
        // The drag has begun once the drop source saw it start and the drag's loop holds the mouse.
        input.Call(AwaitStep(
            [dwThread] {
                return CKTToolbarDropSource::GetInstance().m_bDragStarted && ThreadInput(dwThread).hwndCapture != nullptr;
            },
            "the drag of Copy begun"));
        input.Call([hPopup] { ::PostMessageW(hPopup, WM_CLOSE, 0, 0); });
        input.Call(AwaitStep([hPopup] { return !::IsWindow(hPopup); }, "the menu closed during the drag"));
        input.Glide(ptAside, ptTo, 10).Pause(300).MoveTo(CPoint(ptTo.x + 1, ptTo.y)).MoveTo(ptTo).Pause(200);
        input.LeftUp();
        if (bCtrl)
        {
            input.DisplayKey("ctrl", false);
            input.Call(
                AwaitStep([] { return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0; }, "the display's Ctrl released"));
        }
        input.Start();
        EXPECT_TRUE(PumpUntil([&] { return input.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
        PumpAndIdle();

        ASSERT_FALSE(::IsWindow(hPopup)) << "the menu closed during the drag";
        EXPECT_EQ((std::vector<std::vector<UINT>>{{ID_M_UNDO, (UINT)-1}}), s_itemsAtDestroy)
            << "the item left the menu as it closed";
        EXPECT_EQ((std::vector<UINT>{ID_M_UNDO, (UINT)-1}), ItemCommands(Host().GetMenuButton(1)->GetCommands()))
            << "and is not in what the menu wrote back into its title";
        const int iDropped = Host().CommandToIndex(ID_M_COPY);
        EXPECT_GE(iDropped, 0) << "the item landed on the bar";
        if (iDropped >= 0)
        {
            Host().RemoveButton(iDropped);
            Host().AdjustLayout();
        }
        PumpAndIdle();
    }
    CKTPopupMenu::m_pfnFramePopupDestroyed = pfnDestroyedKeep;
}

TEST_F(PopupMenuCustomizeTest, TheDropMarkerGoesBeforeOrAfterTheItemUnderThePointAndToTheTopOfAnEmptyMenu)
{
    CKTPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    const CRect rectUndo = pBar->GetButton(0)->m_rect;
    const CRect rectCopy = pBar->GetButton(2)->m_rect;
    const struct
    {
        const char* name;
        CPoint point;
        int iIndex;
        int nEdge; // the marker is 6 pixels high, centred on this edge
    } cases[] = {
        {"upper half of the first item: before it", CPoint(10, rectUndo.top + 2), 0, rectUndo.top},
        {"lower half of the first item: after it", CPoint(10, rectUndo.bottom - 2), 1, rectUndo.bottom},
        {"upper half of the last item: before it", CPoint(10, rectCopy.top + 2), 2, rectCopy.top},
        {"lower half of the last item: after it", CPoint(10, rectCopy.bottom - 2), 3, rectCopy.bottom},
        {"below the last item", CPoint(10, rectCopy.bottom + 8), 3, rectCopy.bottom},
    };
    for (const auto& c : cases)
    {
        CRect rectMarker;
        EXPECT_EQ(c.iIndex, pBar->FindDropIndex(c.point, rectMarker)) << c.name;
        EXPECT_EQ(CRect(rectClient.left, c.nEdge - 3, rectClient.right, c.nEdge + 3), rectMarker) << c.name;
    }
    pPopup->CloseMenu(FALSE);
    PumpAndIdle();

    // A title without items opens an empty menu; the marker lies at its top, and a command
    // dropped there becomes its first item.
    Host().AddMenu(L"E&mpty", ::CreatePopupMenu());
    Host().AdjustLayout();
    m_pFrame->RecalcLayout();
    PumpAndIdle();
    auto* pEmptyTitle = Host().GetMenuButton(2);
    ASSERT_TRUE(pEmptyTitle->GetCommands().IsEmpty());
    ASSERT_TRUE(pEmptyTitle->OpenPopupMenu(&Host()));
    PumpAndIdle();
    CKTPopupMenu* pEmpty = pEmptyTitle->m_pPopupMenu;
    ASSERT_NE(nullptr, pEmpty);
    CKTPopupMenuBar* pEmptyBar = pEmpty->GetMenuBar();
    ASSERT_EQ(0, pEmptyBar->GetCount());
    pEmptyBar->GetClientRect(&rectClient);
    for (const CPoint point : {rectClient.CenterPoint(), CPoint(4, rectClient.bottom - 2)})
    {
        CRect rectMarker;
        EXPECT_EQ(0, pEmptyBar->FindDropIndex(point, rectMarker));
        EXPECT_EQ(CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + 6), rectMarker);
    }
    SaveMenuScreenshot(L"menus_customize_empty_menu.bmp", pEmpty);
    Drag(ItemPoint(m_wndCommands, 0), OnScreen(pEmptyBar, rectClient.CenterPoint()));
    ASSERT_EQ(pEmpty, pEmptyTitle->m_pPopupMenu) << "the menu stays open";
    EXPECT_EQ((std::vector<UINT>{ID_M_ACCEL}), BarCommands(*pEmptyBar));
    pEmpty->CloseMenu(FALSE);
    PumpAndIdle();
    EXPECT_EQ((std::vector<UINT>{ID_M_ACCEL}), ItemCommands(pEmptyTitle->GetCommands()))
        << "the menu wrote its new item back into its title";
}

namespace
{
// The item's context menu as the user opens it with a right click, read while it is open, then
// one of its items chosen with its mnemonic. The states of Image, Text and Image and Text: '-'
// offered, 'g' greyed, 'c' checked, 'b' both; "?" when no menu opened.
std::string ChooseFromItemMenu(CPoint ptItem, WORD vkChoice)
{
    std::string states = "?";
    const DWORD dwThread = ::GetCurrentThreadId();
    HWND hMenuWnd = nullptr;
    UserInput input;
    input.MoveTo(ptItem).Pause(100).RightDown().RightUp();
    input.Call(AwaitStep([&] { return (hMenuWnd = VisibleThreadWindow(dwThread, L"#32768")) != nullptr; },
                         "the item's context menu"));
    input.Call([&] {
        const HMENU hMenu =
            hMenuWnd != nullptr ? reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0)) : nullptr;
        if (hMenu == nullptr)
            return;
        states.clear();
        for (UINT uiCmd :
             {CKTToolBar::ID_KT_BUTTON_IMAGE, CKTToolBar::ID_KT_BUTTON_TEXT, CKTToolBar::ID_KT_BUTTON_IMAGE_AND_TEXT})
        {
            const UINT nState = ::GetMenuState(hMenu, uiCmd, MF_BYCOMMAND);
            const bool bGrey = (nState & MF_GRAYED) != 0;
            const bool bCheck = (nState & MF_CHECKED) != 0;
            states += bGrey && bCheck ? 'b' : bGrey ? 'g' : bCheck ? 'c' : '-';
        }
    });
    input.Press(vkChoice);
    input.Call(AwaitStep([&] { return !::IsWindowVisible(hMenuWnd); }, "the item's context menu closed"));
    input.Start();
    EXPECT_TRUE(PumpUntil([&] { return input.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
    PumpAndIdle();
    return states;
}
} // namespace

TEST_F(PopupMenuCustomizeTest, AnItemsContextMenuChoosesOnlyWhetherItsImageShows)
{
    CKTCommandManager* pManager = CKTCommandManager::GetInstance();
    pManager->SetCmdImage(ID_M_COPY, 0, FALSE);
    CKTPopupMenu* pPopup = OpenEdit();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ((std::vector<UINT>{ID_M_UNDO, (UINT)-1, ID_M_COPY}), BarCommands(*pBar));
    ASSERT_GE(pBar->GetButton(2)->GetImage(), 0) << "Copy has an image";
    ASSERT_LT(pBar->GetButton(0)->GetImage(), 0) << "Undo has none";

    // An item without image: none of the three is offered; Escape closes the menu.
    EXPECT_EQ("ggg", ChooseFromItemMenu(ItemPoint(*pBar, 0), VK_ESCAPE));
    ASSERT_EQ(pPopup, ActivePopup()) << "the menu stays open";

    // With an image: Image is never offered (a menu item always shows its text).
    const struct
    {
        WORD vkChoice;
        const char* statesBefore;
        BOOL bWithoutImageAfter;
    } steps[] = {{'T', "g-c", TRUE}, {'A', "gc-", FALSE}};
    for (const auto& step : steps)
    {
        EXPECT_EQ(step.statesBefore, ChooseFromItemMenu(ItemPoint(*pBar, 2), step.vkChoice));
        EXPECT_EQ(step.bWithoutImageAfter, pManager->IsMenuItemWithoutImage(ID_M_COPY)) << char(step.vkChoice);
        ASSERT_EQ(pPopup, ActivePopup());
    }
    EXPECT_EQ((std::vector<UINT>{ID_M_UNDO, (UINT)-1, ID_M_COPY}), BarCommands(*pBar)) << "no item changed places";
}
