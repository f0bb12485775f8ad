// A saved dock state in which two floating frames' records name the same bar (only a damaged state
// has them), loaded as the program loads it: the toolkit's frame support asks the workspace, which
// makes the user toolbars, then applies the dock state. Freed memory is poisoned meanwhile, so that
// a floating frame read after it was emptied and destroyed faults instead of passing by luck.
#include "WorkspaceFixture.h"

#include "framework/AfxDockBar.h"
#include "tests/support/framework/DockRowsPicture.h"
#include "tests/support/framework/FreedMemoryPoison.h"
#include "uitoolkit/bars/KTFrameImpl.h"
#include "uitoolkit/looks/KTRegistry.h"

#include <sstream>

namespace
{

const UINT kFirstUserToolbar = 0xE828;
const UINT kLastUserToolbar = 0xE831;

CString RecordKey(int nIndex)
{
    CString strKey;
    if (nIndex < 0)
        strKey.Format(L"%s\\ControlBars-Summary", WorkspaceTest::kSection);
    else
        strKey.Format(L"%s\\ControlBars-Bar%d", WorkspaceTest::kSection, nIndex);
    return GetRegistryPath(strKey);
}

// The saved floating frame's record that holds the bar is written once more, as the last record.
void SaveFloatingRecordTwice(UINT nBarID)
{
    DWORD dwRecords = 0;
    ASSERT_TRUE(ReadRegInt(RecordKey(-1), L"Bars", &dwRecords));
    int nFound = -1;
    for (int n = 0; n < static_cast<int>(dwRecords) && nFound < 0; ++n)
    {
        DWORD dwID = 0;
        DWORD dwFloating = 0;
        DWORD dwFirst = 0;
        if (ReadRegInt(RecordKey(n), L"BarID", &dwID) && dwID == AFX_IDW_DOCKBAR_FLOAT &&
            ReadRegInt(RecordKey(n), L"Floating", &dwFloating) && dwFloating == 1 &&
            ReadRegInt(RecordKey(n), L"Bar#0", &dwFirst) && dwFirst == nBarID)
            nFound = n;
    }
    ASSERT_GE(nFound, 0) << "no floating frame's record holds bar " << nBarID;
    HKEY hFrom = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, RecordKey(nFound), 0, KEY_READ, &hFrom), ERROR_SUCCESS);
    int nValues = 0;
    for (DWORD i = 0;; ++i)
    {
        wchar_t szName[64] = {};
        DWORD cchName = 64;
        DWORD dwType = 0;
        DWORD dwValue = 0;
        DWORD cbValue = sizeof(dwValue);
        if (::RegEnumValueW(hFrom, i, szName, &cchName, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue),
                            &cbValue) != ERROR_SUCCESS)
            break;
        EXPECT_EQ(dwType, static_cast<DWORD>(REG_DWORD)) << szName;
        WriteRegInt(RecordKey(static_cast<int>(dwRecords)), szName, dwValue);
        ++nValues;
    }
    ::RegCloseKey(hFrom);
    EXPECT_GT(nValues, 8);
    WriteRegInt(RecordKey(-1), L"Bars", dwRecords + 1);
}

class DamagedDockStateTest : public WorkspaceTest
{
public:
    void TearDown() override
    {
        m_pSupport.reset();
        WorkspaceTest::TearDown();
    }

    // The program starts: sizing bar A on the left, T1 on top (the frame's own toolbar, as the
    // program's Standard toolbar), the frame's support with user toolbars.
    void Start()
    {
        m_pSupport.reset();
        Restart("A");
        m_pSupport = std::make_unique<CKTFrameSupport>(m_pFrame);
        m_pSupport->EnableUserToolbars(nullptr, kFirstUserToolbar, kLastUserToolbar);
    }

    // The user toolbar the start made from the saved state.
    CControlBar* UserToolbar() const { return m_pFrame->GetControlBar(kFirstUserToolbar); }

