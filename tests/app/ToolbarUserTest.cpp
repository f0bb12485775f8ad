// The program's own toolbars as a user meets them in the main window: Standard, Table and Convert
// dragged by their dotted grippers to another side of the window and out into the window, where
// they float, double-clicked on the gripper and on the floating caption, and right-clicked on the
// gripper for the bars' menu; a tooltip read with its shortcut key and the frame's own text for a
// mode button; an Exit button put on a bar, whose command closes the window and its bars; and
// submenus put on a bar, greyed while none of their items can be chosen.
#include "tests/app/MainFrameFixture.h"
#include "tests/support/MemoryDC.h"
#include "tests/support/framework/ShownTooltip.h"

#include "app/AppRes.h"
#include "app/ConvertingMainFrame.h"
#include "uitoolkit/customize/KTKeyHelper.h"
#include "uitoolkit/customize/KTKeyboardManager.h"

#include <commctrl.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
class ToolbarUserTest : public MainFrameTest
{
protected:
    // The loops of a drag or a click run in the pumping: once the input is taken and the pointer
    // let go of, what it did is done.
    void AwaitInputHandled()
    {
        EXPECT_TRUE(PumpAsTheProgramUntil([] { return InputTaken() && !GetCapture(); })) << "the input handled";
    }
    void Drag(CPoint from, CPoint to)
    {
        UserInput input;
        input.MoveTo(from).Pause(100).LeftDown().Glide(from, to, 16).Pause(200).LeftUp();
        PlayAsTheProgram(input);
        AwaitInputHandled();
    }
    void DoubleClick(CPoint pt)
    {
        UserInput input;
        input.MoveTo(pt).Call([pt] {
            AwaitState([pt] { return PointerAt(pt); }, "the pointer where the double click goes");
            SendDoubleClick(pt);
        });
        PlayAsTheProgram(input);
        AwaitInputHandled();
    }

    // The dotted handle before a horizontal bar's buttons, above a vertical bar's.
    static CPoint Gripper(CKTToolBar& bar)
    {
        CRect window, client;
        bar.GetWindowRect(&window);
        bar.GetClientRect(&client);
        bar.ClientToScreen(&client);
        if (bar.IsHorizontal())
            return CPoint((window.left + client.left) / 2, window.CenterPoint().y);
        return CPoint(window.CenterPoint().x, (window.top + client.top) / 2);
    }
    // The small caption of the floating frame above the bar.
    static CPoint FloatingCaption(CKTToolBar& bar)
    {
        CRect frame, rect;
        bar.GetParentFrame()->GetWindowRect(&frame);
        bar.GetWindowRect(&rect);
        return CPoint(rect.left + 12, (frame.top + rect.top) / 2);
    }
    static UINT DockSide(CKTToolBar& bar)
    {
        CWnd* dock = bar.GetParent();
        return bar.IsFloating() || !dock ? 0u : static_cast<UINT>(dock->GetDlgCtrlID());
    }
    CRect MainClient()
    {
        CRect rect;
        m_main->GetClientRect(&rect);
        m_main->ClientToScreen(&rect);
        return rect;
    }
    CRect DocumentArea()
    {
        CRect rect;
        ::GetWindowRect(m_main->m_hWndMDIClient, &rect);
        return rect;
    }
    void SaveScreenshot(const std::wstring& name, CKTToolBar& bar)
    {
        ::RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        PumpAsTheProgram(150);
        CRect shot, rect;
        m_main->GetWindowRect(&shot);
        bar.GetParentFrame()->GetWindowRect(&rect);
        shot.UnionRect(&shot, &rect);
        shot.IntersectRect(&shot, CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
        CreateDirectoryW(L"screenshots", nullptr);
        EXPECT_TRUE(SaveScreenArea((L"screenshots/" + name + L".bmp").c_str(), shot));
    }

    // The text of the tooltip that shows after the pointer came to rest on the button.
    std::wstring HoverTooltip(CKTToolBar& bar, UINT command)
    {
        const CPoint pt = ButtonCentre(bar, command);
        UserInput input;
        input.MoveTo(CPoint(pt.x, pt.y + 60)).Pause(100).Glide(CPoint(pt.x, pt.y + 60), pt, 6);
        PlayAsTheProgram(input);
        EXPECT_TRUE(PumpAsTheProgramUntil(IsTooltipShown)) << "the button's tooltip";
        return ShownTooltipText();
    }
    // A copy of the customize catalogue's button for the submenu, as a drop puts it on the bar:
    // shown by its text. Its index on the bar.
    int PutSubmenuOnBar(CKTToolbarCustomize& sheet, CKTToolBar& bar, const wchar_t* category, const wchar_t* text)
    {
        const CObList* buttons = sheet.GetCategoryButtons(category);
        if (!buttons)
            return -1;
        for (POSITION pos = buttons->GetHeadPosition(); pos;)
        {
            auto* button = static_cast<CKTToolbarButton*>(buttons->GetNext(pos));
            if (button->m_nID != static_cast<UINT>(-1) || std::wstring(button->m_strText) != text)
                continue;
            const int index = bar.InsertButton(*button);
            if (index >= 0)
            {
                bar.GetButton(index)->m_bText = TRUE;
                bar.GetButton(index)->m_bImage = FALSE;
            }
            return index;
        }
        return -1;
    }
    // How many of the button's pixels on the screen have the colour.
    int CountOnScreen(CKTToolBar& bar, int index, COLORREF colour)
    {
        ::RedrawWindow(bar.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CRect rect;
        bar.GetItemRect(index, &rect);
        bar.ClientToScreen(&rect);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return ReadScreenPixels(rect) == ReadWindowPixels(bar.m_hWnd, rect); }))
            << "the screen showing the button as drawn";
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, rect.Width(), rect.Height());
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, rect.Width(), rect.Height(), screen, rect.left, rect.top, SRCCOPY);
        int count = 0;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                count += GetPixel(memory, x, y) == colour ? 1 : 0;
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return count;
    }
    void ClickButton(CKTToolBar& bar, int index)
    {
        CRect rect;
        bar.GetItemRect(index, &rect);
        bar.ClientToScreen(&rect);
        UserInput click;
        click.MoveTo(rect.CenterPoint()).Pause(100).LeftDown().Pause(50).LeftUp();
        PlayAsTheProgram(click);
        AwaitInputHandled();
    }
    // The program's idle time: the bars' buttons take their commands' states.
    void IdleUpdate()
    {
        theApp.OnIdle(0);
        PumpAsTheProgram(0);
    }
    void CloseMenus()
    {
        UserInput escape;
        escape.Press(VK_ESCAPE).Press(VK_ESCAPE);
        PlayAsTheProgram(escape);
        EXPECT_TRUE(PumpAsTheProgramUntil([] { return !CKTPopupMenu::GetActiveMenu(); })) << "the menus closed";
    }

    // Away from every bar, so that the next tooltip starts afresh.
    void PointerAway()
    {
        const CRect area = DocumentArea();
        UserInput input;
        input.MoveTo(area.CenterPoint());
        PlayAsTheProgram(input);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return PointerAt(area.CenterPoint()) && !IsTooltipShown(); }))
            << "the pointer away from the bars, no tooltip shown";
    }
};
} // namespace

