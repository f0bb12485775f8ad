// What the button kinds draw and answer on real bars: the edit box's border, disabled look and
// label, the list items of the customize pages (the edit field, a user tool's icon, the text of a
// selected item), a user tool's button kept by a reset, the tooltip hook asked of the right frame,
// hosted controls that stay hidden while their button waits in the chevron, damaged stored sizes,
// the edit box made hot by the pointer and the keys, and boxes dragged to another bar in
// customize mode keeping what they show.
#include "tests/uitoolkit/bars/ButtonsTestFrame.h"
#include "uitoolkit/bars/KTFrameWnd.h"
#include "uitoolkit/bars/KTPopupMenu.h"
#include "uitoolkit/bars/KTToolbarComboBoxButton.h"
#include "uitoolkit/bars/KTToolbarEditBoxButton.h"
#include "uitoolkit/bars/KTToolbarSpecialButtons.h"
#include "uitoolkit/bars/KTTrackMouseLeave.h"
#include "uitoolkit/customize/KTUserTool.h"
#include "uitoolkit/customize/KTUserToolsManager.h"
#include "uitoolkit/looks/KTUIGlobals.h"
#include "uitoolkit/looks/KTVisualManager.h"
#include "uitoolkit/looks/KTVisualManagerXP.h"

#include <functional>

namespace
{
const UINT kFind = ID_BUTTONS_ZOOM + 1;
const UINT kToolsEntry = 33099;
const UINT kFirstTool = 33100;
const UINT kLastTool = 33109;

bool Near(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) < 24 && abs(GetGValue(a) - GetGValue(b)) < 24 &&
           abs(GetBValue(a) - GetBValue(b)) < 24;
}

// A bitmap to draw on, filled with a colour no look uses.
class CanvasDC
{
public:
    static constexpr COLORREF kBack = RGB(10, 200, 30);

    CanvasDC(CWnd* pWnd, CSize size) : m_size(size)
    {
        CClientDC dcScreen(pWnd);
        EXPECT_TRUE(m_dc.CreateCompatibleDC(&dcScreen));
        EXPECT_TRUE(m_bitmap.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy));
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.SelectObject(&ktGlobals.m_fontText);
        m_dc.FillSolidRect(0, 0, size.cx, size.cy, kBack);
    }
    ~CanvasDC() { m_dc.SelectObject(m_pOld); }

    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

    // Pixels of the rectangle near the colour.
    int Count(const CRect& rect, COLORREF clr)
    {
        int n = 0;
        for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, m_size.cy); y++)
            for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, m_size.cx); x++)
                if (Near(m_dc.GetPixel(x, y), clr))
                    n++;
        return n;
    }
    // Pixels of the rectangle that are not the background.
    int Marked(const CRect& rect)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                if (m_dc.GetPixel(x, y) != kBack)
                    n++;
        return n;
    }

private:
    CSize m_size;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};

class ToolbarButtonKindsTest : public ButtonsWindowTest
{
protected:
    void SetUp() override
    {
        ButtonsWindowTest::SetUp();
        // The base look: a sunken edge around the edit box.
        CKTVisualManager::SetDefaultManager(RUNTIME_CLASS(CKTVisualManager));
    }
    void TearDown() override
    {
        CKTToolBar::SetCustomizeMode(FALSE);
        CKTVisualManager::SetDefaultManager(nullptr);
        delete m_pManager;
        m_pManager = nullptr;
        ButtonsWindowTest::TearDown();
    }

    CKTToolbarEditBoxButton* AddEditBox(CKTToolBar* pBar, UINT uiCmd, int iWidth)
    {
        const int iIndex = pBar->InsertButton(CKTToolbarEditBoxButton(uiCmd, -1, ES_AUTOHSCROLL, iWidth));
        EXPECT_GE(iIndex, 0);
        return iIndex < 0 ? nullptr : static_cast<CKTToolbarEditBoxButton*>(pBar->GetButton(iIndex));
    }

    // A user tool that runs the system's editor.
    CKTUserTool* MakeTool()
    {
        m_pManager = new CKTUserToolsManager(kToolsEntry, kFirstTool, kLastTool);
        CKTUserTool* pTool = m_pManager->CreateNewTool();
        EXPECT_NE(nullptr, pTool);
        if (pTool != nullptr)
        {
            pTool->m_strLabel = L"Notes";
            pTool->SetCommand(L"C:\\windows\\notepad.exe");
        }
        return pTool;
    }

