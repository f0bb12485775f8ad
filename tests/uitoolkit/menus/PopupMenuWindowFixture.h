// The fixture of the popup window tests: the menu test frame with its bar of menu titles, the
// user's menu show delay short, no animation unless a test sets one.
#pragma once

#include "tests/uitoolkit/menus/MenuTestSupport.h"

#include <string>

class PopupMenuWindowTest : public MenuFrameTest<CMenuTestFrame>
{
protected:
    static constexpr int kTestDelayMs = 300;

    void SetUp() override
    {
        SetMenuShowDelay(std::to_wstring(kTestDelayMs));
        CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
        ASSERT_NO_FATAL_FAILURE(OpenFrame(L"Menus"));
    }
    void TearDown() override
    {
        CloseFrame();
        CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
    }
    POINT TitleCentre(int i)
    {
        CRect rect = Host().GetMenuButton(i)->m_rect;
        Host().ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    // A click on the title, as a user opens its menu: the menu that opened, or null.
    CKTPopupMenu* ClickTitle(int i)
    {
        UserInput open;
        open.MoveTo(TitleCentre(i)).LeftDown().LeftUp();
        Play(open);
        EXPECT_TRUE(PumpUntil([] { return ActivePopup() != nullptr; }, kStateWaitMs)) << "the click to open the menu";
        return ActivePopup();
    }
    static POINT ItemCentre(CKTPopupMenu* pPopup, int iItem)
    {
        CRect rect = pPopup->GetMenuBar()->GetButton(iItem)->m_rect;
        pPopup->GetMenuBar()->ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    static int IndexOf(CKTPopupMenu* pPopup, UINT uiCmd) { return pPopup->GetMenuBar()->CommandToIndex(uiCmd); }
    // The chain's depth: 0 closed, 1 a menu, 2 a submenu...
    static int Depth()
    {
        int n = 0;
        for (CKTPopupMenu* p = ActivePopup(); p != nullptr; p = p->GetParentPopupMenu())
            n++;
        return n;
    }
    static UINT HotCommand()
    {
        CKTPopupMenu* pPopup = ActivePopup();
        if (pPopup == nullptr)
            return 0;
        CKTToolbarButton* pHot = pPopup->GetMenuBar()->GetButton(pPopup->GetMenuBar()->GetHighlightedIndex());
        return pHot != nullptr ? pHot->m_nID : 0;
    }
    void SaveScreenshot(const wchar_t* name, CRect rect) { SaveScreenshotAfter(name, rect, 200); }
};
