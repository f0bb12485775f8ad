// Menu items as a user sees them in a toolkit frame: an item shows its command's toolbar image;
// the frame may draw an image for any item without one (a submenu item too), which then stands
// instead of the check mark, but not for a command the user wants as text only. No item shows a
// tip repeating its own text, and a tip the frame gives goes when the item's submenu opens.
#include "tests/framework/input/UserInput.h"
#include "tests/support/SolidBitmap.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/uitoolkit/menus/MenuTestSupport.h"
#include "uitoolkit/bars/KTFrameWnd.h"
#include "uitoolkit/customize/KTCommandManager.h"
#include "uitoolkit/looks/KTVisualManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
const COLORREF kToolbarImage = RGB(20, 120, 220);
const COLORREF kFrameImage = RGB(30, 170, 60);
const wchar_t kFrameTip[] = L"More, as the frame says";
// Long enough for an item's tip to show first.
const int kShowDelayMs = 2500;

// A toolkit frame that draws the images of some items, names one item in a tip and records
// which items it was asked to draw.
class CHookFrame : public CKTFrameWnd
{
public:
    CMenuHostBar m_wndHost;
    std::set<UINT> m_imagesAsked;
    std::set<UINT> m_drawsImageOf;
    UINT m_uiTipFor = 0;

    BOOL OnDrawMenuImage(CDC* pDC, const CKTToolbarMenuButton* pButton, const CRect& rectImage) override
    {
        m_imagesAsked.insert(pButton->m_nID);
        if (m_drawsImageOf.count(pButton->m_nID) == 0)
            return FALSE;
        pDC->FillSolidRect(rectImage, kFrameImage);
        return TRUE;
    }
    BOOL OnMenuButtonToolHitTest(CKTToolbarButton* pButton, TOOLINFO* pTI) override
    {
        if (pButton->m_nID != m_uiTipFor || pTI == nullptr)
            return FALSE;
        pTI->lpszText = _wcsdup(kFrameTip);
        return TRUE;
    }

protected:
    void OnCommandRange(UINT) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHookFrame, CKTFrameWnd)
ON_COMMAND_RANGE(ID_M_NEW, 1999, &CHookFrame::OnCommandRange)
END_MESSAGE_MAP()

// &Copy, &Undo (checked), &Open (checked), &New (checked), &More > (&Alpha).
HMENU MakeLookMenu()
{
    HMENU hMore = ::CreatePopupMenu();
    ::AppendMenuW(hMore, MF_STRING, ID_M_ALPHA, L"&Alpha");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_M_COPY, L"&Copy");
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, ID_M_UNDO, L"&Undo");
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, ID_M_OPEN, L"&Open");
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, ID_M_NEW, L"&New");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hMore), L"&More");
    return hMenu;
}

// The visible tooltip's text, or "" when no tip shows.
std::wstring VisibleTip()
{
    for (HWND hTip = ::FindWindowW(TOOLTIPS_CLASSW, nullptr); hTip != nullptr;
         hTip = ::FindWindowExW(nullptr, hTip, TOOLTIPS_CLASSW, nullptr))
    {
        wchar_t szText[80] = {};
        ::GetWindowTextW(hTip, szText, 79);
        if (::IsWindowVisible(hTip) && szText[0] != 0)
            return szText;
    }
    return L"";
}

