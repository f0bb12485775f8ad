// The customize sheet over the main window as the user opens it: from the toolbar menu and from
// View > Toolbars with the mouse, the frame in customize mode while it is open and back when it is
// closed, the catalogue with the document menu's commands and the zoom box, the Toolbars page
// listing only the bars the user may show and hide, and user toolbars made and deleted by the frame.
// Beside it, the other bar and window commands of the menus: Status Bar, Standard Toolbar and the
// Window menu's windows dialog.
#include "app/AppRes.h"
#include "app/HtmlHelpSeam.h"
#include "tests/app/DialogUser.h"
#include "tests/app/MainFrameFixture.h"
#include "uitoolkit/bars/KTToolbarComboBoxButton.h"
#include "uitoolkit/customize/KTCustomizePage.h"
#include "uitoolkit/customize/KTKeyboardPage.h"
#include "uitoolkit/customize/KTMenuPage.h"
#include "uitoolkit/customize/KTOptionsPage.h"
#include "uitoolkit/customize/KTToolbarCustomize.h"
#include "uitoolkit/customize/KTToolbarsPage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr UINT NewToolbarButton = 16615;
constexpr UINT DeleteToolbarButton = 16617;

// A menu window on the screen now (hidden ones of earlier menus may stay behind).
HWND VisibleMenuWindow()
{
    for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr))
        if (IsWindowVisible(menu))
            return menu;
    return nullptr;
}

// The pop-ups asked of the help viewer: the file and the pairs of control and help id.
std::vector<std::pair<std::wstring, std::vector<DWORD>>> g_popups;
HWND RecordPopup(HWND, const std::wstring& file, UINT command, DWORD_PTR data)
{
    std::vector<DWORD> pairs;
    for (const DWORD* pair = reinterpret_cast<const DWORD*>(data); command == HelpContextPopup; pair += 2)
    {
        pairs.insert(pairs.end(), {pair[0], pair[1]});
        if (pair[0] == 0)
            break;
    }
    g_popups.emplace_back(file, pairs);
    return nullptr;
}

// The context menu requests this thread has finished handling: a right click that shows no menu
// has been handled once its request is done.
struct ContextMenuRequests
{
    ContextMenuRequests() { s_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, Handled, nullptr, GetCurrentThreadId()); }
    ~ContextMenuRequests()
    {
        if (s_hook)
            UnhookWindowsHookEx(s_hook);
        s_hook = nullptr;
    }
    static LRESULT CALLBACK Handled(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && reinterpret_cast<const CWPRETSTRUCT*>(lParam)->message == WM_CONTEXTMENU)
            ++s_handled;
        return CallNextHookEx(s_hook, code, wParam, lParam);
    }
    static HHOOK s_hook;
    static std::atomic<int> s_handled;
};
HHOOK ContextMenuRequests::s_hook = nullptr;
std::atomic<int> ContextMenuRequests::s_handled{0};

// The popup menu open now, once it shows.
bool MenuOpen()
{
    return CKTPopupMenu::GetActiveMenu() && CKTPopupMenu::GetActiveMenu()->IsWindowVisible();
}