    CKTUserToolsManager* m_pManager = nullptr;
};
} // namespace

TEST_F(ToolbarButtonKindsTest, EditBoxDrawsTheLooksBorderAndItsLabelInTheColourOfItsState)
{
    CKTToolBar* pBar = AddBar(CBRS_TOP);
    CKTToolbarEditBoxButton* pEdit = AddEditBox(pBar, kFind, 110);
    // A recent-file command cannot be edited: in customize mode its box looks disabled.
    CKTToolbarEditBoxButton* pRecent = AddEditBox(pBar, 0xE110, 110);
    ASSERT_TRUE(pEdit != nullptr && pRecent != nullptr);
    pEdit->m_strText = L"Find";
    pRecent->m_strText = L"Find";
    pBar->EnableTextLabels(TRUE);
    Relayout();
    ASSERT_TRUE(pEdit->GetEditBox()->IsWindowVisible());
    ASSERT_GT(pEdit->GetTextSize().cy, 0) << "the label under the box";
    SaveScreenshot(L"toolbar_edit_label_states.bmp");

    CRect rectBar;
    pBar->GetClientRect(&rectBar);
    const COLORREF clrCustom = RGB(200, 0, 160);
    const COLORREF clrKeep = CKTToolBar::m_clrCustomText;
    const struct
    {
        const char* name;
        CKTToolbarEditBoxButton* pButton;
        UINT nStyle;
        BOOL bCustomize;
        BOOL bHighlight;
        COLORREF expected;
    } cases[] = {
        {"normal", pEdit, TBBS_BUTTON, FALSE, FALSE, ktGlobals.m_colorBarText},
        {"highlighted", pEdit, TBBS_BUTTON, FALSE, TRUE, clrCustom},
        {"disabled", pEdit, TBBS_BUTTON | TBBS_DISABLED, FALSE, TRUE, ktGlobals.m_colorGrayText},
        {"customize mode, editable", pEdit, TBBS_BUTTON | TBBS_DISABLED, TRUE, FALSE, ktGlobals.m_colorBarText},
        {"customize mode, not editable", pRecent, TBBS_BUTTON, TRUE, FALSE, ktGlobals.m_colorGrayText},
    };
    CKTToolBar::m_clrCustomText = clrCustom;
    for (const auto& c : cases)
    {
        CKTToolbarEditBoxButton& button = *c.pButton;
        const UINT nStyle = button.m_nStyle;
        button.m_nStyle = c.nStyle;
        CanvasDC dc(pBar, rectBar.Size());
        button.OnDraw(dc.Get(), button.m_rect, nullptr, TRUE, c.bCustomize, c.bHighlight);
        button.m_nStyle = nStyle;

        // The look's sunken edge one pixel outside the box, in the bar's coordinates.
        CRect rectBorder;
        button.GetEditBorder(rectBorder);
        EXPECT_TRUE(Near(::GetSysColor(COLOR_BTNSHADOW), dc->GetPixel(rectBorder.left, rectBorder.CenterPoint().y)))
            << c.name << " " << std::hex << dc->GetPixel(rectBorder.left, rectBorder.CenterPoint().y);
        EXPECT_TRUE(
            Near(::GetSysColor(COLOR_BTNHIGHLIGHT), dc->GetPixel(rectBorder.right - 1, rectBorder.CenterPoint().y)))
            << c.name;
        // The label in the lower part, in its state's colour and in no other text colour.
        CRect rectLabel = button.m_rect;
        rectLabel.top = rectLabel.bottom - button.GetTextSize().cy;
        EXPECT_GT(dc.Count(rectLabel, c.expected), 3) << c.name;
        for (COLORREF clrOther : {ktGlobals.m_colorBarText, ktGlobals.m_colorGrayText, clrCustom})
        {
            if (!Near(clrOther, c.expected))
            {
                EXPECT_EQ(0, dc.Count(rectLabel, clrOther)) << c.name << " " << std::hex << clrOther;
            }
        }
        // Nothing of the button's face: the box draws itself.
        EXPECT_EQ(CanvasDC::kBack, dc->GetPixel(button.m_rect.left + 1, button.m_rect.top + 1)) << c.name;
    }
    CKTToolBar::m_clrCustomText = clrKeep;

    // Without its box (on a vertical bar) the button draws as an ordinary one: a highlight border.
    pEdit->GetEditBox()->ShowWindow(SW_HIDE);
    CanvasDC dc(pBar, rectBar.Size());
    pEdit->OnDraw(dc.Get(), pEdit->m_rect, nullptr, TRUE, FALSE, TRUE);
    EXPECT_TRUE(pEdit->DrawsBorder());
    EXPECT_GT(dc.Marked(CRect(pEdit->m_rect.left, pEdit->m_rect.top, pEdit->m_rect.right, pEdit->m_rect.top + 2)), 0)
        << "the ordinary button's border";
}