TEST_F(ToolbarUserTest, EachToolbarIsDraggedAndDoubleClickedByItsGripperToFloatAndDock)
{
    // The Convert bar starts hidden: the user shows it from the View menu.
    m_main->ShowControlBar(&m_main->GetConvertBar(), TRUE, FALSE);
    m_main->RecalcLayout();
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return m_main->GetConvertBar().IsVisible() != FALSE; }))
        << "the Convert bar shown";
    const struct
    {
        const wchar_t* name;
        CKTToolBar* bar;
    } bars[] = {{L"standard", &m_main->GetStandardBar()},
                {L"table", &m_main->GetTableBar()},
                {L"convert", &m_main->GetConvertBar()}};
    for (const auto& item : bars)
    {
        CKTToolBar& bar = *item.bar;
        const std::string name(item.name, item.name + wcslen(item.name));
        ASSERT_TRUE(bar.IsVisible()) << name;
        ASSERT_EQ(DockSide(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP)) << name;
        const CPoint gripper = Gripper(bar);
        EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(gripper.x, gripper.y)), HTCAPTION) << name;

        // A right click on the gripper opens the bars' menu, as one on a button does.
        UserInput right;
        right.MoveTo(gripper).Pause(100).RightDown().Pause(50).RightUp();
        PlayAsTheProgram(right);
        EXPECT_TRUE(PumpAsTheProgramUntil([] {
            return CKTPopupMenu::GetActiveMenu() && CKTPopupMenu::GetActiveMenu()->IsWindowVisible();
        })) << "the bars' menu";
        const std::vector<std::wstring> items = OpenMenuItems();
        EXPECT_TRUE(std::find(items.begin(), items.end(), L"Standard Toolbar") != items.end()) << name;
        UserInput escape;
        escape.Press(VK_ESCAPE);
        PlayAsTheProgram(escape);
        EXPECT_TRUE(PumpAsTheProgramUntil([] { return !CKTPopupMenu::GetActiveMenu(); })) << "the bars' menu closed";
        EXPECT_EQ(CKTPopupMenu::GetActiveMenu(), nullptr) << name;

        // Onto the right edge of the window: docked there, upright.
        const CRect client = MainClient();
        Drag(gripper, CPoint(client.right - 3, DocumentArea().CenterPoint().y));
        EXPECT_EQ(DockSide(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT)) << name;
        EXPECT_FALSE(bar.IsHorizontal()) << name;
        SaveScreenshot(L"toolbar-user-" + std::wstring(item.name) + L"-docked-right", bar);

        // From there into the middle of the documents' area: floating, all its buttons shown.
        Drag(Gripper(bar), DocumentArea().CenterPoint());
        ASSERT_TRUE(bar.IsFloating()) << name;
        EXPECT_TRUE(bar.IsWindowVisible()) << name;
        SaveScreenshot(L"toolbar-user-" + std::wstring(item.name) + L"-floating", bar);

        // The floating caption double-clicked: back where it was docked last.
        DoubleClick(FloatingCaption(bar));
        EXPECT_EQ(DockSide(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT)) << name;

        // The gripper double-clicked floats it; its caption double-clicked docks it again.
        DoubleClick(Gripper(bar));
        ASSERT_TRUE(bar.IsFloating()) << name << ": double-clicked gripper";
        DoubleClick(FloatingCaption(bar));
        EXPECT_EQ(DockSide(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT)) << name;

        // Back to the top by its gripper, above the documents (not over the tutorial pane, whose
        // side an upright outline would reach first), horizontal again.
        Drag(Gripper(bar), CPoint(DocumentArea().CenterPoint().x, client.top + 2));
        EXPECT_EQ(DockSide(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP)) << name;
        EXPECT_TRUE(bar.IsHorizontal()) << name;
    }
}

