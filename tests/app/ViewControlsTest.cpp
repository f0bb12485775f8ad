// The page view's controls in the program's main window as a user meets them: the mode buttons'
// menus and their check marks, the zoom box, the context menu's states, each window's page box,
// the main title, the status bar's key panes, a drag whose capture is taken away, and the refresh
// of every document after the settings.
#include "app/OwnToolbarButtons.h"
#include "tests/app/DialogUser.h"
#include "tests/support/MemoryDC.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/support/WorkFileBuilder.h"
#include "tests/table/ui/PageViewFixture.h"
#include "uitoolkit/bars/KTToolbarComboBoxButton.h"
#include "uitoolkit/bars/KTToolbarEditBoxButton.h"
#include "uitoolkit/customize/KTCommandManager.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>
#include <vector>

namespace
{

struct MenuItem
{
    std::wstring text;
    bool enabled;
    bool checked;
};

int CommandImage(UINT command)
{
    return CKTCommandManager::GetInstance()->GetCmdImage(command, FALSE);
}

// For an input's step: waits until the keyboard is in the box (its edit), where typed keys go.
void AwaitKeysIn(HWND box)
{
    AwaitState(
        [box] {
            const HWND focus = FocusInThreadOf(box);
            return focus == box || IsChild(box, focus);
        },
        "the box taking the keys");
}

// A click into the box that starts anew: a user's second click at the same place within the
// double-click time would be a double click, which the box takes otherwise.
UserInput& NewClickAt(UserInput& input, POINT at)
{
    return input.Pause(GetDoubleClickTime()).MoveTo(at).LeftDown().LeftUp();
}

class ViewControlsTest : public MainFrameTest
{
protected:
    // Plays the input until the windows have taken it and run what it posted; what else it sets
    // off, the test awaits itself.
    void PlayTranslated(UserInput& input)
    {
        input.Start();
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return input.Done(); })) << "the input played to its end";
        input.Wait();
        EXPECT_TRUE(PumpAsTheProgramUntil(InputTaken)) << "the input taken by the windows";
        PumpAsTheProgram(0);
    }
    // The items of the popup menu open now once one shows that the condition accepts.
    template <typename Condition>
    std::vector<MenuItem> MenuOnceShown(Condition accept, const char* what)
    {
        EXPECT_TRUE(PumpAsTheProgramUntil([&] {
            CKTPopupMenu* menu = CKTPopupMenu::GetActiveMenu();
            return menu && menu->IsWindowVisible() && accept(OpenMenu());
        })) << what;
        return OpenMenu();
    }
    std::vector<MenuItem> MenuOnceShown(const char* what)
    {
        return MenuOnceShown([](const std::vector<MenuItem>& items) { return !items.empty(); }, what);
    }
    RecordedCmdUI Update(UINT command)
    {
        // As the toolbars ask: a command nobody handles is disabled.
        RecordedCmdUI state(command);
        state.DoUpdate(m_main, TRUE);
        return state;
    }
    // The items of the popup menu open now, with their states; separators left out.
    std::vector<MenuItem> OpenMenu()
    {
        std::vector<MenuItem> items;
        CKTPopupMenu* menu = CKTPopupMenu::GetActiveMenu();
        if (!menu)
            return items;
        CKTPopupMenuBar* bar = menu->GetMenuBar();
        for (int i = 0; i < bar->GetCount(); ++i)
        {
            const CKTToolbarButton* button = bar->GetButton(i);
            if (!button->IsSeparator())
                items.push_back({std::wstring(button->m_strText), (button->m_nStyle & TBBS_DISABLED) == 0,
                                 (button->m_nStyle & TBBS_CHECKED) != 0});
        }
        return items;
    }
    // The screen centre of the open popup menu's item with that text.
    POINT MenuItemCentre(const wchar_t* text)
    {
        CKTPopupMenu* menu = CKTPopupMenu::GetActiveMenu();
        if (!menu)
            return {0, 0};
        CKTPopupMenuBar* bar = menu->GetMenuBar();
        for (int i = 0; i < bar->GetCount(); ++i)
            if (std::wstring(bar->GetButton(i)->m_strText) == text)
            {
                CRect rect;
                bar->GetItemRect(i, &rect);
                bar->ClientToScreen(&rect);
                return rect.CenterPoint();
            }
        ADD_FAILURE() << "no menu item";
        return {0, 0};
    }
    // Toolbar buttons and popup menus as the frame tests press them; translated for the windows
    // that take their mouse in the pre-translation (the preview bar, the boxes' Enter).
    void Click(POINT at, bool translated = false)
    {
        UserInput input;
        input.MoveTo(at).LeftDown().LeftUp();
        PlayAndAwait(input, translated);
    }
    void RightClick(POINT at, bool translated = false)
    {
        UserInput input;
        input.MoveTo(at).RightDown().RightUp();
        PlayAndAwait(input, translated);
    }
    void PlayAndAwait(UserInput& input, bool translated)
    {
        if (translated)
        {
            PlayTranslated(input);
            return;
        }
        Play(input);
        EXPECT_TRUE(PumpUntil(InputTaken)) << "the input taken by the windows";
        PumpQueued();
    }
    void CloseMenus()
    {
        if (CKTPopupMenu::GetActiveMenu())
        {
            UserInput input;
            input.Press(VK_ESCAPE).Press(VK_ESCAPE);
            PlayTranslated(input);
            EXPECT_TRUE(PumpAsTheProgramUntil([] { return !CKTPopupMenu::GetActiveMenu(); })) << "the menus closed";
        }
    }
    // Clicks the box's arrow and waits for its list.
    void DropDown(CKTToolbarComboBoxButton* box, const CRect& combo)
    {
        Click({combo.right - 6, combo.CenterPoint().y}, true);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return box->GetComboBox()->GetDroppedState() != FALSE; }))
            << "the zoom list dropped down";
    }
    CKTToolbarComboBoxButton* ZoomBox()
    {
        return dynamic_cast<CKTToolbarComboBoxButton*>(FindButton(m_main->GetNavigationBar(), 34160));
    }
    // The screen point of a page point of the frame's view.
    POINT OnPage(CChildFrame* frame, POINT page)
    {
        POINT point = frame->GetView().PageToWindow(page);
        ::ClientToScreen(frame->GetView().m_hWnd, &point);
        return point;
    }
    CChildFrame* OpenSample(const wchar_t* sample, const wchar_t* name)
    {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        const std::wstring path = std::wstring(folder) + name;
        EXPECT_TRUE(
            CopyFileW((std::wstring(L"" KEST_SOURCE_DIR) + L"/samples/" + sample).c_str(), path.c_str(), FALSE));
        m_copies.push_back(path);
        EXPECT_TRUE(theApp.OpenDocument(path, false));
        EXPECT_TRUE(PumpUntil([&] { return m_main->FindChildFrame(path) != nullptr; })) << "the window of " << name;
        return m_main->FindChildFrame(path);
    }
};