TEST_F(ToolbarButtonKindsTest, ListItemsPictureTheEditFieldAndAUserToolsIcon)
{
    CKTToolBar* pBar = AddBar(CBRS_TOP);
    CKTUserTool* pTool = MakeTool();
    ASSERT_NE(nullptr, pTool);
    const CSize size(260, 24);
    const CRect rectItem(CPoint(0, 0), size);
    const int iColumn =
        CKTToolBar::GetMenuImageSize().cx + 2 * CKTVisualManager::GetInstance()->GetMenuImageMargin() + 2;
    const CRect rectColumn(0, 0, iColumn, size.cy);

    // The tool's icon in the image column, the same text after it, and only the width used.
    CKTToolbarButton toolButton(pTool->m_uiCmdId, -1, L"Notes");
    CKTToolbarButton plain(ID_TEST_NOTEXT, -1, L"Notes");
    CanvasDC dcTool(pBar, size);
    const int iToolUsed = toolButton.DrawAsListItem(dcTool.Get(), rectItem, FALSE);
    CanvasDC dcPlain(pBar, size);
    const int iPlainUsed = plain.DrawAsListItem(dcPlain.Get(), rectItem, FALSE);
    EXPECT_GT(dcTool.Marked(rectColumn), 20) << "the tool's icon";
    EXPECT_EQ(0, dcPlain.Marked(rectColumn)) << "no image for a command without one";
    EXPECT_EQ(iPlainUsed, iToolUsed);
    EXPECT_EQ(iColumn + 3 + dcPlain->GetTextExtent(CString(L"Notes")).cx, iPlainUsed);
    EXPECT_EQ(0, dcPlain.Marked(CRect(iPlainUsed + 1, 0, size.cx, size.cy))) << "nothing past the width used";

    // Selected, on the light fill of the XP look, the name keeps the window-text colour.
    CKTVisualManager::SetDefaultManager(RUNTIME_CLASS(CKTVisualManagerXP));
    CanvasDC dcSelected(pBar, size);
    CKTVisualManager::GetInstance()->OnFillCommandsListBackground(dcSelected.Get(), rectItem, TRUE);
    plain.DrawAsListItem(dcSelected.Get(), rectItem, TRUE);
    EXPECT_GT(dcSelected.Count(CRect(iColumn, 0, iPlainUsed, size.cy), ktGlobals.m_colorWindowText), 3);
    CKTVisualManager::SetDefaultManager(RUNTIME_CLASS(CKTVisualManager));

    // The edit box: after its name a sunken field in the window colour up to the item's end.
    CKTToolbarEditBoxButton edit(kFind, -1);
    edit.m_strText = L"Find";
    CanvasDC dcEdit(pBar, size);
    EXPECT_EQ(size.cx, edit.DrawAsListItem(dcEdit.Get(), rectItem, FALSE));
    CanvasDC dcName(pBar, size);
    CKTToolbarButton name(kFind, -1, L"Find");
    const int iNameUsed = name.DrawAsListItem(dcName.Get(), rectItem, FALSE);
    const struct
    {
        const char* name;
        int x;
        int y;
        COLORREF expected;
    } cases[] = {
        {"field", (iNameUsed + size.cx) / 2, size.cy / 2, ktGlobals.m_colorWindow},
        {"sunken top edge", (iNameUsed + size.cx) / 2, 3, ::GetSysColor(COLOR_BTNSHADOW)},
        {"raised bottom edge", (iNameUsed + size.cx) / 2, size.cy - 4, ::GetSysColor(COLOR_BTNHIGHLIGHT)},
        {"above the field", (iNameUsed + size.cx) / 2, 1, CanvasDC::kBack},
        {"right of the field", size.cx - 1, size.cy / 2, CanvasDC::kBack},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(c.expected, dcEdit->GetPixel(c.x, c.y)))
            << c.name << " " << std::hex << dcEdit->GetPixel(c.x, c.y);
    // A name as long as the item still leaves a field of 8 pixels.
    edit.m_strText = CString(L'W', 80);
    CanvasDC dcLong(pBar, size);
    edit.DrawAsListItem(dcLong.Get(), rectItem, FALSE);
    EXPECT_TRUE(Near(::GetSysColor(COLOR_BTNSHADOW), dcLong->GetPixel(size.cx - 6, size.cy / 2)));
}