TEST_F(ToolbarUserTest, ATooltipNamesTheShortcutKeyAndAModeButtonTakesTheFramesText)
{
    const BOOL keys = CKTToolBar::m_bShowShortcutKeys;
    CKTToolBar::m_bShowShortcutKeys = TRUE;
    ACCEL undo = {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO};
    CString key;
    CKTKeyHelper(&undo).Format(key);
    EXPECT_EQ(HoverTooltip(m_main->GetTableBar(), ID_EDIT_UNDO), L"Undo (" + std::wstring(key) + L")");
    CRect shot;
    m_main->GetWindowRect(&shot);
    shot.bottom = shot.top + 200;
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/toolbar-user-tooltip-with-shortcut.bmp", shot));

    // The mode button's text is the frame's, naming the mode the program is in.
    CKTToolBar* modeBar = nullptr;
    for (CKTToolBar* bar :
         {&m_main->GetStandardBar(), &m_main->GetTableBar(), &m_main->GetConvertBar(), &m_main->GetNavigationBar()})
        if (bar->CommandToIndex(CConvertingMainFrame::SelectionModeCommand) >= 0)
            modeBar = bar;
    ASSERT_NE(modeBar, nullptr);
    PointerAway();
    CString mode;
    mode.LoadString(CConvertingApp::IsTextSelectionModeOfApp() ? CConvertingMainFrame::TextSelectionCommand
                                                               : CConvertingMainFrame::TableEditingCommand);
    mode = mode.Mid(mode.Find(L'\n') + 1);
    EXPECT_EQ(HoverTooltip(*modeBar, CConvertingMainFrame::SelectionModeCommand), std::wstring(mode));

    // Without the option, the plain text.
    CKTToolBar::m_bShowShortcutKeys = FALSE;
    PointerAway();
    EXPECT_EQ(HoverTooltip(m_main->GetTableBar(), ID_EDIT_UNDO), L"Undo");
    CKTToolBar::m_bShowShortcutKeys = keys;
}

TEST_F(ToolbarUserTest, ExitPutOnAToolbarClosesTheProgramsWindowAndItsBars)
{
    // No question about the printer on the way out.
    theApp.RestoreDefaultPrinter();
    CKTToolBar& standard = m_main->GetStandardBar();
    CKTToolbarButton exitButton(ID_APP_EXIT, -1, L"E&xit");
    exitButton.m_bText = TRUE;
    exitButton.m_bImage = FALSE;
    ASSERT_GE(standard.InsertButton(exitButton), 0);
    standard.AdjustLayout();
    m_main->RecalcLayout();
    PumpAsTheProgram(0);
    const HWND window = m_main->m_hWnd;
    const HWND bar = standard.m_hWnd;

    UserInput click;
    click.MoveTo(ButtonCentre(standard, ID_APP_EXIT)).Pause(100).LeftDown().Pause(50).LeftUp();
    PlayAsTheProgram(click);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return !IsWindow(bar) && !IsWindow(window); })) << "the window closed";
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_FALSE(IsWindow(window));
    m_main = nullptr;
    theApp.m_pMainWnd = nullptr;
}

