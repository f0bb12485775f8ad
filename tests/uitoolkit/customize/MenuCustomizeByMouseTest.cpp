// The menu bar's menus edited in customize mode with the mouse alone, as the user does with the
// sheet open: a click on a menu title opens its menu, a command dragged from the Commands page
// into the open menu becomes a menu item there, and the menu keeps the new item however it closes:
// a second click on its title, the pointer moving on to another title, or the sheet closing.
#include "tests/uitoolkit/customize/CustomizeTestIds.h"
#include "tests/uitoolkit/customize/CustomizeTestSupport.h"
#include "tests/uitoolkit/customize/SheetTestFrame.h"
#include "framework/AfxOle.h"
#include "uitoolkit/bars/KTPopupMenu.h"
#include "uitoolkit/bars/KTPopupMenuBar.h"
#include "uitoolkit/bars/KTToolbarMenuButton.h"
#include "uitoolkit/customize/KTCommandManager.h"
#include "uitoolkit/customize/KTCustomizePage.h"
#include "uitoolkit/customize/KTToolbarCustomize.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const UINT IDC_COMMANDS = 16602;

std::vector<UINT> ItemIds(const CKTToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetButton(i)->m_nID);
    return ids;
}

std::vector<UINT> SubItemIds(const CKTToolbarMenuButton& title)
{
    std::vector<UINT> ids;
    for (POSITION pos = title.GetCommands().GetHeadPosition(); pos != nullptr;)
        ids.push_back(static_cast<const CKTToolbarButton*>(title.GetCommands().GetNext(pos))->m_nID);
    return ids;
}

class MenuCustomizeByMouseTest : public SheetTest
{
protected:
    // Buttons and commands are dragged through OLE.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void TearDown() override
    {
        SheetTest::TearDown();
        CKTCommandManager::GetInstance()->ClearAllCmdImages();
    }