class MainFrameCustomizeTest : public MainFrameTest
{
protected:
    CKTToolbarCustomize* OpenSheetByCommand()
    {
        m_main->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
        EXPECT_TRUE(PumpUntil([] {
            return CKTToolbarCustomize::GetOpenSheet() && CKTToolbarCustomize::GetOpenSheet()->IsWindowVisible();
        })) << "the customize sheet shown";
        return CKTToolbarCustomize::GetOpenSheet();
    }
    // A right click on a toolbar.
    void OpenToolbarMenu()
    {
        UserInput right;
        right.MoveTo(ButtonCentre(m_main->GetTableBar(), 34146)).RightDown().RightUp();
        Play(right);
        EXPECT_TRUE(PumpUntil(MenuOpen)) << "the toolbar menu open";
    }
    // The View menu of the menu bar; with toolbars, its Toolbars submenu too.
    void OpenViewMenu(bool toolbars = false) { OpenMenu(L"&View", toolbars); }
    void OpenMenu(const std::wstring& title, bool firstSubmenu = false)
    {
        CKTMenuBar* menuBar = m_main->GetMenuBar();
        int index = 0;
        while (index < menuBar->GetCount() && std::wstring(menuBar->GetButton(index)->m_strText) != title)
            ++index;
        ASSERT_LT(index, menuBar->GetCount());
        CRect view;
        menuBar->GetItemRect(index, &view);
        menuBar->ClientToScreen(&view);
        UserInput open;
        open.MoveTo(view.CenterPoint()).LeftDown().LeftUp();
        Play(open);
        ASSERT_TRUE(PumpUntil(MenuOpen)) << "the menu open";
        CKTPopupMenu* viewMenu = CKTPopupMenu::GetActiveMenu();
        if (!firstSubmenu)
            return;
        CRect item;
        viewMenu->GetMenuBar()->GetItemRect(0, &item);
        viewMenu->GetMenuBar()->ClientToScreen(&item);
        UserInput hover;
        hover.Glide(view.CenterPoint(), item.CenterPoint());
        Play(hover);
        EXPECT_TRUE(PumpUntil([&] { return MenuOpen() && CKTPopupMenu::GetActiveMenu() != viewMenu; }))
            << "the menu's first submenu open";
    }
    void OpenViewToolbarsMenu() { OpenViewMenu(true); }
    // Clicks the item of the popup menu open now.
    void ClickMenuItem(const std::wstring& text)
    {
        CKTPopupMenu* menu = CKTPopupMenu::GetActiveMenu();
        ASSERT_NE(menu, nullptr);
        CKTPopupMenuBar* items = menu->GetMenuBar();
        for (int i = 0; i < items->GetCount(); ++i)
            if (std::wstring(items->GetButton(i)->m_strText) == text)
            {
                CRect rect;
                items->GetItemRect(i, &rect);
                items->ClientToScreen(&rect);
                UserInput click;
                click.Glide({rect.left + 4, rect.CenterPoint().y}, rect.CenterPoint(), 4).LeftDown().LeftUp();
                Play(click);
                return;
            }
        ADD_FAILURE() << "no menu item";
    }
    void ClickControl(CWnd* control)
    {
        ASSERT_NE(control, nullptr);
        CRect rect;
        control->GetWindowRect(&rect);
        UserInput click;
        click.MoveTo(rect.CenterPoint()).LeftDown().LeftUp();
        Play(click);
    }
    std::vector<std::wstring> ListedToolbars(CKTToolbarsPage& page)
    {
        std::vector<std::wstring> texts;
        CKTToolbarsCheckList& list = page.GetToolbarList();
        for (int i = 0; i < list.GetCount(); ++i)
        {
            CString text;
            list.GetText(i, text);
            texts.push_back(std::wstring(text));
        }
        return texts;
    }
};

