// A toolbar the user makes on the sheet's Toolbars page, filled as the user fills it: commands
// dragged from the Commands page land on the new, empty bar one after another, a button dragged
// there from another bar moves (its bar loses it), and a bar that refuses a drop leaves the
// dragged button where it was. The new bar floats in a window wider than the bar would be: the
// user drops anywhere in it.
#include "tests/uitoolkit/customize/CustomizeTestIds.h"
#include "tests/uitoolkit/customize/CustomizeTestSupport.h"
#include "tests/uitoolkit/customize/SheetTestFrame.h"
#include "framework/AfxOle.h"
#include "uitoolkit/bars/KTToolbarButton.h"
#include "uitoolkit/customize/KTCommandManager.h"
#include "uitoolkit/customize/KTCustomizePage.h"
#include "uitoolkit/customize/KTToolbarCustomize.h"
#include "uitoolkit/customize/KTToolbarsPage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
const UINT IDC_COMMANDS = 16602;
const UINT IDC_NEW_TOOLBAR = 16615;

std::vector<UINT> BarIds(const CKTToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetButton(i)->m_nID);
    return ids;
}

CPoint OnScreen(CWnd* pWnd, CPoint point)
{
    pWnd->ClientToScreen(&point);
    return point;
}

class UserToolbarDropTest : public SheetTest
{
protected:
    // The bars register their drop targets only where OLE runs.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void TearDown() override
    {
        SheetTest::TearDown();
        CKTCommandManager::GetInstance()->ClearAllCmdImages();
    }

    // "New..." on the Toolbars page and the name typed into its dialog; the frame's new bar.
    CKTToolBar* MakeToolbarThroughThePage(const wchar_t* name)
    {
        m_pSheet->SetActivePage(m_pSheet->GetToolbarsPage());
        Pump();
        CRect rect;
        m_pSheet->GetToolbarsPage()->GetDlgItem(IDC_NEW_TOOLBAR)->GetWindowRect(&rect);
        UserInput input;
        const DWORD dwThread = ::GetCurrentThreadId();
        HWND hBox = nullptr;
        input.MoveTo(rect.CenterPoint()).LeftDown().LeftUp();
        // Keys go to the dialog only once it is there with the focus (a slow machine takes its time).
        input.Call(AwaitStep(
            [dwThread, &hBox] {
                hBox = VisibleThreadWindow(dwThread, L"#32770", L"Toolbar Name");
                const HWND hFocus = ThreadInput(dwThread).hwndFocus;
                return hBox != nullptr && hFocus != nullptr && (hFocus == hBox || ::IsChild(hBox, hFocus));
            },
            "the Toolbar Name dialog with the focus"));
        input.Press(VK_END).Key(VK_SHIFT, true).Press(VK_HOME).Key(VK_SHIFT, false).Press(VK_DELETE);
        input.Type(name).Pause(100).Press(VK_RETURN);
        input.Call(AwaitStep([&hBox] { return !::IsWindow(hBox); }, "the Toolbar Name dialog closed"));
        // The dialog runs in the click's handling: Play returns once it has closed.
        Play(input);
        EXPECT_TRUE(PumpUntil([&] { return m_pFrame->GetFrameSupport().GetUserToolbarByIndex(0) != nullptr; }, kStateWaitMs))
            << "the new toolbar made";
        return m_pFrame->GetFrameSupport().GetUserToolbarByIndex(0);
    }

    // The left button pressed at one point and released at the other, with Ctrl held or not.
    void Drag(CPoint ptFrom, CPoint ptTo, bool bCtrl = false)
    {
        UserInput input;
        input.MoveTo(ptFrom).Pause(100);
        if (bCtrl)
        {
            // The display's key comes as an event of the display: the press is sent once it has arrived.
            input.DisplayKey("ctrl", true);
            input.Call(AwaitStep([] { return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }, "the display's Ctrl held"));
        }
        input.LeftDown().Glide(ptFrom, ptTo, 20).Pause(300).MoveTo(CPoint(ptTo.x + 1, ptTo.y)).MoveTo(ptTo).Pause(200);
        input.LeftUp();
        if (bCtrl)
        {
            input.DisplayKey("ctrl", false);
            input.Call(
                AwaitStep([] { return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0; }, "the display's Ctrl released"));
        }
        // The drag runs in the press's handling: Play returns once the drop is over.
        Play(input);
    }

    // The far end of what the bar shows: the right end of its client area, or of its floating
    // window's, where the user sees the bar end; half way down.
    static CPoint FarEnd(CKTToolBar* pBar)
    {
        CWnd* pShown = pBar->IsFloating() ? static_cast<CWnd*>(pBar->GetParentFrame()) : pBar;
        CRect rectShown, rectBar;
        pShown->GetClientRect(&rectShown);
        pShown->ClientToScreen(&rectShown);
        pBar->GetWindowRect(&rectBar);
        return CPoint(rectShown.right - 3, rectBar.CenterPoint().y);
    }

    CPoint CommandPoint(int iItem)
    {
        CListBox* pCommands = static_cast<CListBox*>(PageItem(m_pSheet->GetCommandsPage(), IDC_COMMANDS));
        CRect rect;
        pCommands->GetItemRect(iItem, &rect);
        return OnScreen(pCommands, rect.CenterPoint());
    }
};

