// The page view as a user meets it: a real window under the test display showing a sample work
// file, the mouse driven by SendInput, the pixels of the drawn layout read back, and a picture
// of a page with its table, a selected column and the handles kept in the build folder.
#include "tests/table/ui/PageViewFixture.h"

#include <algorithm>

namespace
{

TEST_F(PageViewTest, OpensTheSampleAtItsFirstPage)
{
    EXPECT_EQ(m_view.GetCurrentPageNumber(), 1);
    EXPECT_EQ(m_frame.m_pageBox, 1);
    EXPECT_GT(m_view.GetPageWidth(), 0);
    EXPECT_EQ(m_view.GetMaxZoom(), static_cast<int32_t>(m_view.GetWorkFile().GetResolution() * 100 / 96));
    EXPECT_FALSE(m_view.GoToPage(0));
    EXPECT_FALSE(m_view.GoToPage(m_view.GetPageCount() + 1));
    EXPECT_EQ(m_view.GetCurrentPageNumber(), 1);
}

TEST_F(PageViewTest, MaximumZoomFromTheResolutions)
{
    struct Case
    {
        uint32_t page;
        int screen;
        int32_t zoom;
    } cases[] = {{300, 96, 312}, {96, 96, 100}, {0, 96, 1}, {0xFFFFFFFF, 96, INT32_MAX / 100}, {300, 0, 100}};
    for (const Case& c : cases)
    {
        m_view.SetMaxZoomFor(c.page, c.screen);
        EXPECT_EQ(m_view.GetMaxZoom(), c.zoom) << c.page;
    }
}

TEST_F(PageViewTest, BandDrawnWithTheMouseMakesATableThatUndoes)
{
    m_view.ClearLayout();
    EXPECT_TRUE(m_frame.m_modified);
    ASSERT_TRUE(m_view.SaveDocument());
    EXPECT_FALSE(m_frame.m_modified);
    m_view.SetZoom(100, false);
    Pump();
    const LONG w = m_view.GetPageWidth(), h = m_view.GetPageHeight();
    DragPage({w / 10, h / 10}, {w * 8 / 10, h / 2});
    ASSERT_FALSE(m_view.GetLayout().IsEmpty());
    const RECT table = m_view.GetLayout().GetTableRect();
    EXPECT_NEAR(table.left, w / 10, 3);
    EXPECT_NEAR(table.right, w * 8 / 10, 3);
    EXPECT_TRUE(m_view.IsDocumentModified());
    EXPECT_TRUE(m_frame.m_modified);
    ASSERT_TRUE(m_view.UndoLayout());
    EXPECT_TRUE(m_view.GetLayout().IsEmpty());
    EXPECT_FALSE(m_frame.m_modified);
    ASSERT_TRUE(m_view.RedoLayout());
    EXPECT_TRUE(m_frame.m_modified);
}

TEST_F(PageViewTest, FrameIsDashedInThePremultipliedColour)
{
    m_view.SetZoom(100, false);
    const LONG w = m_view.GetPageWidth(), h = m_view.GetPageHeight();
    ConvertingTableLayout layout;
    layout.SetTableRect({w / 10, h / 10, w * 8 / 10, h / 2});
    layout.AppendColumn({-1, 1, 0});
    m_view.GetLayout() = layout;
    const RECT table = m_view.GetLayout().GetTableRect();
    InvalidateRect(m_view.m_hWnd, nullptr, TRUE);
    UpdateWindow(m_view.m_hWnd);
    RECT shown = table;
    const POINT a = m_view.PageToWindow({shown.left, shown.top});
    // The page is white at the top of the table in the sample; compare with the blend over white.
    const COLORREF line = RGB(Over(0xD0, 0xD0, 255), Over(0x68, 0xD0, 255), Over(0x00, 0xD0, 255));
    const COLORREF gap = RGB(Over(0x80, 0x80, 255), Over(0x80, 0x80, 255), Over(0x80, 0x80, 255));
    Screenshot shot(m_view.m_hWnd);
    int matched = 0;
    for (int i = 0; i < 16; ++i)
    {
        const COLORREF expected = i % 8 < 5 ? line : gap;
        for (int row = 0; row < LayoutView::LineWidthForZoom(100); ++row)
            matched += Near(shot.At(a.x + i, a.y + row), expected) ? 1 : 0;
    }
    EXPECT_EQ(matched, 32);
}

TEST_F(PageViewTest, WheelNotchScrollsThirtyPixels)
{
    m_view.SetZoom(m_view.GetMaxZoom(), false);
    m_view.ScrollTo(0, 0);
    Pump();
    POINT centre = {320, 240};
    ClientToScreen(m_view.m_hWnd, &centre);
    MoveMouse(centre);
    SetFocus(m_view.m_hWnd);
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(m_view.GetScrollY(), 30);
    Wheel(-3 * WHEEL_DELTA);
    EXPECT_EQ(m_view.GetScrollY(), 60);
    Wheel(WHEEL_DELTA);
    EXPECT_EQ(m_view.GetScrollY(), 30);
}

TEST_F(PageViewTest, PictureOfATableWithASelectedColumnAndHandles)
{
    m_shell.m_options.m_drawHandles = true;
    m_view.GetLayout().Clear();
    m_view.SetZoom(100, false);
    Pump();
    const LONG w = m_view.GetPageWidth(), h = m_view.GetPageHeight();
    const POINT scrolled = {m_view.GetScrollX(), m_view.GetScrollY()};
    // The band ends inside the window: past its edge the view scrolls on by a timer while the
    // button is held, and the table would depend on how long the release took to come.
    RECT client;
    GetClientRect(m_view.m_hWnd, &client);
    const POINT lastVisible = m_view.WindowToPage({client.right - 8, client.bottom - 8});
    DragPage({w / 12, h / 8}, {std::min<LONG>(w * 11 / 12, lastVisible.x), std::min<LONG>(h * 3 / 4, lastVisible.y)});
    ASSERT_TRUE(m_view.GetScrollX() == scrolled.x && m_view.GetScrollY() == scrolled.y)
        << "the band drawn without scrolling";
    ASSERT_FALSE(m_view.GetLayout().IsEmpty());
    const RECT table = m_view.GetLayout().GetTableRect();
    // On one of the detected row lines, which outside Row and Cell Editing are neither drawn nor
    // movable: the click must select the column all the same.
    ASSERT_GT(m_view.GetLayout().GetRowLineCount(), 0);
    const int32_t rowLine = m_view.GetLayout().GetRowLine(m_view.GetLayout().GetRowLineCount() / 2);
    const POINT inside = {table.left + 20, rowLine};
    const POINT screen = ScreenOfPage(inside.x, inside.y);
    MoveMouse(screen);
    MoveMouse(screen, MOUSEEVENTF_LEFTDOWN);
    MoveMouse(screen, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(m_view.GetSelection(), std::set<int32_t>{0});
    InvalidateRect(m_view.m_hWnd, nullptr, TRUE);
    UpdateWindow(m_view.m_hWnd);
    Screenshot shot(m_view.m_hWnd);
    EXPECT_TRUE(shot.Save("page-view-table.bmp"));
    // The top frame handle: a white square with a black border at the middle of the top edge as
    // the window shows it (the middle of the page's edge can round to the pixel beside).
    const POINT topLeft = m_view.PageToWindow({table.left, table.top});
    const POINT topRight = m_view.PageToWindow({table.right, table.top});
    const POINT handle = {(topLeft.x + topRight.x) / 2, topLeft.y};
    EXPECT_EQ(shot.At(handle.x - 3, handle.y), RGB(0, 0, 0));
    EXPECT_EQ(shot.At(handle.x, handle.y), RGB(255, 255, 255));
}

} // namespace