TEST_F(MainFrameCustomizeTest, TheSheetOpensFromTheToolbarMenuAndTheViewMenuAndCloseEndsCustomizeMode)
{
    const struct
    {
        const char* route;
        std::function<void()> openMenu;
        const wchar_t* screenshot;
    } routes[] = {
        {"toolbar menu", [&] { OpenToolbarMenu(); }, L"screenshots/main-window-customize.bmp"},
        {"View > Toolbars", [&] { OpenViewToolbarsMenu(); }, nullptr},
    };
    CWnd* client = CWnd::FromHandle(m_main->m_hWndMDIClient);
    for (const auto& r : routes)
    {
        SCOPED_TRACE(r.route);
        r.openMenu();
        ASSERT_EQ(OpenMenuItems().back(), L"&Customize...");
        ClickMenuItem(L"&Customize...");
        ASSERT_TRUE(PumpUntil([&] {
            return CKTToolbarCustomize::GetOpenSheet() && CKTToolbarCustomize::GetOpenSheet()->IsWindowVisible() &&
                   CKTToolBar::IsCustomizeMode() && !client->IsWindowEnabled();
        })) << "the customize sheet shown, the frame in customize mode";
        CKTToolbarCustomize* sheet = CKTToolbarCustomize::GetOpenSheet();
        const HWND sheetWindow = sheet->m_hWnd;
        EXPECT_EQ(sheet->GetParentFrame(), m_main);
        // Every optional box, context help and Help; the frame's look allows no 2000 look.
        EXPECT_EQ(sheet->GetFlags(), 0x2Bu);
        const std::vector<CPropertyPage*> expected = {sheet->GetCommandsPage(), sheet->GetToolbarsPage(),
                                                      sheet->GetKeyboardPage(), sheet->GetMenuPage(),
                                                      sheet->GetOptionsPage()};
        std::vector<CPropertyPage*> pages;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            pages.push_back(sheet->GetPage(i));
        EXPECT_EQ(pages, expected);
        EXPECT_TRUE(CKTToolBar::IsCustomizeMode());
        EXPECT_FALSE(client->IsWindowEnabled());
        EXPECT_TRUE(m_main->GetStandardBar().IsWindowEnabled());
        // Commands are refused while customizing: a second request opens no second sheet.
        m_main->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
        EXPECT_EQ(CKTToolbarCustomize::GetOpenSheet(), sheet);

        if (r.screenshot)
        {
            RECT window = {}, sheetRect = {};
            GetWindowRect(m_main->m_hWnd, &window);
            GetWindowRect(sheetWindow, &sheetRect);
            UnionRect(&window, &window, &sheetRect);
            RedrawWindow(m_main->m_hWnd, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            PumpFor(200);
            CreateDirectoryW(L"screenshots", nullptr);
            EXPECT_TRUE(SaveScreenArea(r.screenshot, window));
        }

        ClickControl(sheet->GetDlgItem(IDCANCEL));
        ASSERT_TRUE(PumpUntil([&] {
            return !IsWindow(sheetWindow) && !CKTToolBar::IsCustomizeMode() && client->IsWindowEnabled();
        })) << "the sheet closed, customize mode ended";
        EXPECT_EQ(CKTToolbarCustomize::GetOpenSheet(), nullptr);
        EXPECT_FALSE(CKTToolBar::IsCustomizeMode());
        EXPECT_TRUE(client->IsWindowEnabled());
    }
}

TEST_F(MainFrameCustomizeTest, TheOptionsPageOffersWhatTheProgramsLookAndMenusAllow)
{
    CKTToolbarCustomize* sheet = OpenSheetByCommand();
    ASSERT_NE(sheet, nullptr);
    const HWND sheetWindow = sheet->m_hWnd;
    CKTOptionsPage* options = sheet->GetOptionsPage();
    sheet->SetActivePage(options);
    EXPECT_TRUE(PumpUntil([&] { return options->GetSafeHwnd() && options->IsWindowVisible(); }))
        << "the Options page shown";
    // Screen tips, their shortcut keys and large icons; the program has no personalized menus
    // (no basic commands) and its look allows no 2000 look.
    const struct
    {
        UINT control;
        bool shown;
    } controls[] = {{16651, true},  {16652, true},  {16653, true},  {16654, false}, {16655, false},
                    {16656, false}, {16657, false}, {16538, false}, {16539, false}, {17001, false}};
    for (const auto& c : controls)
    {
        CWnd* control = options->GetDlgItem(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(c.shown, control->IsWindowVisible() != FALSE) << c.control;
        EXPECT_EQ(c.shown, control->IsWindowEnabled() != FALSE) << c.control;
    }
    RECT sheetRect = {};
    GetWindowRect(sheetWindow, &sheetRect);
    RedrawWindow(sheetWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(200);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(SaveScreenArea(L"screenshots/main-window-customize-options.bmp", sheetRect));
    ClickControl(sheet->GetDlgItem(IDCANCEL));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(sheetWindow); })) << "the sheet closed";
}