class PopupMenuItemLookTest : public MenuFrameTest<CHookFrame>
{
protected:
    void SetUp() override
    {
        // A toolkit frame puts its own popup hooks in place; they go back afterwards.
        m_pfnShow = CKTPopupMenu::m_pfnFrameShowPopup;
        m_pfnDestroyed = CKTPopupMenu::m_pfnFramePopupDestroyed;
        m_pfnTearOff = CKTPopupMenu::m_pfnFrameTearOffAccepted;
        m_strOldDelay = SetMenuShowDelay(std::to_wstring(kShowDelayMs));
        CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
        CKTToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
        HBITMAP hbm = SolidBitmap(kToolbarImage, 16, 15);
        ASSERT_EQ(0, CKTToolBar::GetImages()->AddImage(hbm));
        ::DeleteObject(hbm);
        ASSERT_NO_FATAL_FAILURE(OpenFrame(L"Menu items"));
    }
    // A toolkit frame makes no menu-host bar of its own.
    void AddBars() override
    {
        ASSERT_TRUE(Host().Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
        Host().AddMenu(L"&Look", MakeLookMenu());
        Host().AdjustLayout();
    }
    void TearDown() override
    {
        CloseFrame();
        CKTCommandManager::GetInstance()->ClearAllCmdImages();
        CKTCommandManager::GetInstance()->EnableMenuItemImage(ID_M_NEW, TRUE);
        CKTToolBar::GetImages()->Clear();
        CKTPopupMenu::m_pfnFrameShowPopup = m_pfnShow;
        CKTPopupMenu::m_pfnFramePopupDestroyed = m_pfnDestroyed;
        CKTPopupMenu::m_pfnFrameTearOffAccepted = m_pfnTearOff;
        SetMenuShowDelay(m_strOldDelay);
    }
    CKTPopupMenu* OpenLook()
    {
        // The pointer away from the menu, so that no item is highlighted.
        UserInput away;
        away.MoveTo(CPoint(600, 460));
        Play(away);
        EXPECT_TRUE(PumpUntil(
            [] {
                POINT pt{};
                return ::GetCursorPos(&pt) && pt.x == 600 && pt.y == 460;
            },
            kStateWaitMs))
            << "the pointer away from the menu";
        if (!Host().OpenMenu(0))
            return nullptr;
        PumpAndIdle();
        return ActivePopup();
    }
    // The colours of the middle of an item's image column on the screen.
    static std::set<COLORREF> ImageColumnColours(CKTPopupMenuBar& bar, int iItem)
    {
        CRect rect = bar.GetButton(iItem)->m_rect;
        bar.ClientToScreen(&rect);
        const int iMargin = CKTVisualManager::GetInstance()->GetMenuImageMargin();
        const int xMiddle = rect.left + iMargin + (iMargin + CKTToolBar::GetMenuImageSize().cx) / 2;
        std::set<COLORREF> colours;
        for (int y = rect.CenterPoint().y - 4; y < rect.CenterPoint().y + 4; y++)
            for (int x = xMiddle - 4; x < xMiddle + 4; x++)
                colours.insert(ScreenPixel(CPoint(x, y)));
        return colours;
    }
    static POINT ItemCentre(CKTPopupMenuBar& bar, int iItem)
    {
        CRect rect = bar.GetButton(iItem)->m_rect;
        bar.ClientToScreen(&rect);
        return rect.CenterPoint();
    }

    std::wstring m_strOldDelay;
    BOOL (*m_pfnShow)(CFrameWnd*, CKTPopupMenu*) = nullptr;
    void (*m_pfnDestroyed)(CFrameWnd*, CKTPopupMenu*) = nullptr;
    BOOL (*m_pfnTearOff)(CFrameWnd*, CKTPopupMenu*, CControlBar*) = nullptr;
};
} // namespace

TEST_F(PopupMenuItemLookTest, ImagesComeFromTheToolbarOrTheFrameAndTheFramesStandInsteadOfTheCheckMark)
{
    CKTCommandManager* pManager = CKTCommandManager::GetInstance();
    pManager->SetCmdImage(ID_M_COPY, 0, FALSE);
    pManager->SetCmdImage(ID_M_NEW, 0, FALSE);
    pManager->EnableMenuItemImage(ID_M_NEW, FALSE);
    m_pFrame->m_drawsImageOf = {ID_M_COPY, ID_M_UNDO, ID_M_NEW, static_cast<UINT>(-1)};

    CKTPopupMenu* pPopup = OpenLook();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar& bar = *pPopup->GetMenuBar();
    ASSERT_EQ((std::vector<UINT>{ID_M_COPY, ID_M_UNDO, ID_M_OPEN, ID_M_NEW, (UINT)-1}), BarCommands(bar));
    EXPECT_TRUE(PumpUntil([&] { return ImageColumnColours(bar, 0) == std::set<COLORREF>{kToolbarImage}; }, kStateWaitMs))
        << "the menu's first image on the screen";
    SaveMenuScreenshot(L"menus_item_images.bmp", pPopup);

    enum Shows
    {
        ToolbarImage,
        FrameImage,
        CheckMark
    };
    const struct
    {
        const char* name;
        int iItem;
        Shows shows;
        bool bFrameAsked;
    } cases[] = {
        {"Copy: its toolbar image, the frame not asked", 0, ToolbarImage, false},
        {"Undo, checked: the frame's image and no check mark", 1, FrameImage, true},
        {"Open, checked: the frame declines, the check mark shows", 2, CheckMark, true},
        {"New, checked, text only: neither image, the check mark", 3, CheckMark, false},
        {"More, a submenu item: the frame's image", 4, FrameImage, true},
    };
    for (const auto& c : cases)
    {
        const std::set<COLORREF> colours = ImageColumnColours(bar, c.iItem);
        switch (c.shows)
        {
        case ToolbarImage:
            EXPECT_EQ(std::set<COLORREF>{kToolbarImage}, colours) << c.name;
            break;
        case FrameImage:
            EXPECT_EQ(std::set<COLORREF>{kFrameImage}, colours) << c.name;
            break;
        case CheckMark:
            EXPECT_GE(colours.size(), 2u) << c.name;
            EXPECT_EQ(0u, colours.count(kToolbarImage) + colours.count(kFrameImage)) << c.name;
            break;
        }
        EXPECT_EQ(c.bFrameAsked, m_pFrame->m_imagesAsked.count(bar.GetButton(c.iItem)->m_nID) == 1) << c.name;
    }
}