TEST_F(ToolbarButtonKindsTest, AUserToolsButtonKeepsItsIconThroughAResetAndItsEntryCommandIsNotEditable)
{
    AddBar(CBRS_TOP);
    CKTUserTool* pTool = MakeTool();
    ASSERT_NE(nullptr, pTool);
    int iDefault = -1;
    ASSERT_TRUE(CKTToolBar::GetDefaultImage(ID_TEST_SAVE, iDefault));

    struct Case
    {
        const char* name;
        UINT uiCmd;
        int iImage;
        BOOL bImage;
        BOOL bText;
        CString strText;
    };
    const Case cases[] = {
        // A tool shows its icon in the image's place: no default image, yet not text only.
        {"user tool", pTool->m_uiCmdId, -1, TRUE, FALSE, L""},
        // An ordinary command without a default image turns to its text from the resource.
        {"no default image", ID_TEST_NOTEXT + 100, -1, FALSE, TRUE, L""},
        {"default image", ID_TEST_SAVE, iDefault, TRUE, FALSE, L""},
    };
    for (const auto& c : cases)
    {
        CKTToolbarButton button(c.uiCmd, 4);
        button.m_bImage = TRUE;
        button.m_bText = FALSE;
        button.ResetImageToDefault();
        EXPECT_EQ(c.bImage, button.m_bImage) << c.name;
        EXPECT_EQ(c.bText, button.m_bText) << c.name;
        EXPECT_EQ(c.iImage == -1 ? 4 : c.iImage, button.GetImage()) << c.name;
    }

    CKTToolbarButton entry(kToolsEntry, -1, L"Tools");
    EXPECT_FALSE(entry.IsEditable());
    CKTToolbarButton tool(pTool->m_uiCmdId, -1, L"Notes");
    EXPECT_TRUE(tool.IsEditable());
    // A tool without an image keeps the image's room for its icon.
    CClientDC dc(m_pFrame);
    tool.m_bImage = TRUE;
    tool.m_bText = FALSE;
    EXPECT_EQ(23, tool.OnCalculateSize(&dc, CSize(23, 22), TRUE).cx);
}

