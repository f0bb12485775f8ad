// "Reset to Default" of the customize-mode button menu, chosen with a right click and the menu's
// mnemonic as a user does: a button takes the image its command has on the toolbars again (or
// none and its text), the command manager forgets the command's own image, and a user tool's
// button keeps its image, the one the user gave it or else the tool's icon.
#include "tests/framework/input/UserInput.h"
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/support/StateWait.h"
#include "tests/uitoolkit/bars/ToolbarTestIds.h"
#include "uitoolkit/bars/KTToolBar.h"
#include "uitoolkit/customize/KTCommandManager.h"
#include "uitoolkit/customize/KTUserTool.h"
#include "uitoolkit/customize/KTUserToolsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const UINT kToolsEntry = 33299;
const UINT kFirstTool = 33300;
const UINT kLastTool = 33309;

class ToolbarResetButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CKTToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Reset", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 560, 320)));
        m_hFrame = m_pFrame->GetSafeHwnd();
        ASSERT_TRUE(m_bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(m_bar.LoadToolBar(IDR_TEST_TOOLBAR));
        m_pManager = std::make_unique<CKTUserToolsManager>(kToolsEntry, kFirstTool, kLastTool);
        m_pFrame->RecalcLayout();
        ::SetForegroundWindow(m_hFrame);
        PumpAndIdle();
    }
    void TearDown() override
    {
        CKTToolBar::SetCustomizeMode(FALSE);
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        PumpAndIdle();
        m_pManager.reset();
        CKTCommandManager::GetInstance()->ClearAllCmdImages();
    }

    // Right click on the button and R, "&Reset to Default".
    void ResetWithTheMenu(int iButton)
    {
        CRect rect;
        m_bar.GetItemRect(iButton, &rect);
        m_bar.ClientToScreen(&rect);
        UserInput input;
        const DWORD dwThread = ::GetCurrentThreadId();
        HWND hMenuWnd = nullptr;
        input.MoveTo(rect.CenterPoint()).Pause(100).RightDown().RightUp();
        input.Call(AwaitStep([&] { return (hMenuWnd = VisibleThreadWindow(dwThread, L"#32768")) != nullptr; },
                             "the button's context menu"));
        input.Press('R');
        input.Call(AwaitStep([&] { return !::IsWindowVisible(hMenuWnd); }, "the context menu closed"));
        input.Start();
        EXPECT_TRUE(PumpUntil([&] { return input.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
        input.Wait();
        PumpAndIdle();
    }

    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CKTToolBar m_bar;
    std::unique_ptr<CKTUserToolsManager> m_pManager;
};

// What a button shows before and after the reset. A user image is number 3 of the user images.
struct ResetCase
{
    const char* m_name;
    bool m_bTool;      // the button runs a user tool instead of a command of the bar
    bool m_bUserImage; // the user gave it an image of its own
    BOOL m_bImageBefore;
    BOOL m_bTextBefore;
    // afterwards
    BOOL m_bUserButton;
    int m_iImage; // the image index it shows (-2: the one its command has on the toolbars)
    BOOL m_bImage;
    BOOL m_bText;
};

TEST_F(ToolbarResetButtonTest, ResetToDefaultTakesTheCommandsImageAndAToolKeepsItsOwn)
{
    int iSaveImage = -1;
    ASSERT_TRUE(CKTToolBar::GetDefaultImage(ID_TEST_SAVE, iSaveImage));
    ASSERT_GE(iSaveImage, 0);
    CKTUserTool* pTool = m_pManager->CreateNewTool();
    ASSERT_NE(nullptr, pTool);
    pTool->m_strLabel = L"Notes";
    pTool->SetCommand(L"C:\\windows\\notepad.exe");

    const ResetCase cases[] = {
        {"a command with a user image", false, true, TRUE, FALSE, FALSE, -2, TRUE, FALSE},
        {"a command shown as text", false, false, FALSE, TRUE, FALSE, -2, TRUE, FALSE},
        {"a tool with a user image", true, true, TRUE, FALSE, TRUE, 3, TRUE, FALSE},
        {"a tool shown as text", true, false, FALSE, TRUE, FALSE, -1, TRUE, FALSE},
    };
    ASSERT_TRUE(CKTToolBar::SetCustomizeMode(TRUE));
    for (const ResetCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const UINT uiCmd = c.m_bTool ? pTool->m_uiCmdId : static_cast<UINT>(ID_TEST_SAVE);
        CKTToolbarButton* pButton = m_bar.GetButton(1);
        ASSERT_NE(nullptr, pButton);
        pButton->m_nID = uiCmd;
        pButton->m_strText = L"Mine";
        pButton->m_bUserButton = c.m_bUserImage;
        pButton->m_iUserImage = c.m_bUserImage ? 3 : -1;
        pButton->m_iImage = c.m_bTool ? -1 : iSaveImage;
        pButton->m_bImage = c.m_bImageBefore;
        pButton->m_bText = c.m_bTextBefore;
        if (c.m_bUserImage)
            CKTCommandManager::GetInstance()->SetCmdImage(uiCmd, 3, TRUE);
        m_bar.AdjustLayout();
        PumpAndIdle();

        ResetWithTheMenu(1);
        pButton = m_bar.GetButton(1);
        ASSERT_NE(nullptr, pButton);
        EXPECT_EQ(uiCmd, pButton->m_nID);
        EXPECT_EQ(c.m_bUserButton, pButton->m_bUserButton);
        EXPECT_EQ(c.m_iImage == -2 ? iSaveImage : c.m_iImage, pButton->GetImage());
        EXPECT_EQ(c.m_bImage, pButton->m_bImage);
        EXPECT_EQ(c.m_bText, pButton->m_bText);
        EXPECT_EQ(-1, CKTCommandManager::GetInstance()->GetCmdImage(uiCmd, TRUE)) << "its own image forgotten";
    }
}

} // namespace