TEST_F(ViewControlsTest, ModeButtonsOpenMenusThatCheckTheCurrentModeAndSwitchIt)
{
    // No document: neither button has anything to switch.
    m_main->GetStandardBar().OnUpdateCmdUI(m_main, TRUE);
    EXPECT_FALSE(Update(34110).m_enabled);
    CChildFrame* frame = OpenCopy(L"kest-view-modes.kest");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Update(34110).m_enabled);
    // Outside Row and Cell Editing only columns exist: the column-mode button stays grey.
    EXPECT_FALSE(Update(34114).m_enabled);

    Click(ButtonCentre(m_main->GetStandardBar(), 34110));
    std::vector<MenuItem> items = MenuOnceShown("the mode button's menu");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, L"Table &Editing mode");
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[1].checked);
    Click(MenuItemCentre(L"&Text Selection mode"));
    EXPECT_TRUE(PumpUntil([] { return theApp.IsTextSelectionMode(); })) << "Text Selection mode chosen";
    EXPECT_TRUE(theApp.IsTextSelectionMode());
    // The button shows the text mode's picture, names it, and its menu checks it now.
    EXPECT_EQ(CommandImage(34110), CommandImage(34117));
    EXPECT_EQ(FindButton(m_main->GetStandardBar(), 34110)->GetImage(), CommandImage(34117));
    CString tip;
    CKTToolbarButton modeButton(34110, -1);
    ASSERT_TRUE(m_main->GetToolbarButtonToolTipText(&modeButton, tip));
    EXPECT_EQ(std::wstring(tip), L"Text Selection mode");
    EXPECT_EQ(Update(34117).m_checked, 1);
    EXPECT_EQ(Update(34118).m_checked, 0);
    Click(ButtonCentre(m_main->GetStandardBar(), 34110));
    items = MenuOnceShown("the mode button's menu");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[1].checked);
    Click(MenuItemCentre(L"Table &Editing mode"));
    EXPECT_TRUE(PumpUntil([] { return !theApp.IsTextSelectionMode(); })) << "Table Editing mode chosen";
    EXPECT_FALSE(theApp.IsTextSelectionMode());

    // Edit > Enable Row and Cell Editing: checked, and the column-mode button opens its menu.
    EXPECT_EQ(Update(34119).m_checked, 0);
    m_main->SendMessage(WM_COMMAND, 34119);
    PumpQueued();
    EXPECT_EQ(Update(34119).m_checked, 1);
    ASSERT_TRUE(Update(34114).m_enabled);
    m_main->GetTableBar().OnUpdateCmdUI(m_main, TRUE);
    PumpQueued();
    Click(ButtonCentre(m_main->GetTableBar(), 34114));
    items = MenuOnceShown("the column-mode button's menu");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].checked && items[0].enabled);
    EXPECT_TRUE(!items[1].checked && items[1].enabled);
    Click(MenuItemCentre(L"&Rows"));
    EXPECT_TRUE(PumpUntil([&] { return frame->GetView().GetSelectionKind() == 1; })) << "rows chosen";
    EXPECT_EQ(frame->GetView().GetSelectionKind(), 1);
    EXPECT_EQ(FindButton(m_main->GetTableBar(), 34114)->GetImage(), CommandImage(34112));
    CKTToolbarButton columnButton(34114, -1);
    ASSERT_TRUE(m_main->GetToolbarButtonToolTipText(&columnButton, tip));
    EXPECT_EQ(std::wstring(tip), L"Row Selection");
    // Layout > Table Selection Mode checks the rows.
    EXPECT_EQ(Update(34112).m_checked, 1);
    EXPECT_EQ(Update(34111).m_checked, 0);

    RECT window = {};
    GetWindowRect(m_main->m_hWnd, &window);
    CreateDirectoryW(L"screenshots", nullptr);
    Click(ButtonCentre(m_main->GetTableBar(), 34114));
    MenuOnceShown("the column-mode button's menu");
    EXPECT_TRUE(SaveScreenArea(L"screenshots/view-controls-column-mode-menu.bmp", window));
    CloseMenus();
    m_main->SendMessage(WM_COMMAND, 34119);
    theApp.m_advancedMode = false;
}