TEST_F(PopupMenuItemLookTest, NoTipRepeatsAnItemsTextAndTheFramesTipGoesWhenTheSubmenuOpens)
{
    m_pFrame->m_uiTipFor = static_cast<UINT>(-1);
    CKTPopupMenu* pPopup = OpenLook();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar& bar = *pPopup->GetMenuBar();
    auto* pMore = static_cast<CKTToolbarMenuButton*>(bar.GetButton(4));
    ASSERT_EQ(static_cast<UINT>(-1), pMore->m_nID);

    // Resting on More brings the frame's tip well before the submenu.
    UserInput toMore;
    toMore.Glide(ItemCentre(bar, 3), ItemCentre(bar, 4), 4);
    toMore.Start();
    EXPECT_TRUE(PumpUntil([&] { return toMore.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
    // Only the submenu may take the tip away.
    if (const HWND hTip = AfxGetThreadWndState()->m_hWndToolTip)
        ::SendMessageW(hTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
    EXPECT_TRUE(PumpUntil([&] { return VisibleTip() == kFrameTip || pMore->m_pPopupMenu != nullptr; }, kStateWaitMs))
        << "the tip or the submenu on More";
    ASSERT_EQ(std::wstring(kFrameTip), VisibleTip());
    ASSERT_EQ(nullptr, pMore->m_pPopupMenu) << "the tip came first";

    // On Copy and Undo no tip shows: the frame names neither.
    for (int iItem : {0, 1})
    {
        UserInput move;
        move.Glide(ItemCentre(bar, iItem == 0 ? 4 : 0), ItemCentre(bar, iItem), 4);
        move.Start();
        EXPECT_TRUE(PumpUntil([&] { return move.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
        EXPECT_TRUE(PumpUntil([] { return VisibleTip().empty(); }, kStateWaitMs)) << "the tip gone over " << iItem;
        // No tip may come: only time shows that (longer than the tip's delay).
        PumpUntil([] { return !VisibleTip().empty(); }, 1500);
        EXPECT_EQ(L"", VisibleTip()) << "over item " << iItem;
    }

    // Back on More: its tip, then its submenu, which takes the tip away.
    UserInput back;
    back.Glide(ItemCentre(bar, 1), ItemCentre(bar, 4), 4);
    back.Start();
    EXPECT_TRUE(PumpUntil([&] { return back.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
    EXPECT_TRUE(PumpUntil([&] { return VisibleTip() == kFrameTip || pMore->m_pPopupMenu != nullptr; }, kStateWaitMs))
        << "the tip or the submenu on More";
    EXPECT_EQ(std::wstring(kFrameTip), VisibleTip());
    ASSERT_TRUE(PumpUntil([&] { return pMore->m_pPopupMenu != nullptr; }, kShowDelayMs + kStateWaitMs))
        << "the submenu opened";
    EXPECT_TRUE(PumpUntil([] { return VisibleTip().empty(); }, kStateWaitMs)) << "the tip stays over the submenu";
    SaveMenuScreenshot(L"menus_item_submenu_without_tip.bmp", pPopup);
}
