// How a popup menu appears under each animation: where a context menu opens, the slide growing
// row by row and the unfold ending with the width, on the timer's ticks and on ticks the test
// gives at the times it chooses, and the fade in steps of ten percent.
#include "tests/framework/windows/WindowsTestSupport.h"
#include "tests/uitoolkit/menus/PopupMenuWindowFixture.h"

#include <gtest/gtest.h>

#include <vector>

TEST_F(PopupMenuWindowTest, ContextMenuAtDefaultPlaceAndAnimations)
{
    const int types[] = {CKTPopupMenu::ANIMATION_NONE, CKTPopupMenu::ANIMATION_UNFOLD, CKTPopupMenu::ANIMATION_SLIDE,
                         CKTPopupMenu::ANIMATION_FADE};
    for (int type : types)
    {
        CKTPopupMenu::SetAnimationType(type);
        CKTPopupMenu* pPopup = new CKTPopupMenu;
        ASSERT_TRUE(pPopup->Create(m_pFrame, -1, -1, MakeFileMenu(), FALSE, TRUE)) << type;
        CRect rectClient;
        m_pFrame->GetClientRect(&rectClient);
        m_pFrame->ClientToScreen(&rectClient);
        CRect rect;
        pPopup->GetWindowRect(&rect);
        EXPECT_EQ(rectClient.left + 5, rect.left) << "5 pixels right of the parent's client origin";
        EXPECT_EQ(rectClient.top + 5, rect.top);
        EXPECT_TRUE(PumpUntil([&] { return pPopup->GetMenuBar()->IsWindowVisible() != FALSE; }, kStateWaitMs))
            << "the animation ends with the items shown: " << type;
        pPopup->SendMessage(WM_CLOSE);
        PumpAndIdle();
    }
}

namespace
{
// A popup whose animation ticks come from the test, at the times it gives; or from its timer,
// each tick then kept with the time and height before and after it.
class CTickedPopup : public CKTPopupMenu
{
public:
    struct Tick
    {
        DWORD dwFrom, dwTo;
        int cyFrom, cyTo;
    };
    void StopAnimationTimer() { KillTimer(kAnimationTimerId); }
    void TickAt(DWORD dwNow) { OnAnimationTick(dwNow); }
    DWORD LastTick() const { return m_dwLastAnimationTick; }
    int FadePercent() const { return m_iFadePercent; }
    const std::vector<Tick>& TimerTicks() const { return m_ticks; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const bool bTick = message == WM_TIMER && wParam == kAnimationTimerId && !IsAnimationDone();
        const Tick before{m_dwLastAnimationTick, 0, GetAnimatedSize().cy, 0};
        const LRESULT result = CKTPopupMenu::WindowProc(message, wParam, lParam);
        if (bTick)
            m_ticks.push_back({before.dwFrom, m_dwLastAnimationTick, before.cyFrom, GetAnimatedSize().cy});
        return result;
    }

private:
    static constexpr UINT_PTR kAnimationTimerId = 1;
    std::vector<Tick> m_ticks;
};
} // namespace

TEST_F(PopupMenuWindowTest, SlideAnimationGrowsRowByRowOnItsTicksUntilTheItemsShow)
{
    CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_SLIDE);
    auto* pPopup = new CTickedPopup;
    ASSERT_TRUE(pPopup->Create(m_pFrame, -1, -1, MakeLongMenu(20), FALSE, TRUE));
    const HWND hPopup = pPopup->GetSafeHwnd();
    const int nRow = pPopup->GetMenuBar()->GetRowHeight();
    const int nShadow = pPopup->GetShadowSize();
    const CSize sizeFinal = pPopup->GetFinalSize();
    ASSERT_FALSE(pPopup->IsAnimationDone());
    EXPECT_FALSE(pPopup->GetMenuBar()->IsWindowVisible()) << "the items wait for the animation";
    EXPECT_EQ(nRow, pPopup->GetAnimatedSize().cy) << "it starts one row high";
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hPopup) || pPopup->IsAnimationDone() != FALSE; }, kStateWaitMs))
        << "the animation's end";
    ASSERT_TRUE(::IsWindow(hPopup));
    ASSERT_TRUE(pPopup->IsAnimationDone());
    EXPECT_TRUE(pPopup->GetMenuBar()->IsWindowVisible());
    // The timer's ticks come whenever the machine gives them: each adds a whole row for every step
    // of time since the last tick that added one, and the one that reaches the end shows it all.
    const std::vector<CTickedPopup::Tick>& ticks = pPopup->TimerTicks();
    ASSERT_FALSE(ticks.empty());
    for (size_t i = 0; i < ticks.size(); i++)
    {
        const CTickedPopup::Tick& t = ticks[i];
        const int nSteps = CKTPopupMenu::AnimationSteps(t.dwTo - t.dwFrom);
        const int cyGrown = t.cyFrom + nSteps * nRow;
        if (i + 1 < ticks.size())
        {
            EXPECT_EQ(cyGrown, t.cyTo) << "tick " << i << ", " << t.dwTo - t.dwFrom << " ms on";
            EXPECT_LT(t.cyTo - nShadow, sizeFinal.cy) << "tick " << i;
        }
        else
        {
            EXPECT_GE(cyGrown - nShadow, sizeFinal.cy) << "the last tick reached the end";
            EXPECT_EQ(sizeFinal.cy + nShadow, t.cyTo) << "it ends at its full size";
        }
    }
    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
}