TEST_F(ViewControlsTest, TheZoomBoxAppliesAChosenOrTypedZoomAndFollowsTheActiveView)
{
    CKTToolbarComboBoxButton* box = ZoomBox();
    ASSERT_NE(box, nullptr);
    m_main->GetNavigationBar().OnUpdateCmdUI(m_main, TRUE);
    EXPECT_FALSE(Update(34160).m_enabled);
    CChildFrame* first = OpenCopy(L"kest-view-zoom-1.kest");
    ASSERT_NE(first, nullptr);
    CChildView& view = first->GetView();
    EXPECT_TRUE(Update(34160).m_enabled);
    m_main->GetNavigationBar().OnUpdateCmdUI(m_main, TRUE);
    PumpQueued();
    EXPECT_EQ(std::wstring(box->GetText()), L"100%");
    ASSERT_NE(box->GetComboBox(), nullptr);
    const HWND comboWindow = box->GetComboBox()->m_hWnd;
    CRect combo;
    box->GetComboBox()->GetWindowRect(&combo);

    // The list: 50%.
    DropDown(box, combo);
    const int itemHeight = static_cast<int>(box->GetComboBox()->SendMessage(CB_GETITEMHEIGHT, 0, 0));
    Click({combo.CenterPoint().x, combo.bottom + itemHeight * 3 / 2 + 1}, true);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return view.GetZoom() == 50 && std::wstring(box->GetText()) == L"50%"; }))
        << "50% chosen";
    EXPECT_EQ(view.GetZoom(), 50);
    EXPECT_EQ(std::wstring(box->GetText()), L"50%");

    {
        // Ctrl+A in the box selects its value again after the caret moved to its end.
        UserInput input;
        NewClickAt(input, {combo.left + 10, combo.CenterPoint().y});
        input.Call([comboWindow] { AwaitKeysIn(comboWindow); }).Press(VK_END);
        input.Key(VK_CONTROL, true).Press('A').Key(VK_CONTROL, false);
        input.Type(L"150").Press(VK_RETURN);
        PlayTranslated(input);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return view.GetZoom() == 150; })) << "150% typed";
        EXPECT_EQ(view.GetZoom(), 150);
        EXPECT_EQ(std::wstring(box->GetText()), L"150%");
    }
    // A click into the box selects its text: what the user types replaces it, and Enter applies
    // it; something no zoom is puts the box back.
    const struct
    {
        const wchar_t* typed;
        int zoom;
        const wchar_t* shown;
    } cases[] = {{L"150", 150, L"150%"},
                 {L"75 %", 75, L"75%"},
                 {L"0", 75, L"75%"},
                 {L"abc", 75, L"75%"},
                 {L"99999", 75, L"75%"}};
    for (const auto& c : cases)
    {
        // The focus is on the page, as after the user's work there.
        view.SetFocus();
        PumpAsTheProgram(0);
        UserInput input;
        NewClickAt(input, {combo.left + 10, combo.CenterPoint().y});
        input.Call([comboWindow] { AwaitKeysIn(comboWindow); });
        input.Type(c.typed).Press(VK_RETURN);
        PlayTranslated(input);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] {
            return view.GetZoom() == c.zoom && std::wstring(box->GetText()) == c.shown;
        })) << "the zoom after "
            << std::string(c.typed, c.typed + wcslen(c.typed));
        EXPECT_EQ(view.GetZoom(), c.zoom) << c.typed;
        EXPECT_EQ(std::wstring(box->GetText()), c.shown) << c.typed;
    }
    // Zoom In and Fit Width show in the box too.
    m_main->SendMessage(WM_COMMAND, 34158);
    EXPECT_EQ(std::wstring(box->GetText()), L"100%");
    m_main->SendMessage(WM_COMMAND, 34161);
    EXPECT_EQ(std::wstring(box->GetText()), std::to_wstring(view.GetZoom()) + L"%");

    // A second document at its own zoom; activating either shows its zoom.
    CChildFrame* second = OpenCopy(L"kest-view-zoom-2.kest");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return std::wstring(box->GetText()) == L"100%"; })) << "the second's zoom shown";
    EXPECT_EQ(std::wstring(box->GetText()), L"100%");
    m_main->MDIActivate(first);
    const std::wstring firstZoom = std::to_wstring(view.GetZoom()) + L"%";
    EXPECT_TRUE(PumpUntil([&] { return std::wstring(box->GetText()) == firstZoom; })) << "the first's zoom shown";
    EXPECT_EQ(std::wstring(box->GetText()), std::to_wstring(view.GetZoom()) + L"%");
    m_main->MDIActivate(second);
    EXPECT_TRUE(PumpUntil([&] { return std::wstring(box->GetText()) == L"100%"; })) << "the second's zoom shown";
    EXPECT_EQ(std::wstring(box->GetText()), L"100%");
}

