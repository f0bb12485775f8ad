// The page view's zoom steps and their states, the presets limited to the maximum zoom, and the
// scroll positions kept between the top of the page and its end, as the scroll bars ask.
#include "tests/table/ui/PageViewFixture.h"

namespace
{

// What a command's update handlers leave: enabled and checked.
class StateOfCommand : public CCmdUI
{
public:
    StateOfCommand(CCmdTarget& target, UINT id)
    {
        m_nID = id;
        m_nIndexMax = 1;
        DoUpdate(&target, TRUE);
    }
    void Enable(BOOL on = TRUE) override
    {
        m_enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check = 1) override { m_checked = check; }

    bool m_enabled = true;
    int m_checked = 0;
};

constexpr UINT ZoomIn = 34158, ZoomOut = 34159, Preset100 = 34165, Preset500 = 34168;

using ViewZoomScrollTest = PageViewTest;

TEST_F(ViewZoomScrollTest, ZoomStepsGoToTheNextPresetAndStopAtTheEnds)
{
    // The sample is printed at 144 dots per inch: on this screen its maximum zoom is 150.
    ASSERT_EQ(m_view.GetWorkFile().GetResolution(), 144u);
    ASSERT_EQ(m_view.GetMaxZoom(), 150);
    const struct
    {
        int32_t from;
        UINT command;
        int32_t to;
    } steps[] = {{100, ZoomOut, 75}, {75, ZoomOut, 50}, {25, ZoomOut, 25}, {100, ZoomIn, 150}, {50, ZoomIn, 75}};
    for (const auto& step : steps)
    {
        m_view.SetZoom(step.from, false);
        m_view.SendMessage(WM_COMMAND, step.command);
        EXPECT_EQ(m_view.GetZoom(), step.to) << step.from << " " << step.command;
    }
    // The smallest preset has nothing below it; the maximum zoom nothing above it.
    m_view.SetZoom(25, false);
    EXPECT_FALSE(StateOfCommand(m_view, ZoomOut).m_enabled);
    EXPECT_TRUE(StateOfCommand(m_view, ZoomIn).m_enabled);
    // Preset 500 on this page is its maximum, and is shown checked there, as is no other preset.
    m_view.SendMessage(WM_COMMAND, Preset500);
    EXPECT_EQ(m_view.GetZoom(), 150);
    EXPECT_EQ(StateOfCommand(m_view, Preset500).m_checked, 1);
    EXPECT_EQ(StateOfCommand(m_view, Preset100).m_checked, 0);
    EXPECT_FALSE(StateOfCommand(m_view, ZoomIn).m_enabled);
    EXPECT_TRUE(StateOfCommand(m_view, ZoomOut).m_enabled);

    // A page printed finely enough to be shown at 500: there zoom in has nowhere to go either.
    m_view.SetMaxZoomFor(600, 96);
    m_view.SendMessage(WM_COMMAND, Preset500);
    EXPECT_EQ(m_view.GetZoom(), 500);
    EXPECT_FALSE(StateOfCommand(m_view, ZoomIn).m_enabled);
    m_view.SendMessage(WM_COMMAND, ZoomIn);
    EXPECT_EQ(m_view.GetZoom(), 500);
    m_view.SendMessage(WM_COMMAND, ZoomOut);
    EXPECT_EQ(m_view.GetZoom(), 200);
}

TEST_F(ViewZoomScrollTest, ScrollPositionsStayBetweenTheTopAndTheEndOfThePage)
{
    m_view.SetZoom(m_view.GetMaxZoom(), false);
    Pump();
    RECT client;
    GetClientRect(m_view.m_hWnd, &client);
    // At the maximum zoom one page pixel is one window pixel.
    const int lastX = m_view.GetPageWidth() - client.right + 1, lastY = m_view.GetPageHeight() - client.bottom + 1;
    ASSERT_GT(lastX, 0);
    ASSERT_GT(lastY, 0);
    const struct
    {
        UINT message;
        int code;
        int position;
        int startX, startY;
        int x, y;
    } cases[] = {
        {WM_VSCROLL, SB_LINEUP, 0, 0, 0, 0, 0},               {WM_VSCROLL, SB_LINEDOWN, 0, 0, 0, 0, 10},
        {WM_VSCROLL, SB_BOTTOM, 0, 0, 0, 0, lastY},           {WM_VSCROLL, SB_LINEDOWN, 0, 0, lastY, 0, lastY},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 0, lastY - 5, 0, lastY}, {WM_VSCROLL, SB_PAGEUP, 0, 0, 5, 0, 0},
        {WM_VSCROLL, SB_THUMBTRACK, 99999, 0, 0, 0, lastY},   {WM_VSCROLL, SB_TOP, 0, 0, 300, 0, 0},
        {WM_HSCROLL, SB_LINELEFT, 0, 0, 0, 0, 0},             {WM_HSCROLL, SB_RIGHT, 0, 0, 0, lastX, 0},
        {WM_HSCROLL, SB_LINERIGHT, 0, lastX, 0, lastX, 0},    {WM_HSCROLL, SB_THUMBPOSITION, 99999, 0, 0, lastX, 0},
        {WM_HSCROLL, SB_PAGELEFT, 0, 20, 0, 0, 0},            {WM_HSCROLL, SB_LEFT, 0, 40, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        m_view.ScrollTo(c.startX, c.startY);
        ASSERT_EQ(m_view.GetScrollX(), c.startX);
        ASSERT_EQ(m_view.GetScrollY(), c.startY);
        m_view.SendMessage(c.message, MAKEWPARAM(c.code, c.position), 0);
        EXPECT_EQ(m_view.GetScrollX(), c.x) << c.message << " " << c.code;
        EXPECT_EQ(m_view.GetScrollY(), c.y) << c.message << " " << c.code;
    }
    // The scroll bars show where the view is.
    EXPECT_EQ(GetScrollPos(m_view.m_hWnd, SB_HORZ), 0);
    m_view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(GetScrollPos(m_view.m_hWnd, SB_VERT), lastY);

    // A page smaller than the window is centred and does not scroll at all.
    m_view.SetZoom(10, false);
    m_view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    m_view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
    EXPECT_EQ(m_view.GetScrollX(), 0);
    EXPECT_EQ(m_view.GetScrollY(), 0);
    const POINT origin = m_view.PageToWindow({0, 0});
    EXPECT_NEAR(origin.x, (client.right - m_view.GetPageWidth() * 10 / 150) / 2, 1);
}

} // namespace