    // Where every bar is, how many places hold it, and the floating frames.
    std::string Places() const
    {
        std::ostringstream out;
        out << Describe();
        for (UINT nID : {0xE811u, 0xE901u, kFirstUserToolbar})
        {
            CControlBar* pBar = m_pFrame->GetControlBar(nID);
            out << std::hex << nID << std::dec << ": ";
            if (pBar == nullptr)
                out << "none\n";
            else
                out << DockPlacesOf(m_pFrame, pBar) << " place(s)" << (pBar->IsWindowVisible() ? " shown" : "") << "\n";
        }
        for (CControlBar* pBar : m_pFrame->m_listControlBars)
        {
            if (pBar->m_hWnd == nullptr || !pBar->IsDockBar() || !static_cast<CDockBar*>(pBar)->m_bFloating)
                continue;
            auto* pDockBar = static_cast<CDockBar*>(pBar);
            CRect rect;
            pDockBar->GetParent()->GetWindowRect(&rect);
            out << "floating frame (" << rect.left << "," << rect.top << ") with " << pDockBar->GetDockedCount()
                << " bar(s)" << (pDockBar->GetParent()->IsWindowVisible() ? " shown" : " hidden") << "\n";
        }
        return out.str();
    }

    // The state saved by the program's own close: T1 and a user toolbar floating apart.
    void SaveTwoFloatingToolbars()
    {
        Start();
        CKTToolBar* pMine = m_pSupport->CreateUserToolbar(L"Mine");
        ASSERT_NE(pMine, nullptr);
        pMine->InsertButton(CKTToolbarButton(0x8100, -1, L"Go"));
        ASSERT_TRUE(pMine->IsFloating());
        m_pFrame->FloatControlBar(ToolBar(1), CPoint(80, 640));
        Layout();
        ASSERT_TRUE(ToolBar(1)->IsFloating());
        ASSERT_TRUE(m_pWorkspace->SaveState(nullptr, m_pSupport.get()));
    }

    // The frame and every floating frame of its bars, in one picture.
    void PictureWithFloatingFrames(const wchar_t* pszName)
    {
        Picture(pszName);
        CRect rect;
        m_pFrame->GetWindowRect(&rect);
        for (CControlBar* pBar : m_pFrame->m_listControlBars)
        {
            if (pBar->m_hWnd == nullptr || !pBar->IsDockBar() || !static_cast<CDockBar*>(pBar)->m_bFloating)
                continue;
            CRect rectFloating;
            pBar->GetParent()->GetWindowRect(&rectFloating);
            rect.UnionRect(&rect, &rectFloating);
        }
        SaveScreenArea((std::wstring(L"screenshots\\") + pszName).c_str(), rect);
    }

    std::unique_ptr<CKTFrameSupport> m_pSupport;
};

TEST_F(DamagedDockStateTest, AFloatingRecordSavedTwiceLoadsAsTheStateSavedOnceWithTheBarInOneFrame)
{
    struct Case
    {
        const char* name;
        UINT nBarID;
        const wchar_t* picture;
    };
    const Case cases[] = {
        {"the frame's own toolbar", 0xE901, L"dock-state-own-toolbar-saved-twice.bmp"},
        {"a user toolbar", kFirstUserToolbar, L"dock-state-user-toolbar-saved-twice.bmp"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SaveTwoFloatingToolbars();
        if (HasFatalFailure())
            return;
        Start();
        m_pSupport->OnLoadFrame();
        Layout();
        const std::string savedOnce = Places();
        ASSERT_NE(savedOnce.find("T1: floating"), std::string::npos) << savedOnce;
        ASSERT_NE(UserToolbar(), nullptr);
        ASSERT_TRUE(UserToolbar()->IsFloating());

        SaveFloatingRecordTwice(c.nBarID);
        if (HasFatalFailure())
            return;
        Start();
        {
            FreedMemoryPoison poison;
            m_pSupport->OnLoadFrame();
            Layout();
        }
        EXPECT_EQ(Places(), savedOnce);
        PictureWithFloatingFrames(c.picture);
        // Each floating toolbar is on the screen where its frame is, above the main window.
        for (CControlBar* pBar : {static_cast<CControlBar*>(ToolBar(1)), UserToolbar()})
        {
            ASSERT_NE(pBar, nullptr);
            EXPECT_EQ(DockPlacesOf(m_pFrame, pBar), 1);
            CRect rect;
            pBar->GetWindowRect(&rect);
            const HWND hWndSeen = ::WindowFromPoint(rect.CenterPoint());
            EXPECT_TRUE(hWndSeen == pBar->m_hWnd || ::IsChild(pBar->m_hWnd, hWndSeen)) << pBar->GetDlgCtrlID();
        }
    }
}

} // namespace
