// What an open popup menu repaints: a menu item repaints only what its style shows (the image
// column for a check mark, the item itself otherwise, nothing for its pressed state), and the
// shadow bands show again what lies under them once the windows there have changed.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/uitoolkit/menus/MenuTestSupport.h"
#include "uitoolkit/looks/KTVisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A window of one solid colour, put under a menu's shadow.
class CColourPatch : public CWnd
{
public:
    explicit CColourPatch(COLORREF clr) : m_clr(clr) {}

protected:
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, m_clr);
        return TRUE;
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, m_clr);
    }
    DECLARE_MESSAGE_MAP()
    COLORREF m_clr;
};

BEGIN_MESSAGE_MAP(CColourPatch, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

class PopupMenuRepaintTest : public MenuFrameTest<CMenuTestFrame>
{
protected:
    void SetUp() override
    {
        m_nAnimation = CKTPopupMenu::GetAnimationType();
        m_bShadows = CKTToolBar::m_bMenuShadows;
        CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_NONE);
        ASSERT_NO_FATAL_FAILURE(OpenFrame(L"Repaint"));
    }
    void TearDown() override
    {
        for (int i = 0; i < 10 && ActivePopup() != nullptr; i++)
        {
            ActivePopup()->SendMessage(WM_CLOSE);
            PumpAndIdle();
        }
        CloseFrame();
        CKTPopupMenu::SetAnimationType(m_nAnimation);
        CKTToolBar::m_bMenuShadows = m_bShadows;
    }
    // The File menu opened in the middle of the frame, which is laid out from right to left when
    // asked; null when it did not open.
    CKTPopupMenu* OpenFileMenu(bool bRightToLeft)
    {
        if (bRightToLeft)
            m_pFrame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        CRect rectClient;
        m_pFrame->GetClientRect(&rectClient);
        m_pFrame->ClientToScreen(&rectClient);
        rectClient.NormalizeRect();
        CKTPopupMenu* pPopup = new CKTPopupMenu;
        if (!pPopup->Create(m_pFrame, rectClient.CenterPoint().x, rectClient.top + 80, MakeFileMenu(), FALSE, TRUE))
            return nullptr;
        PumpAndIdle();
        return pPopup == ActivePopup() ? pPopup : nullptr;
    }

    int m_nAnimation = 0;
    BOOL m_bShadows = TRUE;
};

bool IsReddish(COLORREF clr)
{
    return GetRValue(clr) > GetGValue(clr) + 40 && GetRValue(clr) > GetBValue(clr) + 40;
}
} // namespace

TEST_F(PopupMenuRepaintTest, AnItemRepaintsOnlyWhatItsStyleShows)
{
    ASSERT_TRUE(m_pFrame->m_wndHost.OpenMenu(1));
    PumpAndIdle();
    CKTPopupMenu* pPopup = ActivePopup();
    ASSERT_NE(nullptr, pPopup);
    CKTPopupMenuBar& bar = *pPopup->GetMenuBar();
    const int iCopy = bar.CommandToIndex(ID_M_COPY);
    ASSERT_GE(iCopy, 0);
    const CRect rectItem = bar.GetButton(iCopy)->m_rect;
    const int nImageColumn =
        4 * CKTVisualManager::GetInstance()->GetMenuImageMargin() + CKTToolBar::GetMenuImageSize().cx;
    ASSERT_LT(nImageColumn, rectItem.Width() / 2);

    enum Repaint
    {
        NOTHING,
        IMAGE_COLUMN,
        ITEM
    };
    const struct
    {
        const char* name;
        UINT nBits;
        Repaint expected;
    } cases[] = {
        {"a check mark", TBBS_CHECKED, IMAGE_COLUMN},
        {"disabled", TBBS_DISABLED, ITEM},
        {"pressed", TBBS_PRESSED, NOTHING},
        {"the check-box bit alone", TBBS_CHECKBOX, NOTHING},
        {"checked and disabled", TBBS_CHECKED | TBBS_DISABLED, ITEM},
    };
    for (const auto& c : cases)
    {
        const UINT nStyle = bar.GetButton(iCopy)->m_nStyle;
        for (UINT nNew : {nStyle ^ c.nBits, nStyle})
        {
            bar.ValidateRect(nullptr);
            bar.SetButtonStyle(iCopy, nNew);
            EXPECT_EQ(nNew, bar.GetButton(iCopy)->m_nStyle) << c.name;
            CRect rectUpdate;
            const BOOL bUpdate = ::GetUpdateRect(bar.GetSafeHwnd(), &rectUpdate, FALSE);
            switch (c.expected)
            {
            case NOTHING:
                EXPECT_FALSE(bUpdate) << c.name;
                break;
            case IMAGE_COLUMN:
                ASSERT_TRUE(bUpdate) << c.name;
                EXPECT_EQ(rectItem.left, rectUpdate.left) << c.name;
                EXPECT_LE(rectUpdate.right, rectItem.left + nImageColumn) << c.name << ": the image column only";
                EXPECT_EQ(rectItem.top, rectUpdate.top) << c.name;
                EXPECT_EQ(rectItem.bottom, rectUpdate.bottom) << c.name;
                break;
            case ITEM:
                ASSERT_TRUE(bUpdate) << c.name;
                EXPECT_EQ(rectItem, rectUpdate) << c.name << ": the item, not its neighbours";
                break;
            }
        }
    }
    bar.ValidateRect(nullptr);
}