TEST_F(ToolbarButtonKindsTest, HostedControlsStayHiddenWhileTheirButtonsWaitInTheChevron)
{
    // Wide buttons, so that the short bar stays above the frame's smallest size.
    CKTToolBar::SetSizes(CSize(56, 26), CSize(16, 15));
    CKTToolBar* pBar = AddBar(CBRS_TOP);
    CKTToolbarComboBoxButton zoom(ID_BUTTONS_ZOOM, -1, CBS_DROPDOWN, 120);
    zoom.AddItem(L"100%", 100);
    const int iZoom = pBar->InsertButton(zoom);
    ASSERT_GE(iZoom, 0);
    auto* pZoom = static_cast<CKTToolbarComboBoxButton*>(pBar->GetButton(iZoom));
    CKTToolbarEditBoxButton* pEdit = AddEditBox(pBar, kFind, 120);
    ASSERT_NE(nullptr, pEdit);
    auto* pChevron = new CCustomizeButton(ID_BUTTONS_LAST, L"Customize...");
    ASSERT_GE(pBar->InsertButton(pChevron), 0);
    pBar->m_pCustomizeBtn = pChevron;
    Relayout();
    ASSERT_TRUE(pZoom->GetComboBox()->IsWindowVisible() && pEdit->GetEditBox()->IsWindowVisible());

    // The frame narrowed step by step until one and then both buttons go to the chevron, each
    // time laid out again with the frame's size unchanged (as every idle update of the bars
    // does). A box left where its button stood would stand over the chevron.
    CRect rectFrame;
    m_pFrame->GetWindowRect(&rectFrame);
    const struct
    {
        int iNarrower;
        bool bZoomHidden;
    } steps[] = {{220, false}, {350, true}};
    for (const auto& step : steps)
    {
        m_pFrame->SetWindowPos(nullptr, 0, 0, rectFrame.Width() - step.iNarrower, rectFrame.Height(),
                               SWP_NOMOVE | SWP_NOZORDER);
        Relayout();
        ASSERT_TRUE(pEdit->m_bHidden) << step.iNarrower;
        ASSERT_EQ(step.bZoomHidden, !!pZoom->m_bHidden) << step.iNarrower;
        for (int i = 0; i < 2; i++)
        {
            Relayout();
            EXPECT_EQ(!step.bZoomHidden, !!pZoom->GetComboBox()->IsWindowVisible()) << step.iNarrower << " pass " << i;
            EXPECT_FALSE(pEdit->GetEditBox()->IsWindowVisible()) << step.iNarrower << " pass " << i;
        }
        if (!step.bZoomHidden)
            SaveScreenshot(L"toolbar_hosted_controls_in_chevron.bmp");
    }

    // Widened again, both come back with their controls.
    m_pFrame->SetWindowPos(nullptr, 0, 0, rectFrame.Width(), rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    Relayout();
    EXPECT_FALSE(pZoom->m_bHidden || pEdit->m_bHidden);
    EXPECT_TRUE(pZoom->GetComboBox()->IsWindowVisible());
    EXPECT_TRUE(pEdit->GetEditBox()->IsWindowVisible());
    CKTToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
}

namespace
{
// A toolkit frame whose tooltip hook answers for the buttons and counts who asked it.
class CHitTestFrame : public CKTFrameWnd
{
public:
    std::vector<CKTToolbarButton*> m_asked;
    BOOL m_bAnswer = TRUE;

    BOOL OnMenuButtonToolHitTest(CKTToolbarButton* pButton, TOOLINFO* pTI) override
    {
        m_asked.push_back(pButton);
        if (!m_bAnswer)
            return FALSE;
        pTI->lpszText = _wcsdup(L"From the frame");
        return TRUE;
    }
};

using ToolbarButtonTipTest = BarsWindowTest<CHitTestFrame, CKTToolBar>;
} // namespace

TEST_F(ToolbarButtonTipTest, AButtonAsksTheTooltipOfTheFrameThatShowsIt)
{
    CKTToolBar* pBar = AddBar(CBRS_TOP);
    Relayout();
    CKTToolbarButton* pOpen = pBar->GetButton(0);
    ASSERT_NE(nullptr, pOpen);

    // Frames delete themselves when their windows go.
    auto* pOther = new CHitTestFrame;
    ASSERT_TRUE(pOther->Create(nullptr, L"Other", WS_OVERLAPPEDWINDOW, CRect(700, 40, 900, 200)));
    CHitTestFrame& other = *pOther;
    auto* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, CRect(700, 240, 900, 400)));
    CWnd child;
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), pPlain, 1));

    CWinThread* pThread = AfxGetThread();
    CWnd* pMainKeep = pThread->m_pMainWnd;
    CFrameWnd* pOverrideKeep = CKTPopupMenu::m_pToolkitMainFrame;
    struct Case
    {
        const char* name;
        const CWnd* pWnd;
        CFrameWnd* pOverride; // the frame popup menus name as theirs
        CWnd* pMain;
        CHitTestFrame* pAsked;
        BOOL bAnswer;
    };
    const Case cases[] = {
        {"the bar's frame", pBar, nullptr, &other, m_pFrame, TRUE},
        {"the frame that refuses", pBar, nullptr, nullptr, m_pFrame, FALSE},
        {"a popup menu's frame first", pBar, &other, nullptr, &other, TRUE},
        {"without a window, the main window", nullptr, nullptr, &other, &other, TRUE},
        {"a frame of another kind", &child, nullptr, m_pFrame, nullptr, FALSE},
    };
    for (const auto& c : cases)
    {
        m_pFrame->m_asked.clear();
        other.m_asked.clear();
        m_pFrame->m_bAnswer = c.bAnswer;
        other.m_bAnswer = c.bAnswer;
        CKTPopupMenu::m_pToolkitMainFrame = c.pOverride;
        pThread->m_pMainWnd = c.pMain;
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        const BOOL bFilled = pOpen->OnToolHitTest(c.pWnd, &ti);
        pThread->m_pMainWnd = pMainKeep;
        CKTPopupMenu::m_pToolkitMainFrame = pOverrideKeep;

        EXPECT_EQ(c.bAnswer, bFilled) << c.name;
        for (CHitTestFrame* pFrame : {m_pFrame, &other})
        {
            const std::vector<CKTToolbarButton*> expected =
                pFrame == c.pAsked ? std::vector<CKTToolbarButton*>{pOpen} : std::vector<CKTToolbarButton*>{};
            EXPECT_EQ(expected, pFrame->m_asked) << c.name << (pFrame == m_pFrame ? ": the bar's frame" : ": other");
        }
        if (bFilled)
        {
            EXPECT_STREQ(L"From the frame", ti.lpszText) << c.name;
        }
        free(ti.lpszText);
    }
    pOther->DestroyWindow();
    pPlain->DestroyWindow();
}