TEST_F(MainFrameCustomizeTest, TheStatusBarAndTheStandardToolbarAreShownAndHiddenFromTheirMenus)
{
    const struct
    {
        const char* menu;
        std::function<void()> openMenu;
        const wchar_t* item;
        CControlBar* bar;
    } cases[] = {
        {"View", [&] { OpenViewMenu(); }, L"&Status Bar", &m_main->GetStatusBar()},
        {"toolbar menu", [&] { OpenToolbarMenu(); }, L"Standard Toolbar", &m_main->GetStandardBar()},
        {"View > Toolbars", [&] { OpenViewToolbarsMenu(); }, L"Standard Toolbar", &m_main->GetStandardBar()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.menu);
        const bool shown = c.bar->IsVisible() != FALSE;
        c.openMenu();
        ClickMenuItem(c.item);
        EXPECT_TRUE(PumpUntil([&] { return (c.bar->IsVisible() != FALSE) != shown; })) << "the bar shown or hidden";
        EXPECT_TRUE(PumpAsTheProgramUntil([] { return !CKTPopupMenu::GetActiveMenu(); })) << "the menu closed";
    }
    // Both hidden, then the Standard toolbar back: the View menu's item shows the state.
    EXPECT_FALSE(m_main->GetStatusBar().IsVisible());
    EXPECT_TRUE(m_main->GetStandardBar().IsVisible());
    OpenViewMenu();
    CKTPopupMenuBar* items = CKTPopupMenu::GetActiveMenu()->GetMenuBar();
    // The items' states are set as the menu opens.
    PumpQueued();
    for (int i = 0; i < items->GetCount(); ++i)
        if (items->GetButton(i)->m_nID == ID_VIEW_STATUS_BAR)
        {
            EXPECT_EQ(items->GetButton(i)->m_nStyle & (TBBS_CHECKED | TBBS_DISABLED), 0u);
        }
    UserInput close;
    close.Press(VK_ESCAPE).Press(VK_ESCAPE);
    PlayAsTheProgram(close);
    EXPECT_TRUE(PumpAsTheProgramUntil([] { return !CKTPopupMenu::GetActiveMenu(); })) << "the View menu closed";
}

TEST_F(MainFrameCustomizeTest, TheWindowMenuOpensTheWindowsDialogListingTheDocuments)
{
    CChildFrame* first = OpenCopy(L"kest-windows-first.kest");
    CChildFrame* second = OpenCopy(L"kest-windows-second.kest");
    ASSERT_TRUE(first && second);
    OpenMenu(L"&Window");
    ASSERT_EQ(OpenMenuItems().back(), L"&Windows...");
    std::vector<std::wstring> listed;
    DialogUser user({{L"Windows", [&](HWND dialog) {
                          HWND list = GetDlgItem(dialog, 16923);
                          const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
                          for (int i = 0; i < count; ++i)
                          {
                              wchar_t text[MAX_PATH * 2] = {};
                              if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < MAX_PATH * 2)
                                  SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                              listed.push_back(text);
                          }
                          Click(dialog, IDOK);
                      }}});
    ClickMenuItem(L"&Windows...");
    // Without a dialog the user gives up; this thread answers the window texts it asks meanwhile.
    EXPECT_TRUE(PumpUntil([&] { return user.Done(); }, 2 * kStateWaitMs)) << "the Windows dialog answered";
    EXPECT_FALSE(user.Missed());
    const std::vector<std::wstring> expected = {TextOf(first->m_hWnd), TextOf(second->m_hWnd)};
    EXPECT_EQ(listed, expected);
}