// The dark pixels of a screen area, row by row.
std::vector<std::vector<bool>> InkOf(const CRect& rect)
{
    const int cx = rect.Width(), cy = rect.Height();
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(hMem, hOld);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(cx) * cy);
    ::GetDIBits(hMem, hBitmap, 0, cy, pixels.data(), &info, DIB_RGB_COLORS);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    std::vector<std::vector<bool>> ink(cy, std::vector<bool>(cx));
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
        {
            const DWORD p = pixels[static_cast<size_t>(y) * cx + x];
            ink[y][x] = ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) < 3 * 96;
        }
    return ink;
}

// The first or last word of ink as a picture, a line of '#' and '.' per row (words part at a gap
// of at least 6 clear columns); mirrored reverses each line.
std::string EdgeWord(const std::vector<std::vector<bool>>& ink, bool bFirst, bool bMirrored = false)
{
    const int cx = ink.empty() ? 0 : static_cast<int>(ink[0].size());
    auto inked = [&](int x) {
        for (const auto& row : ink)
            if (row[x])
                return true;
        return false;
    };
    const int step = bFirst ? 1 : -1;
    int x = bFirst ? 0 : cx - 1;
    while (x >= 0 && x < cx && !inked(x))
        x += step;
    const int start = x;
    int end = x, gap = 0;
    for (; x >= 0 && x < cx && gap < 6; x += step)
    {
        gap = inked(x) ? 0 : gap + 1;
        if (gap == 0)
            end = x;
    }
    const int left = std::min(start, end), right = std::max(start, end);
    std::string picture;
    for (const auto& row : ink)
    {
        std::string line;
        for (int column = left; column <= right; column++)
            line += row[column] ? '#' : '.';
        if (bMirrored)
            std::reverse(line.begin(), line.end());
        if (line.find('#') != std::string::npos)
            picture += line + "\n";
    }
    return picture;
}

TEST_F(PopupMenuRepaintTest, AMenuOfARightToLeftFrameShowsItsTextsUnmirrored)
{
    // The item "&Open\tCtrl+O": its shortcut is the last word of the item in a menu that reads
    // from left to right and the first in one that reads from right to left, in the same glyphs.
    std::string shortcut[2], mirrored;
    for (const bool bRightToLeft : {false, true})
    {
        const std::string name = bRightToLeft ? "right to left" : "left to right";
        CKTPopupMenu* pPopup = OpenFileMenu(bRightToLeft);
        ASSERT_NE(nullptr, pPopup) << name;
        CKTPopupMenuBar* pBar = pPopup->GetMenuBar();
        CRect rectItem;
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_nID == ID_M_OPEN)
                rectItem = pBar->GetButton(i)->m_rect;
        ASSERT_FALSE(rectItem.IsRectEmpty()) << name;
        pBar->ClientToScreen(&rectItem);
        rectItem.NormalizeRect();
        rectItem.DeflateRect(2, 2);
        const std::vector<std::vector<bool>> ink = InkOf(rectItem);
        shortcut[bRightToLeft ? 1 : 0] = EdgeWord(ink, bRightToLeft);
        if (!bRightToLeft)
            mirrored = EdgeWord(ink, false, true);
        ::CreateDirectoryW(L"screenshots", nullptr);
        CRect rectShot;
        pPopup->GetWindowRect(&rectShot);
        const std::wstring shot =
            std::wstring(L"screenshots\\popup_texts_") + (bRightToLeft ? L"rtl" : L"ltr") + L".bmp";
        EXPECT_TRUE(SaveScreenArea(shot.c_str(), rectShot)) << name;
        pPopup->SendMessage(WM_CLOSE);
        PumpAndIdle();
    }
    ASSERT_GT(shortcut[0].find('\n'), 10u) << "\"Ctrl+O\" is wider than a letter:\n" << shortcut[0];
    EXPECT_EQ(shortcut[0], shortcut[1]) << "the shortcut reads the same in both menus";
    EXPECT_NE(mirrored, shortcut[1]) << "and is not drawn as in a mirror";
}