TEST_F(ViewControlsTest, EveryClickAfterEnterInTheZoomBoxStartsANewValue)
{
    CKTToolbarComboBoxButton* box = ZoomBox();
    ASSERT_NE(box, nullptr);
    CChildFrame* frame = OpenCopy(L"kest-view-zoom-again.kest");
    ASSERT_NE(frame, nullptr);
    m_main->GetNavigationBar().OnUpdateCmdUI(m_main, TRUE);
    PumpQueued();
    ASSERT_NE(box->GetComboBox(), nullptr);
    const HWND comboWindow = box->GetComboBox()->m_hWnd;
    CRect combo;
    box->GetComboBox()->GetWindowRect(&combo);
    // Enter ends a value and the box keeps the focus: the next click, at the text's start or past
    // its end, selects the whole text again, so what is typed replaces it.
    const struct
    {
        int x;
        const wchar_t* typed;
        int zoom;
    } entries[] = {{combo.left + 10, L"150", 150},
                   {combo.left + 10, L"50", 50},
                   {combo.right - 30, L"75", 75},
                   {combo.right - 30, L"120", 120}};
    for (const auto& entry : entries)
    {
        UserInput input;
        NewClickAt(input, {entry.x, combo.CenterPoint().y});
        input.Call([comboWindow] { AwaitKeysIn(comboWindow); });
        input.Type(entry.typed).Press(VK_RETURN);
        PlayTranslated(input);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return frame->GetView().GetZoom() == entry.zoom; }))
            << "the zoom typed: " << std::string(entry.typed, entry.typed + wcslen(entry.typed));
        EXPECT_EQ(frame->GetView().GetZoom(), entry.zoom) << entry.typed;
        EXPECT_EQ(std::wstring(box->GetText()), std::wstring(entry.typed) + L"%") << entry.typed;
    }
    // Within a value the user is typing, a click places the caret as in any box.
    UserInput input;
    NewClickAt(input, {combo.left + 10, combo.CenterPoint().y});
    input.Call([comboWindow] { AwaitKeysIn(comboWindow); }).Type(L"1");
    input.MoveTo({combo.right - 30, combo.CenterPoint().y}).LeftDown().LeftUp().Type(L"5").Press(VK_RETURN);
    PlayTranslated(input);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return frame->GetView().GetZoom() == 15; })) << "15% typed";
    EXPECT_EQ(frame->GetView().GetZoom(), 15);
}

TEST_F(ViewControlsTest, WithNoDocumentTheZoomBoxIsEmpty)
{
    CKTToolbarComboBoxButton* box = ZoomBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetComboBox(), nullptr);
    const HWND comboWindow = box->GetComboBox()->m_hWnd;
    CRect combo;
    box->GetComboBox()->GetWindowRect(&combo);
    // One document at a zoom of the list, the other at a typed one.
    CChildFrame* first = OpenCopy(L"kest-view-zoom-none-1.kest");
    ASSERT_NE(first, nullptr);
    m_main->GetNavigationBar().OnUpdateCmdUI(m_main, TRUE);
    PumpQueued();
    DropDown(box, combo);
    const int itemHeight = static_cast<int>(box->GetComboBox()->SendMessage(CB_GETITEMHEIGHT, 0, 0));
    Click({combo.CenterPoint().x, combo.bottom + itemHeight / 2 + 1}, true);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return first->GetView().GetZoom() == 25; })) << "25% chosen";
    ASSERT_EQ(first->GetView().GetZoom(), 25);
    CChildFrame* second = OpenCopy(L"kest-view-zoom-none-2.kest");
    ASSERT_NE(second, nullptr);
    UserInput input;
    input.MoveTo({combo.left + 10, combo.CenterPoint().y}).LeftDown().LeftUp();
    input.Call([comboWindow] { AwaitKeysIn(comboWindow); }).Type(L"57").Press(VK_RETURN);
    PlayTranslated(input);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return second->GetView().GetZoom() == 57; })) << "57% typed";
    ASSERT_EQ(second->GetView().GetZoom(), 57);

    // Closing the active document shows the other's zoom; closing that one leaves the box empty.
    m_main->SendMessage(WM_COMMAND, CNoDocChildFrame::CloseCommand);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return TextOf(comboWindow) == L"25%"; })) << "the other's zoom shown";
    EXPECT_EQ(TextOf(comboWindow), L"25%");
    m_main->SendMessage(WM_COMMAND, CNoDocChildFrame::CloseCommand);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return m_main->GetActiveChildFrame() == nullptr; })) << "both closed";
    ASSERT_EQ(m_main->GetActiveChildFrame(), nullptr);
    m_main->GetNavigationBar().OnUpdateCmdUI(m_main, TRUE);
    PumpQueued();
    EXPECT_FALSE(IsWindowEnabled(comboWindow));
    EXPECT_EQ(TextOf(comboWindow), L"");
    EXPECT_EQ(std::wstring(box->GetText()), L"");
    RECT window = {};
    GetWindowRect(m_main->m_hWnd, &window);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/view-zoom-box-no-document.bmp", window));

    // A document opened again shows its zoom, also when it is the zoom the box showed before it
    // was emptied.
    for (const wchar_t* name : {L"kest-view-zoom-none-3.kest", L"kest-view-zoom-none-4.kest"})
    {
        ASSERT_NE(OpenCopy(name), nullptr);
        m_main->GetNavigationBar().OnUpdateCmdUI(m_main, TRUE);
        EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(comboWindow) && TextOf(comboWindow) == L"100%"; }))
            << "the opened document's zoom shown";
        EXPECT_TRUE(IsWindowEnabled(comboWindow));
        EXPECT_EQ(TextOf(comboWindow), L"100%") << name;
        EXPECT_EQ(std::wstring(box->GetText()), L"100%") << name;
        m_main->SendMessage(WM_COMMAND, CNoDocChildFrame::CloseCommand);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return TextOf(comboWindow).empty(); })) << "the box emptied";
        EXPECT_EQ(TextOf(comboWindow), L"") << name;
    }
}