TEST_F(MainFrameCustomizeTest, TheCatalogueHoldsTheMenusCommandsAndTheZoomBox)
{
    CKTToolbarCustomize* sheet = OpenSheetByCommand();
    ASSERT_NE(sheet, nullptr);
    std::vector<std::wstring> categories;
    for (POSITION pos = sheet->GetCategoryNames().GetHeadPosition(); pos;)
        categories.push_back(std::wstring(sheet->GetCategoryNames().GetNext(pos)));
    EXPECT_EQ(categories, (std::vector<std::wstring>{L"File", L"Edit", L"View", L"Convert", L"Layout", L"Window",
                                                     L"Help", L"New Menu"}));
    // Commands of the document's menu stand in "All Commands", whether or not a document is open.
    for (UINT command : {57604u, 34147u, 34170u, 34105u})
        EXPECT_NE(sheet->GetCommandText(command), nullptr) << command;

    const CObList* view = sheet->GetCategoryButtons(L"View");
    ASSERT_NE(view, nullptr);
    CKTToolbarComboBoxButton* zoom = nullptr;
    for (POSITION pos = view->GetHeadPosition(); pos && !zoom;)
    {
        auto* button = static_cast<CKTToolbarButton*>(view->GetNext(pos));
        if (button->m_nID == CConvertingMainFrame::ZoomBoxCommand)
            zoom = dynamic_cast<CKTToolbarComboBoxButton*>(button);
    }
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(std::wstring(zoom->m_strText), L"Zoom Box");
    ASSERT_EQ(zoom->GetCount(), 7);
    EXPECT_STREQ(zoom->GetItem(3), L"100%");
    EXPECT_EQ(zoom->GetItemData(0), 34162u);
}

TEST_F(MainFrameCustomizeTest, TheToolbarsPageListsTheFramesBarsAndTheFrameMakesAndDeletesUserToolbars)
{
    // With a document open its own bars (the locked ones) stay off the list.
    ASSERT_NE(OpenCopy(L"kest-customize.kest"), nullptr);
    CKTToolbarCustomize* sheet = OpenSheetByCommand();
    ASSERT_NE(sheet, nullptr);
    sheet->SetActivePage(1);
    CKTToolbarsPage& page = *sheet->GetToolbarsPage();
    EXPECT_TRUE(PumpUntil([&] { return page.GetSafeHwnd() && page.IsWindowVisible(); })) << "the Toolbars page shown";
    ASSERT_NE(page.GetSafeHwnd(), nullptr);
    const std::vector<std::wstring> frameBars = ListedToolbars(page);
    ASSERT_EQ(frameBars.size(), 5u);
    EXPECT_EQ(std::vector<std::wstring>(frameBars.begin() + 1, frameBars.end()),
              (std::vector<std::wstring>{L"Standard", L"Convert", L"Navigation", L"Table"}));
    EXPECT_EQ(frameBars[0], std::wstring(TextOf(m_main->GetMenuBar()->m_hWnd)));

    // New: the name typed into the dialog becomes a user toolbar of the frame.
    CRect newButton;
    page.GetDlgItem(NewToolbarButton)->GetWindowRect(&newButton);
    UserInput input;
    input.MoveTo(newButton.CenterPoint()).LeftDown().LeftUp();
    input.Call([] {
        // Typed once the dialog has the keyboard: in front, its edit focused.
        AwaitState(
            [] {
                const HWND dialog = FindWindowW(L"#32770", L"Toolbar Name");
                const HWND focus = dialog ? FocusInThreadOf(dialog) : nullptr;
                return dialog && IsWindowVisible(dialog) && GetForegroundWindow() == dialog && focus &&
                       GetParent(focus) == dialog;
            },
            "the Toolbar Name dialog taking the keys");
    });
    input.Type(L"Mine").Press(VK_RETURN);
    Play(input);
    EXPECT_TRUE(PumpUntil([&] {
        return m_main->GetFrameSupport().GetUserToolbarByIndex(0) && ListedToolbars(page).back() == L"Mine";
    })) << "the user toolbar Mine made and listed";
    CKTToolBar* mine = m_main->GetFrameSupport().GetUserToolbarByIndex(0);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(TextOf(mine->m_hWnd), L"Mine");
    EXPECT_GE(mine->GetDlgCtrlID(), 59432);
    EXPECT_LE(mine->GetDlgCtrlID(), 59441);
    EXPECT_EQ(ListedToolbars(page).back(), L"Mine");
    EXPECT_EQ(page.GetSelectedToolbar(), mine);

    // Delete, answered Yes: the frame removes it.
    std::wstring question;
    {
        DialogUser user({{L"Kest", AnswerMessage(question)}});
        ClickControl(page.GetDlgItem(DeleteToolbarButton));
        EXPECT_TRUE(PumpUntil([&] { return user.Done(); }, 2 * kStateWaitMs)) << "the question answered";
        EXPECT_FALSE(user.Missed());
    }
    EXPECT_TRUE(PumpUntil([&] {
        return !m_main->GetFrameSupport().GetUserToolbarByIndex(0) && ListedToolbars(page) == frameBars;
    })) << "the user toolbar deleted";
    EXPECT_EQ(question, L"Do you really want to delete the toolbar 'Mine'?");
    EXPECT_EQ(m_main->GetFrameSupport().GetUserToolbarByIndex(0), nullptr);
    EXPECT_EQ(ListedToolbars(page), frameBars);
}