TEST_F(PopupMenuRepaintTest, RefreshedShadowsShowWhatLiesUnderThemNow)
{
    CKTToolBar::m_bMenuShadows = TRUE;
    // The side band lies right of the menu, or left of it in a layout from right to left.
    for (const bool bRightToLeft : {false, true})
    {
        const std::string name = bRightToLeft ? "right to left" : "left to right";
        CKTPopupMenu* pPopup = OpenFileMenu(bRightToLeft);
        ASSERT_NE(nullptr, pPopup) << name;
        ASSERT_EQ(bRightToLeft, (pPopup->GetExStyle() & WS_EX_LAYOUTRTL) != 0) << name;
        const int nShadow = pPopup->GetShadowSize();
        ASSERT_GT(nShadow, 0) << name << ": the menu lies inside its frame and casts a shadow";
        CRect rectWindow;
        pPopup->GetWindowRect(&rectWindow);
        const CRect rectWindowBefore = rectWindow;
        const CRect rectSideBand =
            bRightToLeft ? CRect(rectWindow.left, rectWindow.top, rectWindow.left + nShadow, rectWindow.bottom)
                         : CRect(rectWindow.right - nShadow, rectWindow.top, rectWindow.right, rectWindow.bottom);
        const CPoint ptSide(rectSideBand.left + nShadow / 2, rectWindow.top + 2 * nShadow);
        const CPoint ptBottom(rectWindow.CenterPoint().x, rectWindow.bottom - nShadow / 2 - 1);
        ASSERT_FALSE(IsReddish(ScreenPixel(ptSide))) << name;

        // A red window appears under the menu: the menu still shows the background it saw.
        CRect rectPatch;
        m_pFrame->GetClientRect(&rectPatch);
        CColourPatch patch(RGB(255, 0, 0));
        ASSERT_TRUE(patch.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rectPatch, m_pFrame, 100)) << name;
        PumpAndIdle();
        EXPECT_FALSE(IsReddish(ScreenPixel(ptSide))) << name << ": the band keeps the background it saw";

        // The upper half of the side band: the bottom band is not touched.
        CRect rectChanged = rectSideBand;
        rectChanged.bottom = rectChanged.CenterPoint().y;
        CKTPopupMenu::RefreshAllShadows(rectChanged);
        PumpAndIdle();
        ASSERT_EQ(pPopup, ActivePopup()) << name;
        pPopup->GetWindowRect(&rectWindow);
        EXPECT_EQ(rectWindowBefore, rectWindow) << name << ": the menu has its shadow again";
        EXPECT_TRUE(IsReddish(ScreenPixel(ptSide))) << name << ": the side band darkens the red under it";
        EXPECT_TRUE(IsReddish(ScreenPixel(ptBottom))) << name << ": and so does the bottom band";
        EXPECT_NE(RGB(255, 0, 0), ScreenPixel(ptSide)) << name << ": darkened";
        ::CreateDirectoryW(L"screenshots", nullptr);
        CRect rectShot = rectWindow;
        rectShot.InflateRect(10, 10);
        const std::wstring shot =
            std::wstring(L"screenshots\\popup_shadow_refreshed_over_red_") + (bRightToLeft ? L"rtl" : L"ltr") + L".bmp";
        EXPECT_TRUE(SaveScreenArea(shot.c_str(), rectShot)) << name;

        // A rectangle away from the bands (the frame's client corner) changes nothing.
        CRect rectClient;
        m_pFrame->GetClientRect(&rectClient);
        m_pFrame->ClientToScreen(&rectClient);
        rectClient.NormalizeRect();
        CKTPopupMenu::RefreshAllShadows(
            CRect(rectClient.left, rectClient.top, rectClient.left + 10, rectClient.top + 10));
        PumpAndIdle();
        pPopup->GetWindowRect(&rectWindow);
        EXPECT_EQ(rectWindowBefore, rectWindow) << name;
        pPopup->SendMessage(WM_CLOSE);
        PumpAndIdle();
        patch.DestroyWindow();
        PumpAndIdle();
    }
}

