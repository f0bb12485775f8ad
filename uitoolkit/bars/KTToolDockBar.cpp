#include "uitoolkit/bars/KTToolDockBar.h"

#include "uitoolkit/bars/KTSizingControlBar.h"
#include "uitoolkit/bars/KTToolBar.h"
#include "uitoolkit/looks/KTVisualManager.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CKTToolDockBar, CDockBar)

namespace
{

BOOL IsOfClassNamed(const CObject* pObject, const char* lpszName)
{
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass)
    {
        if (std::strcmp(pClass->m_lpszClassName, lpszName) == 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CKTToolDockBar::IsFullLengthBar(const CControlBar* pBar) const
{
    return IsOfClassNamed(pBar, "CKTMenuBar");
}

CSize CKTToolDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!m_bLayoutQuery)
    {
        // Rows of their own for the full-length bars, so that the rows lay out around them.
        for (int i = 1; i < m_arrBars.GetSize(); ++i)
        {
            CControlBar* pBar = GetDockedControlBar(i);
            if (pBar == nullptr || !pBar->IsVisible() || !IsFullLengthBar(pBar))
                continue;
            if (m_arrBars[i - 1] != nullptr)
            {
                m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
                ++i;
            }
            if (i + 1 < m_arrBars.GetSize() && m_arrBars[i + 1] != nullptr)
                m_arrBars.InsertAt(i + 1, static_cast<void*>(nullptr));
        }
    }
    // A query only pretends (the rows stay as they are): the layout that moves a bar asks for
    // another, whose measures see the new row.
    if (!m_bLayoutQuery && !m_bFloating && MoveBarsOutOfCrowdedSizingRows(bHorz))
    {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != nullptr)
            pFrame->DelayRecalcLayout();
    }
    const CSize size = CDockBar::CalcFixedLayout(bStretch, bHorz);
    if (m_bLayoutQuery)
        return size;

    CRect rectRoom = m_rectLayout;
    if (rectRoom.IsRectEmpty())
    {
        CFrameWnd* pFrame = GetParentFrame();
        rectRoom.SetRectEmpty();
        if (pFrame != nullptr)
            pFrame->GetClientRect(&rectRoom);
    }
    const int nLength = bHorz ? rectRoom.Width() : rectRoom.Height();
    for (int i = 1; i < m_arrBars.GetSize(); ++i)
    {
        CControlBar* pBar = GetDockedControlBar(i);
        if (pBar == nullptr || !pBar->IsVisible() || !IsFullLengthBar(pBar))
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        ScreenToClient(&rect);
        CRect rectFull = rect;
        if (bHorz)
        {
            rectFull.left = 0;
            rectFull.right = nLength;
        }
        else
        {
            rectFull.top = 0;
            rectFull.bottom = nLength;
        }
        if (rectFull != rect)
            pBar->SetWindowPos(nullptr, rectFull.left, rectFull.top, rectFull.Width(), rectFull.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return size;
}

BOOL CKTToolDockBar::MoveBarsOutOfCrowdedSizingRows(BOOL bHorz)
{
    // A row fit that cannot give the sizing bars their least lengths leaves them as long as they
    // were: a toolbar after them in the row then lies past the end of the dock bar, docked and
    // shown but out of sight, and stays there however often it is hidden and shown again. In a
    // row of their own, after the sizing bars' row, the other bars are seen from their start.
    BOOL bMoved = FALSE;
    int nStart = 1;
    while (nStart < m_arrBars.GetSize())
    {
        int nEnd = nStart;
        while (nEnd < m_arrBars.GetSize() && m_arrBars[nEnd] != nullptr)
            ++nEnd;
        BOOL bSizing = FALSE;
        int nMinimum = 0;
        int nOthers = 0;
        std::vector<CControlBar*> others;
        for (int i = nStart; i < nEnd; ++i)
        {
            CControlBar* pBar = GetDockedControlBar(i);
            if (pBar == nullptr || !pBar->IsVisible())
                continue;
            if (CKTSizingControlBar::FindBar(pBar) >= 0)
            {
                const CSize sizeMin = static_cast<CKTSizingControlBar*>(pBar)->GetMinSize();
                nMinimum += bHorz ? sizeMin.cx : sizeMin.cy;
                bSizing = TRUE;
                continue;
            }
            nOthers += CKTSizingControlBar::GetDockedLength(pBar, bHorz);
            others.push_back(pBar);
        }
        if (bSizing && !others.empty() && CKTSizingControlBar::IsRowTooShort(this, bHorz, nMinimum, nOthers))
        {
            for (CControlBar* pBar : others)
            {
                for (int i = nStart; i < nEnd; ++i)
                {
                    if (m_arrBars[i] == pBar)
                    {
                        m_arrBars.RemoveAt(i);
                        --nEnd;
                        break;
                    }
                }
            }
            if (nEnd >= m_arrBars.GetSize())
                m_arrBars.Add(nullptr);
            int nAt = nEnd + 1;
            for (CControlBar* pBar : others)
            {
                // From the new row's start, one after the other, as the layout places them.
                CRect rect;
                pBar->GetWindowRect(&rect);
                ScreenToClient(&rect);
                pBar->SetWindowPos(nullptr, bHorz ? 0 : rect.left, bHorz ? rect.top : 0, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                m_arrBars.InsertAt(nAt++, pBar);
            }
            m_arrBars.InsertAt(nAt, static_cast<void*>(nullptr));
            // The new row holds no sizing bar: past it.
            nEnd = nAt;
            bMoved = TRUE;
        }
        nStart = nEnd + 1;
    }
    return bMoved;
}

int CKTToolDockBar::BarOverlap(const CControlBar* pBar) const
{
    if (pBar != nullptr && (pBar->IsKindOf(RUNTIME_CLASS(CKTToolBar)) ||
                            pBar->IsKindOf(RUNTIME_CLASS(CKTSizingControlBar)) || IsOfClassNamed(pBar, "CKTDialogBar")))
        return 0;
    return CDockBar::BarOverlap(pBar);
}

void CKTToolDockBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    CKTVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rect, rect);
}