TEST_F(MainFrameCustomizeTest, WhatsThisAndF1OnAControlOfTheSheetShowItsPopupTextFromTheHelpFile)
{
    CKTToolbarCustomize* sheet = OpenSheetByCommand();
    ASSERT_NE(sheet, nullptr);
    sheet->SetActivePage(1);
    CKTToolbarsPage& page = *sheet->GetToolbarsPage();
    EXPECT_TRUE(PumpUntil([&] { return page.GetSafeHwnd() && page.IsWindowVisible(); })) << "the Toolbars page shown";
    CRect newButton;
    page.GetDlgItem(NewToolbarButton)->GetWindowRect(&newButton);
    CRect sheetRect;
    sheet->GetWindowRect(&sheetRect);
    g_popups.clear();
    HtmlHelpSeam::m_function = RecordPopup;

    // A right click on "New...": the menu "What's This?" at the pointer; Escape closes it unused,
    // its item shows the button's pop-up.
    bool shown = false;
    std::wstring item;
    auto readMenu = [&](bool keep) {
        return [&, keep] {
            shown = AwaitState([] { return VisibleMenuWindow() != nullptr; }, "the What's This menu");
            if (keep)
            {
                Sleep(200);
                RECT shot = sheetRect;
                CreateDirectoryW(L"screenshots", nullptr);
                SaveScreenArea(L"screenshots/customize-whats-this.bmp", shot);
            }
        };
    };
    UserInput cancel;
    cancel.MoveTo(newButton.CenterPoint()).RightDown().RightUp().Call(readMenu(false)).Press(VK_ESCAPE);
    Play(cancel);
    // Its closing shows the Escape was handled.
    EXPECT_TRUE(PumpUntil([] { return !VisibleMenuWindow(); })) << "the What's This menu closed";
    PumpQueued();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(g_popups.empty());

    UserInput choose;
    choose.MoveTo(newButton.CenterPoint()).RightDown().RightUp().Call(readMenu(true)).Press('W');
    Play(choose);
    EXPECT_TRUE(PumpUntil([] { return !g_popups.empty(); })) << "the pop-up of What's This";
    HtmlHelpSeam::m_function = CallHtmlHelpViewer;
    EXPECT_TRUE(shown);
    ASSERT_EQ(g_popups.size(), 1u);
    EXPECT_EQ(g_popups[0].first, HtmlHelpSeam::ApplicationHelpFile() + L"::/ktcshelp.txt");
    EXPECT_EQ(g_popups[0].second, (std::vector<DWORD>{NewToolbarButton, NewToolbarButton + 0x41000, 0, 0}));

    // F1 on the focused "New..." with the pointer on the sheet's caption, away from any control:
    // the button's pop-up, as the frame's help shows it.
    g_popups.clear();
    HtmlHelpSeam::m_function = RecordPopup;
    page.GetDlgItem(NewToolbarButton)->SetFocus();
    UserInput help;
    help.MoveTo({sheetRect.CenterPoint().x, sheetRect.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2}).Press(VK_F1);
    Play(help);
    EXPECT_TRUE(PumpUntil([] { return !g_popups.empty(); })) << "the pop-up of F1";
    HtmlHelpSeam::m_function = CallHtmlHelpViewer;
    ASSERT_EQ(g_popups.size(), 1u);
    EXPECT_EQ(g_popups[0].first, HtmlHelpSeam::ApplicationHelpFile() + L"::/ktcshelp.txt");
    EXPECT_EQ(g_popups[0].second, (std::vector<DWORD>{NewToolbarButton, NewToolbarButton + 0x41000, 0, 0}));

    // A place without a control of the table offers nothing: below "Show text labels".
    CRect labels;
    page.GetDlgItem(16612)->GetWindowRect(&labels);
    g_popups.clear();
    HtmlHelpSeam::m_function = RecordPopup;
    bool menuShown = false;
    ContextMenuRequests requests;
    const int before = ContextMenuRequests::s_handled;
    UserInput elsewhere;
    elsewhere.MoveTo({labels.CenterPoint().x, labels.bottom + 24}).RightDown().RightUp().Call([&] {
        // Handled: the request done without a menu, or a menu shown by mistake (which keeps it open).
        AwaitState([&] { return ContextMenuRequests::s_handled != before || VisibleMenuWindow(); },
                   "the right click's context menu request handled");
        menuShown = VisibleMenuWindow() != nullptr;
    });
    // Closes a menu shown by mistake (else the sheet, which is then closed anyway).
    elsewhere.Press(VK_ESCAPE);
    Play(elsewhere);
    PumpQueued();
    HtmlHelpSeam::m_function = CallHtmlHelpViewer;
    EXPECT_FALSE(menuShown);
    EXPECT_TRUE(g_popups.empty());
}