TEST_F(PopupMenuRepaintTest, AMenuOpenedRightAfterAnotherClosedCastsItsShadowOverWhatIsThereNow)
{
    CKTToolBar::m_bMenuShadows = TRUE;
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    CColourPatch patch(RGB(255, 0, 0));
    ASSERT_TRUE(patch.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rectClient, m_pFrame, 100));
    // The titles stay above the patch.
    patch.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpAndIdle();

    // File is wider than the place where Edit's menu ends: Edit's shadow falls where File was.
    CMenuHostBar& host = m_pFrame->m_wndHost;
    ASSERT_TRUE(host.OpenMenu(0));
    PumpAndIdle();
    CKTPopupMenu* pFile = ActivePopup();
    ASSERT_NE(nullptr, pFile);
    CRect rectFile;
    pFile->GetWindowRect(&rectFile);
    pFile->SendMessage(WM_CLOSE);
    ASSERT_TRUE(host.OpenMenu(1)); // at once, as when the pointer slides to the next title
    CKTPopupMenu* pEdit = ActivePopup();
    ASSERT_NE(nullptr, pEdit);
    PumpAndIdle();
    const int nShadow = pEdit->GetShadowSize();
    ASSERT_GT(nShadow, 0);
    CRect rectEdit;
    pEdit->GetWindowRect(&rectEdit);
    const CPoint ptRight(rectEdit.right - nShadow / 2 - 1, rectEdit.top + 2 * nShadow + 2);
    ASSERT_TRUE(rectFile.PtInRect(ptRight)) << "the band lies where File's menu was";
    ::CreateDirectoryW(L"screenshots", nullptr);
    CRect rectShot = rectEdit;
    rectShot.InflateRect(10, 10);
    EXPECT_TRUE(SaveScreenArea(L"screenshots\\popup_shadow_after_another_menu.bmp", rectShot));
    EXPECT_TRUE(IsReddish(ScreenPixel(ptRight))) << "the band darkens the red window, not the closed menu";
    pEdit->SendMessage(WM_CLOSE);
    PumpAndIdle();
    patch.DestroyWindow();
}

TEST_F(PopupMenuRepaintTest, AShadowDarkensWhatLiesUnderItInEitherLayout)
{
    CKTToolBar::m_bMenuShadows = TRUE;
    for (const bool bRightToLeft : {false, true})
    {
        const std::string name = bRightToLeft ? "right to left" : "left to right";
        if (bRightToLeft)
            m_pFrame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        // Red on the screen's left half of the frame, blue on its right half.
        CRect rectClient;
        m_pFrame->GetClientRect(&rectClient);
        CRect rectLeft = rectClient;
        CRect rectRight = rectClient;
        rectLeft.right = rectRight.left = rectClient.CenterPoint().x;
        if (bRightToLeft)
            std::swap(rectLeft, rectRight); // client coordinates run from the right
        CColourPatch red(RGB(255, 0, 0));
        CColourPatch blue(RGB(0, 0, 255));
        ASSERT_TRUE(red.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rectLeft, m_pFrame, 100)) << name;
        ASSERT_TRUE(blue.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rectRight, m_pFrame, 101)) << name;
        PumpAndIdle();

        CRect rectScreen = rectClient;
        m_pFrame->ClientToScreen(&rectScreen);
        rectScreen.NormalizeRect();
        CKTPopupMenu* pPopup = new CKTPopupMenu;
        const int x = bRightToLeft ? rectScreen.CenterPoint().x + 60 : rectScreen.CenterPoint().x - 60;
        ASSERT_TRUE(pPopup->Create(m_pFrame, x, rectScreen.top + 80, MakeFileMenu(), FALSE, TRUE)) << name;
        PumpAndIdle();
        const int nShadow = pPopup->GetShadowSize();
        ASSERT_GT(nShadow, 0) << name;
        CRect rectWindow;
        pPopup->GetWindowRect(&rectWindow);
        ASSERT_TRUE(rectWindow.left < rectScreen.CenterPoint().x && rectWindow.right > rectScreen.CenterPoint().x)
            << name << ": the menu lies over both colours";
        ::CreateDirectoryW(L"screenshots", nullptr);
        CRect rectShot = rectWindow;
        rectShot.InflateRect(10, 10);
        const std::wstring shot =
            std::wstring(L"screenshots\\popup_shadow_over_two_colours_") + (bRightToLeft ? L"rtl" : L"ltr") + L".bmp";
        EXPECT_TRUE(SaveScreenArea(shot.c_str(), rectShot)) << name;

        const int y = rectWindow.top + 2 * nShadow;
        const int yBottom = rectWindow.bottom - nShadow / 2 - 1;
        const COLORREF clrSide =
            ScreenPixel(CPoint(bRightToLeft ? rectWindow.left + nShadow / 2 : rectWindow.right - nShadow / 2 - 1, y));
        const COLORREF clrBottomLeft = ScreenPixel(CPoint(rectWindow.left + nShadow + 4, yBottom));
        const COLORREF clrBottomRight = ScreenPixel(CPoint(rectWindow.right - nShadow - 4, yBottom));
        // The side band lies over red right to left (on the menu's left), over blue left to right.
        EXPECT_EQ(bRightToLeft, IsReddish(clrSide)) << name;
        EXPECT_TRUE(IsReddish(clrBottomLeft)) << name << ": the bottom band's left end lies over red";
        EXPECT_TRUE(GetBValue(clrBottomRight) > GetRValue(clrBottomRight) + 40)
            << name << ": and its right end over blue";
        pPopup->SendMessage(WM_CLOSE);
        PumpAndIdle();
        red.DestroyWindow();
        blue.DestroyWindow();
        PumpAndIdle();
    }
}
