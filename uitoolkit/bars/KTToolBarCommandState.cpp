// The toolbar's command states: each button enabled, checked and named by the command handlers of
// the frame, on every idle moment and once more around a press.
#include "uitoolkit/bars/KTToolBar.h"

#include "uitoolkit/bars/KTToolbarMenuButton.h"

namespace
{
// Maps a command handler's answers onto a toolbar button's style.
class CKTToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        CKTToolBar* pBar = static_cast<CKTToolBar*>(m_pOther);
        UINT nNew = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            nNew |= TBBS_DISABLED;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), nNew);
    }
    void SetCheck(int nCheck) override
    {
        if (nCheck > 2)
            nCheck = 1;
        CKTToolBar* pBar = static_cast<CKTToolBar*>(m_pOther);
        UINT nNew = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNew |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNew |= TBBS_INDETERMINATE;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), nNew | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL bOn) override
    {
        SetCheck(bOn ? 1 : 0);
        CKTToolbarButton* pButton = static_cast<CKTToolBar*>(m_pOther)->GetButton(static_cast<int>(m_nIndex));
        if (pButton != nullptr)
            pButton->SetRadio();
    }
    void SetText(LPCTSTR lpszText) override
    {
        CKTToolBar* pBar = static_cast<CKTToolBar*>(m_pOther);
        CKTToolbarButton* pButton = pBar->GetButton(static_cast<int>(m_nIndex));
        if (pButton == nullptr || lpszText == nullptr || pBar->m_bBlockTextChanges)
            return;
        CString strText(lpszText);
        const int iTab = strText.Find(L'\t');
        if (iTab >= 0)
            strText = strText.Left(iTab);
        if (strText.Compare(pButton->m_strText) != 0)
        {
            pButton->m_strText = strText;
            pBar->AdjustLayout();
        }
    }
};

BOOL IsSystemOrReservedCommand(UINT uiCmd)
{
    return uiCmd == 0 || (uiCmd >= 0xF000 && uiCmd <= 0xF1EF) || uiCmd >= 0xFF00;
}

// A button of a bar that is no menu which only opens its items, with no command of its own to
// ask (a submenu dragged onto the bar); null for every other button. Menu titles and the
// submenus inside menus keep the state their menu gives them.
const CKTToolbarMenuButton* ItemsOnlyButton(const CKTToolBar& bar, const CKTToolbarButton* pButton)
{
    if (bar.m_bMenuMode || pButton == nullptr || !pButton->IsKindOf(RUNTIME_CLASS(CKTToolbarMenuButton)))
        return nullptr;
    const auto* pMenu = static_cast<const CKTToolbarMenuButton*>(pButton);
    return pMenu->IsRealCommand() || pMenu->GetCommands().IsEmpty() ? nullptr : pMenu;
}

// Whether the target enables one of the items as their menu would show them; a submenu counts
// when one of its own items is enabled. Asked without touching any window.
BOOL HasEnabledItem(const CObList& items, CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;)
    {
        const auto* pItem = static_cast<const CKTToolbarButton*>(items.GetNext(pos));
        if (pItem->IsSeparator() || pItem->m_nID == 0)
            continue;
        if (pItem->m_nID == (UINT)-1)
        {
            if (pItem->IsKindOf(RUNTIME_CLASS(CKTToolbarMenuButton)) &&
                HasEnabledItem(static_cast<const CKTToolbarMenuButton*>(pItem)->GetCommands(), pTarget,
                               bDisableIfNoHndler))
                return TRUE;
            continue;
        }
        // A menu never disables these.
        if (IsSystemOrReservedCommand(pItem->m_nID))
            return TRUE;
        CTestCmdUI state;
        state.m_nID = pItem->m_nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler && CKTToolbarButton::FindUserTool(pItem->m_nID) == nullptr);
        if (state.m_bEnabled)
            return TRUE;
    }
    return FALSE;
}
} // namespace

void CKTToolBar::UpdateButtonFromHandler(int iIndex)
{
    CKTToolbarButton* pButton = GetButton(iIndex);
    CWnd* pTarget = GetCommandTarget();
    if (pButton == nullptr || pTarget == nullptr || pButton->IsSeparator())
        return;
    const CKTToolbarMenuButton* pItemsOnly = ItemsOnlyButton(*this, pButton);
    if (pItemsOnly == nullptr && IsSystemOrReservedCommand(pButton->m_nID))
        return;
    CFrameWnd* pFrame = pTarget->IsFrameWnd() ? static_cast<CFrameWnd*>(pTarget) : pTarget->GetParentFrame();
    if (pFrame == nullptr)
        return;
    CKTToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = static_cast<UINT>(iIndex);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_nID = pButton->m_nID;
    if (pItemsOnly != nullptr)
        state.Enable(HasEnabledItem(pItemsOnly->GetCommands(), pFrame, m_bDisableControlsIfNoHandler));
    else
        state.DoUpdate(pFrame,
                       m_bDisableControlsIfNoHandler && CKTToolbarButton::FindUserTool(pButton->m_nID) == nullptr);
}

void CKTToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CKTToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); i++)
    {
        CKTToolbarButton* pButton = GetButton(i);
        if (pButton == nullptr || pButton->IsSeparator())
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = pButton->m_nID;
        // Enabled while one of its items is, so that it never opens onto greyed items alone.
        if (const CKTToolbarMenuButton* pItemsOnly = ItemsOnlyButton(*this, pButton))
        {
            state.Enable(HasEnabledItem(pItemsOnly->GetCommands(), pTarget, bDisableIfNoHndler));
            continue;
        }
        if (IsSystemOrReservedCommand(pButton->m_nID))
            continue;
        // A user tool runs without a command handler.
        const BOOL bDisable = bDisableIfNoHndler && CKTToolbarButton::FindUserTool(pButton->m_nID) == nullptr &&
                              (pButton->GetHwnd() == nullptr || m_bDisableControlsIfNoHandler);
        state.DoUpdate(pTarget, bDisable);
    }
}