TEST_F(ToolbarUserTest, ASubmenuPutOnAToolbarIsGreyedWhileNoneOfItsItemsCanBeChosen)
{
    m_main->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
    EXPECT_TRUE(PumpAsTheProgramUntil([] {
        return CKTToolbarCustomize::GetOpenSheet() && CKTToolbarCustomize::GetOpenSheet()->IsWindowVisible();
    })) << "the customize sheet shown";
    CKTToolbarCustomize* sheet = CKTToolbarCustomize::GetOpenSheet();
    ASSERT_NE(sheet, nullptr);
    CKTToolBar& bar = m_main->GetTableBar();
    const int formats = PutSubmenuOnBar(*sheet, bar, L"Layout", L"Column Format");
    ASSERT_GE(formats, 0);
    const int toolbars = PutSubmenuOnBar(*sheet, bar, L"View", L"Toolbars");
    ASSERT_GE(toolbars, 0);
    const HWND sheetWindow = sheet->m_hWnd;
    sheet->SendMessage(WM_COMMAND, IDCANCEL);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(sheetWindow); })) << "the sheet closed";
    bar.AdjustLayout();
    m_main->RecalcLayout();
    // The pointer away from the bars: a tip over the button (the pointer left on a toolbar by
    // an earlier test) would put its own text on the pixels read below.
    CRect mainRect;
    m_main->GetWindowRect(&mainRect);
    const CPoint awayPoint(mainRect.right - 60, mainRect.bottom - 80);
    UserInput away;
    away.MoveTo(awayPoint);
    PlayAsTheProgram(away);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return PointerAt(awayPoint) && !IsTooltipShown(); }))
        << "the pointer away from the bars, no tooltip shown";
    IdleUpdate();
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);

    // No document: none of the formats can be chosen. The button is greyed and opens nothing.
    EXPECT_NE(bar.GetButton(formats)->m_nStyle & TBBS_DISABLED, 0u);
    EXPECT_EQ(CountOnScreen(bar, formats, text), 0) << "drawn greyed";
    SaveScreenshot(L"toolbar-user-submenus-without-document", bar);
    ClickButton(bar, formats);
    EXPECT_EQ(CKTPopupMenu::GetActiveMenu(), nullptr) << "a greyed submenu opens";
    CloseMenus();
    // The Toolbars list is made as it opens: it always has bars to offer.
    EXPECT_EQ(bar.GetButton(toolbars)->m_nStyle & TBBS_DISABLED, 0u);
    ClickButton(bar, toolbars);
    EXPECT_TRUE(PumpAsTheProgramUntil([] {
        return CKTPopupMenu::GetActiveMenu() && CKTPopupMenu::GetActiveMenu()->IsWindowVisible();
    })) << "the Toolbars list";
    std::vector<std::wstring> items = OpenMenuItems();
    EXPECT_TRUE(std::find(items.begin(), items.end(), L"Standard Toolbar") != items.end());
    CloseMenus();

    // A document with a column selected (a right click in it): the formats can be chosen.
    CChildFrame* frame = OpenCopy(L"kest-toolbar-submenu.kest");
    ASSERT_NE(frame, nullptr);
    CChildView& view = frame->GetView();
    ASSERT_GE(view.GetLayout().GetColumnCount(), 2);
    const RECT cell = view.GetLayout().GetCellRect(1, 0);
    POINT inColumn = view.PageToWindow({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    ::ClientToScreen(view.m_hWnd, &inColumn);
    UserInput right;
    right.MoveTo(inColumn).RightDown().RightUp();
    PlayAsTheProgram(right);
    // The right click selects the column and opens the page's menu, which is closed again.
    EXPECT_TRUE(PumpAsTheProgramUntil([&] {
        return view.GetSelection() == std::set<int32_t>{1} && CKTPopupMenu::GetActiveMenu() &&
               CKTPopupMenu::GetActiveMenu()->IsWindowVisible();
    })) << "the column selected and the page's menu open";
    CloseMenus();
    ASSERT_EQ(view.GetSelection(), (std::set<int32_t>{1}));
    IdleUpdate();
    EXPECT_EQ(bar.GetButton(formats)->m_nStyle & TBBS_DISABLED, 0u);
    EXPECT_GT(CountOnScreen(bar, formats, text), 0) << "drawn enabled";
    SaveScreenshot(L"toolbar-user-submenus-with-document", bar);
    ClickButton(bar, formats);
    EXPECT_TRUE(PumpAsTheProgramUntil([] {
        return CKTPopupMenu::GetActiveMenu() && CKTPopupMenu::GetActiveMenu()->IsWindowVisible();
    })) << "the Column Format list";
    items = OpenMenuItems();
    EXPECT_EQ(items,
              (std::vector<std::wstring>{L"&Automatic", L"&Text", L"&Number", L"&Currency", L"&Date", L"Ti&me"}));
    CloseMenus();
}