TEST_F(UserToolbarDropTest, ANewToolbarTakesCommandsFromTheListAndAButtonMovedFromAnotherBar)
{
    ASSERT_NE(nullptr, OpenSheet());
    CKTToolBar* pMine = MakeToolbarThroughThePage(L"My Tools");
    ASSERT_NE(nullptr, pMine);
    ASSERT_TRUE(pMine->IsUserDefined());
    ASSERT_EQ(0, pMine->GetCount());
    ASSERT_TRUE(pMine->IsWindowVisible());
    CRect rectEmpty;
    pMine->GetClientRect(&rectEmpty);
    ASSERT_FALSE(rectEmpty.IsRectEmpty()) << "an empty bar still has room to drop on";

    // The Commands page lists the File category first: New, Save, Open. Each lands behind what
    // the bar already holds.
    m_pSheet->SetActivePage(m_pSheet->GetCommandsPage());
    Pump();
    std::vector<UINT> expected;
    for (const auto& item :
         {std::make_pair(1, ID_SHEET_SAVE_FILE), std::make_pair(0, ID_SHEET_NEW), std::make_pair(2, ID_SHEET_OPEN)})
    {
        Drag(CommandPoint(item.first), FarEnd(pMine));
        expected.push_back(item.second);
        ASSERT_EQ(expected, BarIds(*pMine)) << "dropped from the list";
    }
    for (int i = 0; i < pMine->GetCount(); i++)
    {
        CRect rect;
        pMine->GetItemRect(i, &rect);
        EXPECT_FALSE(rect.IsRectEmpty()) << "button " << i << " is shown";
    }
    const std::vector<UINT> standard = BarIds(m_wndStandard);
    ASSERT_EQ((std::vector<UINT>{ID_SHEET_NEW, ID_SHEET_OPEN, ID_SHEET_COPY}), standard) << "the list gives copies";

    // Copy, dragged from the Standard bar without Ctrl, moves to the user's bar.
    CRect rectCopy;
    m_wndStandard.GetItemRect(2, &rectCopy);
    Drag(OnScreen(&m_wndStandard, rectCopy.CenterPoint()), FarEnd(pMine));
    EXPECT_EQ((std::vector<UINT>{ID_SHEET_SAVE_FILE, ID_SHEET_NEW, ID_SHEET_OPEN, ID_SHEET_COPY}), BarIds(*pMine));
    EXPECT_EQ((std::vector<UINT>{ID_SHEET_NEW, ID_SHEET_OPEN}), BarIds(m_wndStandard)) << "moved, not copied";
    {
        // The frame, the sheet and the new bar, which floats where the frame put it.
        ::RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        PumpFor(200);
        CRect rect, rectPart;
        m_pFrame->GetWindowRect(&rect);
        m_pSheet->GetWindowRect(&rectPart);
        rect.UnionRect(&rect, &rectPart);
        pMine->GetParentFrame()->GetWindowRect(&rectPart);
        rect.UnionRect(&rect, &rectPart);
        EXPECT_TRUE(SaveScreenArea(L"screenshots/customize-user-toolbar-filled.bmp", rect));
    }

    // And back, with Ctrl: a copy; the user's bar keeps its own.
    CRect rectMineCopy;
    pMine->GetItemRect(3, &rectMineCopy);
    Drag(OnScreen(pMine, rectMineCopy.CenterPoint()), FarEnd(&m_wndStandard), true);
    EXPECT_EQ((std::vector<UINT>{ID_SHEET_SAVE_FILE, ID_SHEET_NEW, ID_SHEET_OPEN, ID_SHEET_COPY}), BarIds(*pMine));
    EXPECT_EQ((std::vector<UINT>{ID_SHEET_NEW, ID_SHEET_OPEN, ID_SHEET_COPY}), BarIds(m_wndStandard));
}

TEST_F(UserToolbarDropTest, AButtonDraggedOntoABarThatRefusesItStaysOnItsOwnBar)
{
    ASSERT_NE(nullptr, OpenSheet());
    CKTToolBar* pMine = MakeToolbarThroughThePage(L"My Tools");
    ASSERT_NE(nullptr, pMine);
    m_pSheet->SetActivePage(m_pSheet->GetCommandsPage());
    Pump();
    Drag(CommandPoint(1), FarEnd(pMine));
    ASSERT_EQ((std::vector<UINT>{ID_SHEET_SAVE_FILE}), BarIds(*pMine));

    // A locked bar takes no buttons: the drag from the user's bar ends with its button at home.
    const std::vector<UINT> format = BarIds(m_wndFormat);
    m_wndFormat.m_bLocked = TRUE;
    CRect rectSave;
    pMine->GetItemRect(0, &rectSave);
    Drag(OnScreen(pMine, rectSave.CenterPoint()), FarEnd(&m_wndFormat));
    m_wndFormat.m_bLocked = FALSE;
    EXPECT_EQ((std::vector<UINT>{ID_SHEET_SAVE_FILE}), BarIds(*pMine)) << "the refused button stays";
    EXPECT_EQ(format, BarIds(m_wndFormat));
}

} // namespace