    CKTToolbarMenuButton* Title(LPCTSTR lpszText)
    {
        for (int i = 0; i < m_wndMenuBar.GetCount(); i++)
        {
            CKTToolbarButton* pButton = m_wndMenuBar.GetButton(i);
            if (pButton->m_strText == lpszText && pButton->IsKindOf(RUNTIME_CLASS(CKTToolbarMenuButton)))
                return static_cast<CKTToolbarMenuButton*>(pButton);
        }
        return nullptr;
    }
    CPoint TitlePoint(CKTToolbarMenuButton* pTitle)
    {
        CRect rect = pTitle->m_rect;
        m_wndMenuBar.ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    void ClickAt(CPoint pt)
    {
        UserInput input;
        input.MoveTo(pt).Pause(100).LeftDown().Pause(50).LeftUp();
        Play(input);
    }
};

// How the user closes the menu after the drop: it keeps the new item each way.
enum class CloseBy
{
    SameTitle,
    OtherTitle,
    ClosingTheSheet
};

TEST_F(MenuCustomizeByMouseTest, AClickOnATitleOpensItsMenuAndTheMenuKeepsACommandDroppedIntoIt)
{
    ASSERT_NE(nullptr, OpenSheet());
    CKTToolbarMenuButton* pFile = Title(L"&File");
    CKTToolbarMenuButton* pWindow = Title(L"&Window");
    ASSERT_NE(nullptr, pFile);
    ASSERT_NE(nullptr, pWindow);
    std::vector<UINT> expected{ID_SHEET_NEW, ID_SHEET_OPEN};
    ASSERT_EQ(expected, SubItemIds(*pFile));

    const struct
    {
        const char* m_name;
        CloseBy m_closeBy;
    } cases[] = {{"a second click on the title", CloseBy::SameTitle},
                 {"the pointer moving on to another title", CloseBy::OtherTitle},
                 {"closing the sheet", CloseBy::ClosingTheSheet}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ClickAt(TitlePoint(pFile));
        EXPECT_TRUE(PumpUntil([&] { return pFile->m_pPopupMenu != nullptr; }, kStateWaitMs)) << "the click to open File";
        CKTPopupMenu* pPopup = pFile->m_pPopupMenu;
        ASSERT_NE(nullptr, pPopup) << "the click opened the menu";
        CKTPopupMenuBar* pItems = pPopup->GetMenuBar();
        ASSERT_EQ(expected, ItemIds(*pItems));

        // "Save" from the Commands page (File: New, Save, Open) below the last item.
        CListBox* pCommands = static_cast<CListBox*>(PageItem(m_pSheet->GetCommandsPage(), IDC_COMMANDS));
        CRect rectSave;
        pCommands->GetItemRect(1, &rectSave);
        CPoint ptFrom = rectSave.CenterPoint();
        pCommands->ClientToScreen(&ptFrom);
        CRect rectLast = pItems->GetButton(pItems->GetCount() - 1)->m_rect;
        pItems->ClientToScreen(&rectLast);
        const CPoint ptTo(rectLast.CenterPoint().x, rectLast.bottom - 2);
        UserInput input;
        input.MoveTo(ptFrom).Pause(100).LeftDown().Glide(ptFrom, ptTo, 20).Pause(300);
        input.MoveTo(CPoint(ptTo.x + 1, ptTo.y)).MoveTo(ptTo).Pause(200).LeftUp();
        // The drag runs in the press's handling: Play returns once the drop is over.
        Play(input);
        EXPECT_TRUE(PumpUntil([&] { return pItems->GetCount() == static_cast<int>(expected.size()) + 1; }, kStateWaitMs))
            << "Save dropped into the menu";
        ASSERT_EQ(pPopup, pFile->m_pPopupMenu) << "the menu stays open";
        expected.push_back(ID_SHEET_SAVE_FILE);
        ASSERT_EQ(expected, ItemIds(*pItems));
        EXPECT_TRUE(pItems->GetButton(pItems->GetCount() - 1)->IsKindOf(RUNTIME_CLASS(CKTToolbarMenuButton)));
        // The menu grew with it: every item shows, as wide as its text.
        CRect rectShown;
        pItems->GetClientRect(&rectShown);
        const CSize sizeNeeded = pItems->CalcSize(TRUE);
        EXPECT_GE(rectShown.Width(), sizeNeeded.cx - 2);
        EXPECT_GE(rectShown.Height(), sizeNeeded.cy - 2);
        EXPECT_LE(pItems->GetButton(pItems->GetCount() - 1)->m_rect.bottom, rectShown.bottom) << "the new item shows";
        if (c.m_closeBy == CloseBy::SameTitle)
            SaveScreenshot(L"customize-menu-opened-by-click-with-dropped-command.bmp");

        switch (c.m_closeBy)
        {
        case CloseBy::SameTitle:
            ClickAt(TitlePoint(pFile));
            EXPECT_TRUE(PumpUntil([&] { return pFile->m_pPopupMenu == nullptr; }, kStateWaitMs))
                << "a second click on the title to close the menu";
            break;
        case CloseBy::OtherTitle: {
            // With a menu open, the pointer moving on to another title opens that one's menu.
            UserInput move;
            move.MoveTo(TitlePoint(pWindow));
            Play(move);
            EXPECT_TRUE(PumpUntil([&] { return pWindow->m_pPopupMenu != nullptr; }, kStateWaitMs))
                << "the pointer on Window to open its menu";
            EXPECT_NE(nullptr, pWindow->m_pPopupMenu) << "the other title's menu opened";
            EXPECT_EQ(nullptr, pFile->m_pPopupMenu);
            ClickAt(TitlePoint(pWindow));
            EXPECT_TRUE(PumpUntil([&] { return pWindow->m_pPopupMenu == nullptr; }, kStateWaitMs))
                << "a click on Window to close its menu";
            EXPECT_EQ(nullptr, pWindow->m_pPopupMenu) << "a click on its title closed it";
            break;
        }
        case CloseBy::ClosingTheSheet:
            CloseSheet();
            EXPECT_FALSE(CKTToolBar::IsCustomizeMode());
            break;
        }
        EXPECT_EQ(nullptr, pFile->m_pPopupMenu) << "closed";
        EXPECT_EQ(nullptr, CKTPopupMenu::GetActiveMenu());
        EXPECT_EQ(expected, SubItemIds(*pFile)) << "the title keeps the new item";
    }
}

} // namespace