TEST_F(ViewControlsTest, TheContextMenusShowTheStatesOfWhatWasClicked)
{
    CChildFrame* frame = OpenCopy(L"kest-view-context.kest");
    ASSERT_NE(frame, nullptr);
    CChildView& view = frame->GetView();
    ASSERT_GE(view.GetLayout().GetColumnCount(), 2);
    const RECT cell = view.GetLayout().GetCellRect(1, 0);
    const POINT inColumn = OnPage(frame, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    RightClick(inColumn);
    std::vector<MenuItem> items = MenuOnceShown("the page's menu");
    EXPECT_TRUE(PumpUntil([&] { return view.GetSelection() == std::set<int32_t>{1}; })) << "the column selected";
    EXPECT_EQ(view.GetSelection(), (std::set<int32_t>{1}));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, L"&Merge");
    EXPECT_FALSE(items[0].enabled); // one column
    EXPECT_EQ(items[2].text, L"Column &Format");
    RECT window = {};
    GetWindowRect(m_main->m_hWnd, &window);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/view-context-menu.bmp", window));
    CloseMenus();
    int32_t format = view.GetLayout().GetColumn(1).format;

    // The preview bar's menu on that column: the column's format checked; a choice reaches the view.
    CConvertingSampleBar* bar = frame->GetPreviewBar();
    ASSERT_NE(bar, nullptr);
    CListCtrl& grid = bar->GetGridView();
    ASSERT_GE(grid.GetItemCount(), 1);
    CRect gridCell(LVIR_BOUNDS, 2, 0, 0); // the second converted column of the first row
    ASSERT_TRUE(grid.SendMessage(LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&gridCell)));
    grid.ClientToScreen(&gridCell);
    // The bar offers the formats for a column it shows selected.
    Click(gridCell.CenterPoint(), true);
    for (int32_t chosen : {2, 1})
    {
        RightClick(gridCell.CenterPoint(), true);
        items = MenuOnceShown("the preview's format menu");
        ASSERT_EQ(items.size(), 6u);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(items[i].checked, i == format) << i;
        EXPECT_TRUE(SaveScreenArea(L"screenshots/preview-format-menu.bmp", window));
        Click(MenuItemCentre(items[chosen].text.c_str()));
        EXPECT_TRUE(PumpUntil([&] { return view.GetLayout().GetColumn(1).format == chosen; })) << "the format chosen";
        EXPECT_EQ(view.GetLayout().GetColumn(1).format, chosen);
        format = chosen;
    }
}

TEST_F(ViewControlsTest, TheContextMenusTableSelectionModeChoosesWhatAClickSelects)
{
    CChildFrame* frame = OpenCopy(L"kest-view-context-kinds.kest");
    ASSERT_NE(frame, nullptr);
    CChildView& view = frame->GetView();
    m_main->SendMessage(WM_COMMAND, 34119); // Row and Cell Editing: rows and cells exist
    PumpQueued();
    ASSERT_TRUE(view.IsRowAndCellEditing());
    const RECT cell = view.GetLayout().GetCellRect(1, 0);
    const POINT inCell = OnPage(frame, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    RECT window = {};
    GetWindowRect(m_main->m_hWnd, &window);
    CreateDirectoryW(L"screenshots", nullptr);
    // The item opens the kinds the Layout menu offers under the same words; each does what it says.
    const struct
    {
        const wchar_t* item;
        int32_t kind;
    } cases[] = {{L"&Rows", 1}, {L"C&ells", 2}, {L"&Columns", 0}};
    for (const auto& c : cases)
    {
        RightClick(inCell);
        std::vector<MenuItem> items = MenuOnceShown("the page's menu");
        ASSERT_FALSE(items.empty()) << c.item;
        EXPECT_EQ(items.back().text, L"&Table Selection Mode") << c.item;
        Click(MenuItemCentre(L"&Table Selection Mode"));
        items = MenuOnceShown([](const std::vector<MenuItem>& shown) { return shown.size() == 3; },
                              "the Table Selection Mode submenu");
        ASSERT_EQ(items.size(), 3u) << c.item;
        EXPECT_EQ(items[0].text, L"&Columns");
        EXPECT_EQ(items[1].text, L"&Rows");
        EXPECT_EQ(items[2].text, L"C&ells");
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(items[i].checked, i == view.GetSelectionKind()) << c.item << " " << i;
        if (c.kind == 1)
        {
            EXPECT_TRUE(SaveScreenArea(L"screenshots/view-context-selection-kinds.bmp", window));
        }
        Click(MenuItemCentre(c.item));
        EXPECT_TRUE(PumpUntil([&] { return view.GetSelectionKind() == c.kind; })) << "the selection kind chosen";
        EXPECT_EQ(view.GetSelectionKind(), c.kind) << c.item;
        CloseMenus();
    }
    m_main->SendMessage(WM_COMMAND, 34119);
    theApp.m_advancedMode = false;
}

TEST_F(ViewControlsTest, EachWindowKeepsItsPageBoxAndTheTitleFollowsTheActiveOne)
{
    CChildFrame* first = OpenSample(L"report.kest", L"kest-view-first.kest");
    CChildFrame* second = OpenSample(L"report.kest", L"kest-view-second.kest");
    ASSERT_TRUE(first && second);
    m_main->MDITile(MDITILE_VERTICAL);
    PumpQueued();
    // The user goes to the last page in the first window with its own page bar.
    m_main->MDIActivate(first);
    EXPECT_TRUE(PumpUntil([&] { return m_main->MDIGetActive() == first; })) << "the first window active";
    Click(ButtonCentre(first->GetPageBar(), 34127), true);
    auto boxText = [](CChildFrame* frame) { return TextOf(frame->GetPageBox()->GetEditBox()->m_hWnd); };
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return boxText(first) == L"3"; })) << "the first window's last page";
    EXPECT_EQ(boxText(first), L"3");
    EXPECT_EQ(boxText(second), L"1");
    // Typing into the second window's box leaves the first one's alone.
    CRect edit;
    second->GetPageBox()->GetEditBox()->GetWindowRect(&edit);
    const HWND secondBox = second->GetPageBox()->GetEditBox()->m_hWnd;
    UserInput input;
    input.MoveTo(edit.CenterPoint()).LeftDown().LeftUp().Call([secondBox] { AwaitKeysIn(secondBox); });
    input.Press(VK_END).Press(VK_BACK).Type(L"2").Press(VK_RETURN);
    PlayTranslated(input);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] {
        return second->GetView().GetCurrentPageNumber() == 2 && boxText(second) == L"2";
    })) << "page 2 typed into the second window";
    EXPECT_EQ(second->GetView().GetCurrentPageNumber(), 2);
    EXPECT_EQ(boxText(first), L"3");
    EXPECT_EQ(boxText(second), L"2");
    EXPECT_EQ(first->GetView().GetCurrentPageNumber(), 3);
    RECT window = {};
    GetWindowRect(m_main->m_hWnd, &window);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/view-two-page-boxes.bmp", window));

    // The title names the active document alone; closing it names the other, then none.
    EXPECT_EQ(TextOf(m_main->m_hWnd), L"kest-view-second.kest - Kest");
    m_main->MDIActivate(first);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(m_main->m_hWnd) == L"kest-view-first.kest - Kest"; }))
        << "the first one named";
    EXPECT_EQ(TextOf(m_main->m_hWnd), L"kest-view-first.kest - Kest");
    first->SendMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(m_main->m_hWnd) == L"kest-view-second.kest - Kest"; }))
        << "the second one named";
    EXPECT_EQ(TextOf(m_main->m_hWnd), L"kest-view-second.kest - Kest");
    second->SendMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(m_main->m_hWnd) == L"Kest"; })) << "no document named";
    EXPECT_EQ(TextOf(m_main->m_hWnd), L"Kest");
}