TEST_F(PopupMenuWindowTest, ALateTickAddsSeveralRowsAndTheLastTickEndsAtTheFullSize)
{
    CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_SLIDE);
    auto* pPopup = new CTickedPopup;
    ASSERT_TRUE(pPopup->Create(m_pFrame, -1, -1, MakeLongMenu(20), FALSE, TRUE));
    pPopup->StopAnimationTimer();
    ASSERT_FALSE(pPopup->IsAnimationDone());
    const int nRow = pPopup->GetMenuBar()->GetRowHeight();
    const CSize sizeFull(pPopup->GetFinalSize().cx + pPopup->GetShadowSize(),
                         pPopup->GetFinalSize().cy + pPopup->GetShadowSize());
    ASSERT_EQ(nRow, pPopup->GetAnimatedSize().cy);
    ASSERT_GT(sizeFull.cy, 6 * nRow);
    const DWORD dwStart = pPopup->LastTick();
    const struct
    {
        DWORD dwAfterStart;
        int nRows; // shown so far; 0: the full size
        const char* name;
    } ticks[] = {
        {95, 4, "95 ms late: three rows at once"},
        {105, 4, "10 ms on: no row yet"},
        {125, 5, "30 ms after the last row: one more"},
        {10000, 0, "far late: the whole menu"},
    };
    for (const auto& t : ticks)
    {
        pPopup->TickAt(dwStart + t.dwAfterStart);
        const bool bFull = t.nRows == 0;
        EXPECT_EQ(bFull ? sizeFull.cy : t.nRows * nRow, pPopup->GetAnimatedSize().cy) << t.name;
        EXPECT_EQ(bFull, pPopup->IsAnimationDone() != FALSE) << t.name;
        EXPECT_EQ(bFull, pPopup->GetMenuBar()->IsWindowVisible() != FALSE) << t.name;
    }
    EXPECT_EQ(sizeFull, pPopup->GetAnimatedSize());
    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();

    // Fading: ten ticks of 10 percent each, whenever they come; the eleventh ends it.
    CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_FADE);
    auto* pFade = new CTickedPopup;
    ASSERT_TRUE(pFade->Create(m_pFrame, -1, -1, MakeFileMenu(), FALSE, TRUE));
    pFade->StopAnimationTimer();
    ASSERT_FALSE(pFade->IsAnimationDone()) << "the screen has more than 256 colours";
    ASSERT_EQ(0, pFade->FadePercent());
    DWORD dwFadeTick = pFade->LastTick();
    for (int i = 1; i <= 10; i++)
    {
        dwFadeTick += i % 2 == 0 ? 95 : 5;
        pFade->TickAt(dwFadeTick);
        EXPECT_EQ(10 * i, pFade->FadePercent()) << i;
        EXPECT_FALSE(pFade->IsAnimationDone()) << i;
    }
    EXPECT_FALSE(pFade->GetMenuBar()->IsWindowVisible());
    pFade->TickAt(dwFadeTick + 30);
    EXPECT_EQ(101, pFade->FadePercent());
    EXPECT_TRUE(pFade->IsAnimationDone());
    EXPECT_TRUE(pFade->GetMenuBar()->IsWindowVisible());
    EXPECT_EQ(
        CSize(pFade->GetFinalSize().cx + pFade->GetShadowSize(), pFade->GetFinalSize().cy + pFade->GetShadowSize()),
        pFade->GetAnimatedSize());
    pFade->SendMessage(WM_CLOSE);
    PumpAndIdle();
}

TEST_F(PopupMenuWindowTest, UnfoldAnimationEndsWhenTheWidthIsReached)
{
    // A tall narrow menu: its width is whole long before its height. The ticks come one step
    // apart, as a machine with time to spare gives them; a busy one would jump to the end at once.
    CKTPopupMenu::SetAnimationType(CKTPopupMenu::ANIMATION_UNFOLD);
    auto* pPopup = new CTickedPopup;
    ASSERT_TRUE(pPopup->Create(m_pFrame, -1, -1, MakeLongMenu(20), FALSE, TRUE));
    pPopup->StopAnimationTimer();
    const int nShadow = pPopup->GetShadowSize();
    const CSize sizeFinal = pPopup->GetFinalSize();
    ASSERT_FALSE(pPopup->IsAnimationDone());
    const int nColumnSteps =
        (sizeFinal.cx + pPopup->GetMenuBar()->GetColumnWidth() - 1) / pPopup->GetMenuBar()->GetColumnWidth();
    ASSERT_GE(nColumnSteps, 2);
    ASSERT_GT(sizeFinal.cy / 2, (nColumnSteps + 1) * pPopup->GetMenuBar()->GetRowHeight());
    std::vector<CSize> sizes{pPopup->GetAnimatedSize()};
    DWORD dwTick = pPopup->LastTick();
    for (int i = 0; i <= nColumnSteps + 1 && !pPopup->IsAnimationDone(); i++)
    {
        dwTick += CKTPopupMenu::kAnimationStepMs;
        pPopup->TickAt(dwTick);
        sizes.push_back(pPopup->GetAnimatedSize());
    }
    ASSERT_TRUE(pPopup->IsAnimationDone()) << "the animation's end, " << sizes.size() - 1 << " ticks";
    EXPECT_TRUE(pPopup->GetMenuBar()->IsWindowVisible());
    ASSERT_GE(sizes.size(), 3u);
    EXPECT_EQ(CSize(sizeFinal.cx + nShadow, sizeFinal.cy + nShadow), sizes.back()) << "it ends at its full size";
    const CSize& sizeBefore = sizes[sizes.size() - 2];
    EXPECT_LT(sizeBefore.cx - nShadow, sizeFinal.cx) << "no step after the width was reached";
    EXPECT_LT(sizeBefore.cy - nShadow, sizeFinal.cy / 2) << "the height had far to go";
    pPopup->SendMessage(WM_CLOSE);
    PumpAndIdle();
}
