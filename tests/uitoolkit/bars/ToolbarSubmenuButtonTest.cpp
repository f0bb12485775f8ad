// A submenu put on a toolbar as a button of its own (no command, only its items) follows its items
// through the idle update: drawn greyed and opening nothing while the frame enables none of them,
// enabled and opening its menu as soon as one of them, also one of a nested submenu, is enabled.
#include "tests/uitoolkit/bars/ButtonsTestFrame.h"
#include "uitoolkit/bars/KTPopupMenu.h"
#include "uitoolkit/bars/KTToolbarMenuButton.h"

#include <set>

namespace
{
// No frame handles this one: it counts as disabled, as in a menu.
const UINT kUnhandled = ID_BUTTONS_LAST + 11;

// Enables exactly the test commands it is told to.
class CItemStateFrame : public CButtonsTestFrame
{
public:
    std::set<UINT> m_enabled;

protected:
    void OnUpdateTest(CCmdUI* pCmdUI) { pCmdUI->Enable(m_enabled.count(pCmdUI->m_nID) != 0); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CItemStateFrame, CButtonsTestFrame)
ON_UPDATE_COMMAND_UI_RANGE(ID_TEST_OPEN, ID_TEST_AMP, &CItemStateFrame::OnUpdateTest)
END_MESSAGE_MAP()

bool IsNear(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) < 24 && abs(GetGValue(a) - GetGValue(b)) < 24 &&
           abs(GetBValue(a) - GetBValue(b)) < 24;
}

class ToolbarSubmenuButtonTest : public BarsWindowTest<CItemStateFrame, CKTToolBar>
{
protected:
    void SetUp() override
    {
        BarsWindowTest::SetUp();
        m_pBar = AddBar(CBRS_TOP);
        // Open, Save, an item nobody handles, and "More" holding Print.
        HMENU hMore = ::CreatePopupMenu();
        ::AppendMenuW(hMore, MF_STRING, ID_TEST_PRINT, L"&Print");
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, ID_TEST_OPEN, L"&Open");
        ::AppendMenuW(hMenu, MF_STRING, ID_TEST_SAVE, L"&Save");
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(hMenu, MF_STRING, kUnhandled, L"&Unhandled");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hMore), L"&More");
        // As a submenu dragged from the customize sheet's commands lands on a bar: a copy of the
        // sheet's button, shown by its text.
        CKTToolbarMenuButton submenu((UINT)-1, hMenu, -1, L"Format");
        ::DestroyMenu(hMenu);
        submenu.m_bText = TRUE;
        submenu.m_bImage = FALSE;
        m_iButton = m_pBar->InsertButton(submenu);
        ASSERT_GE(m_iButton, 0);
        Relayout();
    }
    void TearDown() override
    {
        if (Button() != nullptr && Button()->IsDroppedDown())
            Button()->OnCancelMode();
        PumpAndIdle();
        BarsWindowTest::TearDown();
    }

    CKTToolbarMenuButton* Button() const
    {
        return m_pBar != nullptr ? static_cast<CKTToolbarMenuButton*>(m_pBar->GetButton(m_iButton)) : nullptr;
    }
    CRect ButtonOnScreen() const
    {
        CRect rect;
        m_pBar->GetItemRect(m_iButton, &rect);
        m_pBar->ClientToScreen(&rect);
        return rect;
    }
    // The button's pixels on the screen near the colour: painted at once, and the pumping's last
    // look at an empty queue puts the painting on the screen.
    int CountOnScreen(COLORREF clr) const
    {
        ::RedrawWindow(m_pBar->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PumpAndIdle();
        const CRect rect = ButtonOnScreen();
        HDC hScreen = ::GetDC(nullptr);
        HDC hMemory = ::CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rect.Width(), rect.Height());
        HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
        ::BitBlt(hMemory, 0, 0, rect.Width(), rect.Height(), hScreen, rect.left, rect.top, SRCCOPY);
        int n = 0;
        for (int y = 0; y < rect.Height(); y++)
            for (int x = 0; x < rect.Width(); x++)
                if (IsNear(::GetPixel(hMemory, x, y), clr))
                    n++;
        ::SelectObject(hMemory, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMemory);
        ::ReleaseDC(nullptr, hScreen);
        return n;
    }
    void ClickButton()
    {
        UserInput input;
        input.MoveTo(ButtonOnScreen().CenterPoint()).Pause(50).LeftDown().Pause(50).LeftUp();
        // Play runs every message of the input: the click has been handled when it returns.
        Play(input);
    }

    CKTToolBar* m_pBar = nullptr;
    int m_iButton = -1;
};
} // namespace