TEST_F(ViewControlsTest, AnEmptyPreviewShowsNothingAlsoAfterAnotherDocumentsTable)
{
    CChildFrame* first = OpenSample(L"table.kest", L"kest-preview-first.kest");
    ASSERT_NE(first, nullptr);
    ASSERT_GT(first->GetPreviewBar()->GetGridView().GetHeaderCtrl()->GetItemCount(), 1);
    // A second job, printed without any text: no table, nothing to preview.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"kest-preview-empty.kest";
    WorkFileBuilder builder(144, L"Empty");
    builder.AddPage();
    builder.SetImage(1, BlankBitmapFile(1224, 1584, 1));
    ASSERT_TRUE(builder.Write(path));
    m_copies.push_back(path);
    ASSERT_TRUE(theApp.OpenDocument(path, false));
    EXPECT_TRUE(PumpUntil([&] {
        CChildFrame* shown = m_main->FindChildFrame(path);
        return shown && shown->GetPreviewBar()->GetGridView().IsWindowVisible();
    })) << "the empty job's window and its preview";
    CChildFrame* second = m_main->FindChildFrame(path);
    ASSERT_NE(second, nullptr);
    CListCtrl& grid = second->GetPreviewBar()->GetGridView();
    ASSERT_TRUE(grid.IsWindowVisible());
    CRect area;
    grid.GetClientRect(&area);
    grid.ClientToScreen(&area);
    // No grey band of an empty header, no headings left from the other document: plain window.
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    int other = 0;
    const auto differing = [&] {
        other = 0;
        for (COLORREF pixel : ReadScreenPixels(area))
            other += pixel != background ? 1 : 0;
        return other;
    };
    EXPECT_TRUE(PumpUntil([&] { return differing() == 0; })) << "the screen showing the empty preview";
    RECT window = {};
    GetWindowRect(m_main->m_hWnd, &window);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/view-empty-preview.bmp", window));
    EXPECT_EQ(other, 0) << "of " << area.Width() * area.Height() << " pixels differ from the window colour";
}

// Every title the program gives the main window and the document windows while the test runs.
std::vector<std::pair<HWND, std::wstring>>* g_titles = nullptr;
HHOOK g_titleHook = nullptr;

LRESULT CALLBACK RecordTitle(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && g_titles && sent->message == WM_SETTEXT && sent->lParam)
        g_titles->push_back({sent->hwnd, reinterpret_cast<const wchar_t*>(sent->lParam)});
    return CallNextHookEx(g_titleHook, code, wParam, lParam);
}