namespace
{
std::vector<BYTE> StoreButton(CKTToolbarButton& button)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void LoadButton(CKTToolbarButton& button, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    button.Serialize(ar);
}
} // namespace

TEST_F(ToolbarButtonKindsTest, StoredSizesOutOfAnyScreenGiveBoxesOfTheDefaultSize)
{
    CKTToolBar* pBar = AddBar(CBRS_TOP);
    Relayout();
    CRect rectPrint;
    pBar->GetItemRect(pBar->CommandToIndex(ID_TEST_PRINT), &rectPrint);
    const struct
    {
        const char* name;
        int iSize;
        int iExpected;
    } cases[] = {{"negative", -40, 150}, {"zero", 0, 150}, {"beyond any screen", 0x7FFFFFF0, 150}, {"wide", 900, 900}};
    for (const auto& c : cases)
    {
        CKTToolbarEditBoxButton edit(kFind, -1, ES_AUTOHSCROLL, 100);
        edit.OnSize(c.iSize);
        CKTToolbarComboBoxButton combo(ID_BUTTONS_ZOOM, -1, CBS_DROPDOWN, 100);
        combo.AddItem(L"100%", 100);
        combo.OnSize(c.iSize);
        std::vector<BYTE> bytesCombo = StoreButton(combo);
        // The drop-down height stands before the one item's value.
        memcpy(bytesCombo.data() + bytesCombo.size() - 8, &c.iSize, 4);

        CKTToolbarEditBoxButton loadedEdit;
        ASSERT_NO_THROW(LoadButton(loadedEdit, StoreButton(edit))) << c.name;
        CKTToolbarComboBoxButton loadedCombo;
        ASSERT_NO_THROW(LoadButton(loadedCombo, bytesCombo)) << c.name;
        EXPECT_EQ(c.iExpected, loadedEdit.GetWidth()) << c.name;
        EXPECT_EQ(c.iExpected, loadedCombo.GetWidth()) << c.name;
        EXPECT_EQ(c.iExpected, loadedCombo.GetDropDownHeight()) << c.name;

        const int iEdit = pBar->InsertButton(loadedEdit);
        const int iCombo = pBar->InsertButton(loadedCombo);
        ASSERT_TRUE(iEdit >= 0 && iCombo >= 0) << c.name;
        Relayout();
        CRect rectEdit, rectCombo, rectNow;
        pBar->GetItemRect(iEdit, &rectEdit);
        pBar->GetItemRect(iCombo, &rectCombo);
        pBar->GetItemRect(pBar->CommandToIndex(ID_TEST_PRINT), &rectNow);
        EXPECT_TRUE(rectPrint == rectNow) << c.name << ": the bar's own buttons stay";
        EXPECT_EQ(c.iExpected, rectEdit.Width()) << c.name;
        EXPECT_EQ(c.iExpected, rectCombo.Width()) << c.name;
        pBar->RemoveButton(iCombo);
        pBar->RemoveButton(iEdit);
    }
}

namespace
{
using CPaintCountBar = CMessageCountingBar<WM_PAINT>;
using ToolbarEditHotTest = BarsWindowTest<CButtonsTestFrame, CPaintCountBar>;
} // namespace