TEST_F(MainFrameCustomizeTest, TheProgramsDialogsOpenCentredOverTheMainWindow)
{
    ASSERT_NE(OpenCopy(L"kest-centred.kest"), nullptr);
    CRect main;
    m_main->GetWindowRect(&main);
    struct Case
    {
        UINT command;
        std::wstring caption;
    } cases[] = {{57664, L"About Kest"},
                 {ID_TOOLS_SETTINGS, L"Settings"},
                 {34128, L"Go to page"},
                 {57604, L"Save As"},
                 {ID_WINDOWS_DIALOG, L"Windows"}};
    for (const Case& c : cases)
    {
        CRect shown;
        std::wstring label;
        HWND seen = nullptr;
        DialogUser user({{c.caption, [&](HWND dialog) {
                              seen = dialog;
                              GetWindowRect(dialog, &shown);
                              HWND text = GetDlgItem(dialog, IDC_STRING_LABEL);
                              if (text && IsWindowVisible(text))
                                  label = TextOf(text);
                              PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                          }}});
        if (c.command == 34128)
        {
            // The page view's Go to page (its document here has one page, where the command is
            // off) asks through the program's prompt.
            std::wstring page;
            theApp.AskPageNumber(m_main->m_hWnd, c.caption, page);
        }
        else
            m_main->PostMessage(WM_COMMAND, c.command);
        EXPECT_TRUE(PumpUntil([&] { return user.Done(); }, 2 * kStateWaitMs)) << "the dialog answered";
        EXPECT_FALSE(user.Missed()) << c.command;
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(seen) || !IsWindowVisible(seen); })) << "the dialog closed";
        EXPECT_NEAR(shown.CenterPoint().x, main.CenterPoint().x, 2) << c.command;
        EXPECT_NEAR(shown.CenterPoint().y, main.CenterPoint().y, 2) << c.command;
        // Go to page says what to type.
        EXPECT_EQ(label, c.command == 34128 ? L"&Page number:" : L"") << c.command;
    }
    CKTToolbarCustomize* sheet = OpenSheetByCommand();
    ASSERT_NE(sheet, nullptr);
    CRect customize;
    sheet->GetWindowRect(&customize);
    EXPECT_NEAR(customize.CenterPoint().x, main.CenterPoint().x, 2);
    EXPECT_NEAR(customize.CenterPoint().y, main.CenterPoint().y, 2);
}

} // namespace