TEST_F(ViewControlsTest, WhileAWorkFileLoadsItsWindowIsNamedOnlyAsTheProgramNamesIt)
{
    std::vector<std::pair<HWND, std::wstring>> titles;
    g_titles = &titles;
    g_titleHook = SetWindowsHookExW(WH_CALLWNDPROC, RecordTitle, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_titleHook, nullptr);
    CChildFrame* first = OpenSample(L"report.kest", L"kest-title-first.kest");
    CChildFrame* second = OpenSample(L"table.kest", L"kest-title-second.kest");
    EXPECT_TRUE(PumpUntil([&] { return TextOf(m_main->m_hWnd) == L"kest-title-second.kest - Kest"; }))
        << "the second work file named";
    PumpQueued();
    UnhookWindowsHookEx(g_titleHook);
    g_titles = nullptr;
    ASSERT_TRUE(first && second);
    // A document window is named by its file from the first: never by its folder alone, never
    // with an empty name before the brackets (which the maximized window's title then doubled).
    int documentTitles = 0;
    for (const auto& [window, title] : titles)
    {
        if (window == m_main->m_hWnd)
        {
            EXPECT_TRUE(title == L"Kest" || title == L"kest-title-first.kest - Kest" ||
                        title == L"kest-title-second.kest - Kest")
                << "the main title passed through \"" << title << "\"";
        }
        else if (window == first->m_hWnd || window == second->m_hWnd)
        {
            ++documentTitles;
            EXPECT_TRUE(title.rfind(L"kest-title-first.kest", 0) == 0 || title.rfind(L"kest-title-second.kest", 0) == 0)
                << "a document window was named \"" << title << "\"";
        }
    }
    EXPECT_GT(documentTitles, 0);
    EXPECT_EQ(TextOf(m_main->m_hWnd), L"kest-title-second.kest - Kest");
}

TEST_F(ViewControlsTest, TheKeyPanesFollowTheKeysAndColumnsNeedsADocument)
{
    EXPECT_FALSE(Update(CMainFrame::ColumnModePane).m_enabled);
    ASSERT_NE(OpenCopy(L"kest-view-panes.kest"), nullptr);
    EXPECT_TRUE(Update(CMainFrame::ColumnModePane).m_enabled);
    for (const auto& key :
         {std::make_pair(VK_CAPITAL, 59137u), std::make_pair(VK_NUMLOCK, 59138u), std::make_pair(VK_SCROLL, 59139u)})
    {
        const bool before = (GetKeyState(key.first) & 1) != 0;
        EXPECT_EQ(Update(key.second).m_enabled, before) << key.second;
        UserInput input;
        input.Press(static_cast<WORD>(key.first));
        PlayTranslated(input);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return Update(key.second).m_enabled == !before; }))
            << "the key toggled";
        EXPECT_EQ(Update(key.second).m_enabled, !before) << key.second;
        UserInput back;
        back.Press(static_cast<WORD>(key.first));
        PlayTranslated(back);
        EXPECT_TRUE(PumpAsTheProgramUntil([&] { return Update(key.second).m_enabled == before; })) << "the key back";
        EXPECT_EQ(Update(key.second).m_enabled, before) << key.second;
    }
}

TEST_F(ViewControlsTest, ALineDragWhoseCaptureIsTakenEndsAndIsRecorded)
{
    CChildFrame* frame = OpenCopy(L"kest-view-capture.kest");
    ASSERT_NE(frame, nullptr);
    CChildView& view = frame->GetView();
    ConvertingTableLayout& layout = view.GetLayout();
    ASSERT_GE(layout.GetColumnCount(), 2);
    // The line between the first two columns.
    const int32_t line = layout.GetColumn(0).x;
    const RECT table = layout.GetTableRect();
    const int32_t y = (table.top + table.bottom) / 2;
    ASSERT_FALSE(frame->IsModified());

    UserInput press;
    press.MoveTo(OnPage(frame, {line, y})).LeftDown().MoveTo(OnPage(frame, {line - 30, y}));
    press.MoveTo(OnPage(frame, {line - 60, y}));
    PlayTranslated(press);
    ASSERT_TRUE(view.IsDragging());
    const int32_t dragged = layout.GetColumn(0).x;
    EXPECT_LT(dragged, line);
    // Another window takes the mouse, as a message box or another program does.
    ::SetCapture(m_main->m_hWnd);
    EXPECT_TRUE(PumpUntil([&] { return !view.IsDragging(); })) << "the drag ended";
    EXPECT_FALSE(view.IsDragging());
    ::ReleaseCapture();
    EXPECT_TRUE(frame->IsModified());
    EXPECT_TRUE(view.CanUndo());
    // Plain moves afterwards change nothing, and the release finds no drag.
    UserInput later;
    later.MoveTo(OnPage(frame, {line - 90, y})).LeftUp().MoveTo(OnPage(frame, {line - 100, y}));
    PlayTranslated(later);
    EXPECT_EQ(layout.GetColumn(0).x, dragged);
    ASSERT_TRUE(view.UndoLayout());
    EXPECT_EQ(layout.GetColumn(0).x, line);
    EXPECT_FALSE(frame->IsModified());
}

// A black-and-white page as the printer records it, with the thin strokes of printed text: hyphens
// one pixel high and decimal points two pixels wide, at every offset a reduction can meet.
struct ThinStrokePage
{
    static constexpr int Width = 1224, Height = 1584;
    std::vector<uint8_t> m_bgr = std::vector<uint8_t>(static_cast<size_t>(Width) * Height * 3, 0xFF);
    std::vector<RECT> m_marks;