TEST_F(ToolbarEditHotTest, TheBoxIsHotUnderThePointerAndWhileItHasTheKeys)
{
    CPaintCountBar* pBar = AddBar(CBRS_TOP);
    const int iIndex = pBar->InsertButton(CKTToolbarEditBoxButton(kFind, -1, ES_AUTOHSCROLL, 120));
    ASSERT_GE(iIndex, 0);
    auto* pEdit = static_cast<CKTToolbarEditBoxButton*>(pBar->GetButton(iIndex));
    Relayout();
    ASSERT_TRUE(pEdit->GetEditBox()->IsWindowVisible());
    CRect rectBox;
    pEdit->GetEditBox()->GetWindowRect(&rectBox);
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    m_pFrame->ClientToScreen(&rectClient);
    const CPoint ptAway(rectClient.CenterPoint().x, rectClient.bottom - 20);
    const CPoint ptBox(rectBox.left + 20, rectBox.CenterPoint().y);

    // The change repaints the button in its bar at once, without waiting for the loop.
    const int nPaints = pBar->m_nCount;
    pEdit->SetHot(TRUE);
    EXPECT_EQ(nPaints + 1, pBar->m_nCount);
    pEdit->SetHot(FALSE);
    EXPECT_EQ(nPaints + 2, pBar->m_nCount);

    UserInput over;
    over.MoveTo(ptAway).Pause(50).Glide(ptAway, ptBox, 8);
    Play(over);
    EXPECT_TRUE(PumpUntil([&] { return pEdit->IsHot() == TRUE; }, kStateWaitMs)) << "the pointer over the box";

    UserInput away;
    away.Glide(ptBox, ptAway, 8);
    Play(away);
    EXPECT_TRUE(PumpUntil([&] { return pEdit->IsHot() == FALSE; }, kStateWaitMs)) << "the pointer left the box";

    UserInput click;
    click.Glide(ptAway, ptBox, 8).Pause(50).LeftDown().LeftUp().Pause(100).Glide(ptBox, ptAway, 8);
    Play(click);
    const HWND hBox = pEdit->GetEditBox()->GetSafeHwnd();
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == hBox; }, kStateWaitMs)) << "the click to give the box the keys";
    ASSERT_EQ(pEdit->GetEditBox()->GetSafeHwnd(), ::GetFocus());
    // The box hears that the pointer left once it no longer tracks it.
    EXPECT_TRUE(PumpUntil([&] { return !KTIsTrackingMouseLeave(hBox); }, kStateWaitMs)) << "the pointer's leave";
    EXPECT_TRUE(pEdit->IsHot()) << "the box keeps the keys after the pointer left";

    UserInput escape;
    escape.Press(VK_ESCAPE);
    Play(escape);
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() != hBox; }, kStateWaitMs)) << "Escape to give the keys back";
    EXPECT_NE(pEdit->GetEditBox()->GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(pEdit->IsHot()) << "the keys went back to the frame";
}

namespace
{
class ToolbarHostedDragTest : public ButtonsWindowTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
    void TearDown() override
    {
        CKTToolBar::SetCustomizeMode(FALSE);
        ButtonsWindowTest::TearDown();
    }

    // A press on the button's own margin (its control takes no input in customize mode), a
    // drag onto the first button of the other bar, the release there.
    void DragToFront(CKTToolBar* pFrom, UINT uiCmd, CKTToolBar* pTo)
    {
        CRect rectFrom, rectTo;
        pFrom->GetItemRect(pFrom->CommandToIndex(uiCmd), &rectFrom);
        pFrom->ClientToScreen(&rectFrom);
        pTo->GetItemRect(0, &rectTo);
        pTo->ClientToScreen(&rectTo);
        const CPoint ptFrom(rectFrom.left, rectFrom.CenterPoint().y);
        const CPoint ptTo(rectTo.left + 3, rectTo.CenterPoint().y);
        UserInput input;
        input.MoveTo(ptFrom).Pause(100).LeftDown().Glide(ptFrom, ptTo, 16).Pause(300);
        input.MoveTo(CPoint(ptTo.x + 1, ptTo.y)).MoveTo(ptTo).Pause(200).LeftUp();
        // The drag runs in the press's handling: Play returns once the drop is over.
        Play(input);
    }
};
} // namespace