TEST_F(ToolbarSubmenuButtonTest, ItIsEnabledWhileOneOfItsItemsIsAndOpensOnlyThen)
{
    const struct
    {
        const char* name;
        std::set<UINT> enabled;
        bool expectEnabled;
    } cases[] = {
        {"every item disabled", {}, false},
        {"Save enabled", {ID_TEST_SAVE}, true},
        {"disabled again", {}, false},
        {"only Print of the nested submenu enabled", {ID_TEST_PRINT}, true},
        {"commands outside the menu enabled", {ID_TEST_CUT, ID_TEST_PASTE}, false},
    };
    ::CreateDirectoryW(L"screenshots", nullptr);
    for (const auto& c : cases)
    {
        m_pFrame->m_enabled = c.enabled;
        PumpAndIdle();
        EXPECT_EQ(c.expectEnabled, (Button()->m_nStyle & TBBS_DISABLED) == 0) << c.name;
        // Drawn as it is: its text and arrow in the bar's text colour only while enabled.
        EXPECT_TRUE(PumpUntil(
            [&] {
                return c.expectEnabled ? CountOnScreen(::GetSysColor(COLOR_BTNTEXT)) > 20
                                       : CountOnScreen(::GetSysColor(COLOR_GRAYTEXT)) > 20;
            },
            kStateWaitMs))
            << "the button drawn " << (c.expectEnabled ? "enabled: " : "greyed: ") << c.name;
        const int nText = CountOnScreen(::GetSysColor(COLOR_BTNTEXT));
        const int nGrey = CountOnScreen(::GetSysColor(COLOR_GRAYTEXT));
        if (c.expectEnabled)
            EXPECT_GT(nText, 20) << c.name;
        else
        {
            EXPECT_EQ(0, nText) << c.name;
            EXPECT_GT(nGrey, 20) << c.name;
        }
        if (!c.expectEnabled && c.enabled.empty())
            SaveScreenshot(L"toolbar_submenu_button_disabled.bmp");

        ClickButton();
        if (c.expectEnabled)
        {
            EXPECT_TRUE(PumpUntil([&] { return Button()->IsDroppedDown() != FALSE; }, kStateWaitMs))
                << "the click to open the menu: " << c.name;
        }
        EXPECT_EQ(c.expectEnabled, Button()->IsDroppedDown() != FALSE) << c.name;
        if (Button()->IsDroppedDown())
        {
            CKTPopupMenu* pPopup = Button()->m_pPopupMenu;
            const HWND hPopup = pPopup->GetSafeHwnd();
            EXPECT_EQ(5, pPopup->GetMenuBar()->GetCount()) << c.name;
            if (c.enabled.count(ID_TEST_SAVE) != 0)
                SaveScreenshot(L"toolbar_submenu_button_open.bmp");
            Button()->OnCancelMode();
            EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hPopup); }, kStateWaitMs)) << "the menu closed";
        }
        else
            EXPECT_EQ(nullptr, CKTPopupMenu::GetActiveMenu()) << c.name << ": a greyed button opens nothing";
        EXPECT_TRUE(m_pFrame->m_commands.empty()) << c.name << ": the button has no command to send";
    }
}
