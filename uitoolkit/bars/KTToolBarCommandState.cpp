// The toolbar's command states: each button enabled, checked and named by the command handlers of
// the frame, on every idle moment and once more around a press.
#include "uitoolkit/bars/KTToolBar.h"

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
} // namespace

void CKTToolBar::UpdateButtonFromHandler(int iIndex)
{
    CKTToolbarButton* pButton = GetButton(iIndex);
    CWnd* pTarget = GetCommandTarget();
    if (pButton == nullptr || pTarget == nullptr || IsSystemOrReservedCommand(pButton->m_nID) || pButton->IsSeparator())
        return;
    CKTToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = static_cast<UINT>(iIndex);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_nID = pButton->m_nID;
    CFrameWnd* pFrame = pTarget->IsFrameWnd() ? static_cast<CFrameWnd*>(pTarget) : pTarget->GetParentFrame();
    if (pFrame != nullptr)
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
        if (pButton == nullptr || pButton->IsSeparator() || IsSystemOrReservedCommand(pButton->m_nID))
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = pButton->m_nID;
        // A user tool runs without a command handler.
        const BOOL bDisable = bDisableIfNoHndler && CKTToolbarButton::FindUserTool(pButton->m_nID) == nullptr &&
                              (pButton->GetHwnd() == nullptr || m_bDisableControlsIfNoHandler);
        state.DoUpdate(pTarget, bDisable);
    }
}