TEST_F(ToolbarHostedDragTest, BoxesMovedToAnotherBarKeepWhatTheyShow)
{
    CKTToolBar* pFirst = AddBar(CBRS_TOP, IDR_TEST_TOOLBAR, AFX_IDW_TOOLBAR);
    CKTToolBar* pSecond = AddBar(CBRS_TOP, IDR_TEST_TOOLBAR2, AFX_IDW_TOOLBAR + 1);
    ASSERT_GE(pFirst->InsertButton(CKTToolbarEditBoxButton(kFind, -1, ES_AUTOHSCROLL, 100)), 0);
    CKTToolbarComboBoxButton zoom(ID_BUTTONS_ZOOM, -1, CBS_DROPDOWN, 100);
    zoom.AddItem(L"50%", 50);
    zoom.AddItem(L"100%", 100);
    zoom.AddItem(L"200%", 200);
    ASSERT_GE(pFirst->InsertButton(zoom), 0);
    Relayout();
    auto* pEdit = static_cast<CKTToolbarEditBoxButton*>(pFirst->GetButton(pFirst->CommandToIndex(kFind)));
    auto* pZoom = static_cast<CKTToolbarComboBoxButton*>(pFirst->GetButton(pFirst->CommandToIndex(ID_BUTTONS_ZOOM)));

    // Typed into the box, chosen by the program in the combo.
    CRect rectBox;
    pEdit->GetEditBox()->GetWindowRect(&rectBox);
    UserInput typing;
    typing.MoveTo(CPoint(rectBox.left + 10, rectBox.CenterPoint().y)).Pause(50).LeftDown().LeftUp();
    // Keys go where the focus is when they are sent.
    const DWORD dwThread = ::GetCurrentThreadId();
    const HWND hBox = pEdit->GetEditBox()->GetSafeHwnd();
    typing.Call(AwaitStep([=] { return ThreadInput(dwThread).hwndFocus == hBox; }, "the click to focus the box"));
    typing.Type(L"sum");
    Play(typing);
    EXPECT_TRUE(PumpUntil(
        [&] {
            CString strTyped;
            pEdit->GetEditBox()->GetWindowText(strTyped);
            return strTyped == L"sum";
        },
        kStateWaitMs))
        << "the typed text in the box";
    ASSERT_TRUE(pZoom->SelectItem(2));

    ASSERT_TRUE(CKTToolBar::SetCustomizeMode(TRUE));
    Relayout();
    DragToFront(pFirst, kFind, pSecond);
    DragToFront(pFirst, ID_BUTTONS_ZOOM, pSecond);
    SaveScreenshot(L"toolbar_boxes_dragged_customize.bmp");
    ASSERT_TRUE(CKTToolBar::SetCustomizeMode(FALSE));
    Relayout();

    EXPECT_LT(pFirst->CommandToIndex(kFind), 0) << "moved, not copied";
    EXPECT_LT(pFirst->CommandToIndex(ID_BUTTONS_ZOOM), 0) << "moved, not copied";
    const int iEdit = pSecond->CommandToIndex(kFind);
    const int iZoom = pSecond->CommandToIndex(ID_BUTTONS_ZOOM);
    ASSERT_TRUE(iEdit >= 0 && iZoom >= 0);
    auto* pMovedEdit = dynamic_cast<CKTToolbarEditBoxButton*>(pSecond->GetButton(iEdit));
    auto* pMovedZoom = dynamic_cast<CKTToolbarComboBoxButton*>(pSecond->GetButton(iZoom));
    ASSERT_TRUE(pMovedEdit != nullptr && pMovedZoom != nullptr);
    ASSERT_TRUE(pMovedEdit->GetEditBox() != nullptr && pMovedEdit->GetEditBox()->IsWindowVisible());
    CString strShown;
    pMovedEdit->GetEditBox()->GetWindowText(strShown);
    EXPECT_EQ(L"sum", std::wstring(strShown));
    ASSERT_TRUE(pMovedZoom->GetComboBox() != nullptr && pMovedZoom->GetComboBox()->IsWindowVisible());
    EXPECT_EQ(3, pMovedZoom->GetComboBox()->GetCount());
    EXPECT_EQ(2, pMovedZoom->GetComboBox()->GetCurSel());
    EXPECT_EQ(L"200%", std::wstring(pMovedZoom->GetText()));
    EXPECT_EQ(200u, pMovedZoom->GetItemData(2));
    SaveScreenshot(L"toolbar_boxes_dragged.bmp");
}