    ThinStrokePage()
    {
        for (int row = 0; row < 30; ++row)
            for (int column = 0; column < 20; ++column)
            {
                const int x = 60 + column * 55 + column % 3, y = 60 + row * 48 + row % 3;
                Ink({x, y, x + 9, y + 1});                           // a hyphen
                Ink({x + 24, y + row % 2, x + 26, y + 2 + row % 2}); // a decimal point
            }
    }
    void Ink(const RECT& mark)
    {
        for (LONG y = mark.top; y < mark.bottom; ++y)
            for (LONG x = mark.left; x < mark.right; ++x)
                for (int c = 0; c < 3; ++c)
                    m_bgr[(static_cast<size_t>(y) * Width + static_cast<size_t>(x)) * 3 + static_cast<size_t>(c)] = 0;
        m_marks.push_back(mark);
    }
    // The page reduced to width x height by a box filter: each pixel the mean of the page pixels
    // it covers.
    std::vector<int> BoxFiltered(int width, int height) const
    {
        std::vector<int> grey(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const int left = x * Width / width, right = (x + 1) * Width / width;
                const int top = y * Height / height, bottom = (y + 1) * Height / height;
                long sum = 0;
                for (int v = top; v < bottom; ++v)
                    for (int u = left; u < right; ++u)
                        sum += m_bgr[(static_cast<size_t>(v) * Width + static_cast<size_t>(u)) * 3];
                const long count = static_cast<long>(right - left) * (bottom - top);
                grey[static_cast<size_t>(y) * width + x] = static_cast<int>((sum + count / 2) / count);
            }
        return grey;
    }
};

TEST_F(ViewControlsTest, AtHalfSizeTheProgramKeepsEveryThinStrokeOfThePage)
{
    const ThinStrokePage page;
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"kest-view-thin-strokes.kest";
    WorkFileBuilder builder(144, L"Thin strokes");
    builder.AddPage();
    builder.SetImage(1, BitmapFileFromPixels(ThinStrokePage::Width, ThinStrokePage::Height, page.m_bgr, 1));
    ASSERT_TRUE(builder.Write(path));
    m_copies.push_back(path);
    ASSERT_TRUE(theApp.OpenDocument(path, false));
    EXPECT_TRUE(PumpUntil([&] { return m_main->FindChildFrame(path) != nullptr; })) << "the work file's window";
    CChildFrame* frame = m_main->FindChildFrame(path);
    ASSERT_NE(frame, nullptr);
    CChildView& view = frame->GetView();
    m_main->SendMessage(WM_COMMAND, 34163); // View > Zoom > 50%
    // The view's own pixels are read: once it has nothing left to draw, they are the 50% page.
    EXPECT_TRUE(PumpUntil([&] { return view.GetZoom() == 50 && !GetUpdateRect(view.m_hWnd, nullptr, FALSE); }))
        << "the page drawn at 50%";
    ASSERT_EQ(view.GetZoom(), 50);

    const POINT origin = view.PageToWindow({0, 0});
    const POINT end = view.PageToWindow({ThinStrokePage::Width, ThinStrokePage::Height});
    const int width = end.x - origin.x, height = end.y - origin.y;
    const std::vector<int> expected = page.BoxFiltered(width, height);
    Screenshot shot(view.m_hWnd);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(shot.Save("screenshots/view-half-size-thin-strokes.bmp"));
    RECT client;
    GetClientRect(view.m_hWnd, &client);
    // Each mark shows with about the ink the filter gives its place: none vanishes, none grows.
    int lost = 0, marks = 0, differing = 0, compared = 0;
    for (const RECT& mark : page.m_marks)
    {
        const int left = mark.left * width / ThinStrokePage::Width - 1,
                  right = mark.right * width / ThinStrokePage::Width + 1;
        const int top = mark.top * height / ThinStrokePage::Height - 1,
                  bottom = mark.bottom * height / ThinStrokePage::Height + 1;
        if (origin.x + left < 0 || origin.y + top < 0 || origin.x + right >= client.right ||
            origin.y + bottom >= client.bottom)
            continue;
        ++marks;
        long wanted = 0, shown = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
            {
                const int want = expected[static_cast<size_t>(y) * width + x];
                const int have = GetGValue(shot.At(origin.x + x, origin.y + y));
                wanted += 255 - want;
                shown += 255 - have;
                ++compared;
                differing += std::abs(want - have) > 8 ? 1 : 0;
            }
        lost += shown * 10 < wanted * 7 ? 1 : 0;
    }
    EXPECT_GT(marks, 100);
    EXPECT_EQ(lost, 0) << "of " << marks << " marks";
    EXPECT_LE(differing * 100, compared) << differing << " of " << compared << " pixels differ from the filter's";
}

// Counts the refreshes the frame hands its preview bar.
class CountingSampleBar : public CConvertingSampleBar
{
public:
    void OnRefresh() override { ++m_refreshes; }
    int m_refreshes = 0;
};

class CountingFrame : public CChildFrame
{
public:
    std::unique_ptr<CConvertingSampleBar> CreatePreviewBar() override
    {
        auto bar = std::make_unique<CountingSampleBar>();
        m_bar = bar.get();
        return bar;
    }
    CountingSampleBar* m_bar = nullptr;
};

TEST_F(ViewControlsTest, RefreshingTheChildFramesRefreshesEachPreview)
{
    CountingFrame* frames[2] = {MakeDocumentFrame<CountingFrame>(m_main, L"Job"),
                                MakeDocumentFrame<CountingFrame>(m_main, L"Job")};
    for (CountingFrame* frame : frames)
    {
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->m_bar, nullptr);
    }
    m_main->RefreshChildFrames();
    for (CountingFrame* frame : frames)
        EXPECT_EQ(frame->m_bar->m_refreshes, 1);
    for (CountingFrame* frame : frames)
        frame->DestroyWindow();
    PumpFor(50);
}

} // namespace
