// The program's main window with a document in each look of the toolkit, for the eye; the runs
// without visual styles and on a screen of 256 colours add their own pictures.
#include "tests/app/MainFrameFixture.h"
#include "tests/support/MemoryDC.h"
#include "uitoolkit/looks/KTUIGlobals.h"
#include "uitoolkit/looks/KTVisualManager.h"
#include "uitoolkit/looks/KTVisualManager2003.h"
#include "uitoolkit/looks/KTVisualManagerXP.h"
#include "uitoolkit/looks/KTWinXPVisualManager.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace
{

std::wstring RunTag()
{
    if (ktGlobals.m_bitsPerPixel <= 8)
        return L"8bit-";
    char mode[16] = {};
    return GetEnvironmentVariableA("KEST_LOOKS_THEMES", mode, sizeof(mode)) > 0 && std::string(mode) == "off"
               ? L"themes-off-"
               : L"";
}

// Whether the screen shows the window's area as the window drew it. Above 8 bits per pixel the two
// agree pixel for pixel. A screen of 256 colours shows a colour of the window's drawing as one of
// its own, not always the nearest: there each colour drawn must show as one colour throughout.
bool ScreenShowsWindow(HWND window, const RECT& area)
{
    const std::vector<COLORREF> shown = ReadScreenPixels(area);
    const std::vector<COLORREF> drawn = ReadWindowPixels(window, area);
    if (shown.empty() || shown.size() != drawn.size())
        return false;
    if (ktGlobals.m_bitsPerPixel > 8)
        return shown == drawn;
    std::unordered_map<COLORREF, COLORREF> shownAs;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shownAs.emplace(drawn[i], shown[i]).first->second != shown[i])
            return false;
    return true;
}

TEST_F(MainFrameTest, EachLookPaintsTheProgramsWindow)
{
    // Small enough for the screen of the 256-colour run.
    m_main->SetWindowPos(&CWnd::wndTop, 0, 0, 780, 560, 0);
    ASSERT_NE(OpenCopy(L"kest-looks.kest"), nullptr);
    const struct
    {
        CRuntimeClass* look;
        const wchar_t* name;
    } looks[] = {{RUNTIME_CLASS(CKTVisualManager), L"base"},
                 {RUNTIME_CLASS(CKTVisualManagerXP), L"xp"},
                 {RUNTIME_CLASS(CKTVisualManager2003), L"2003"},
                 {RUNTIME_CLASS(CKTWinXPVisualManager), L"themed"}};
    CRect bar;
    m_main->GetStandardBar().GetWindowRect(&bar);
    std::vector<std::vector<COLORREF>> barPixels;
    CreateDirectoryW(L"screenshots", nullptr);
    for (const auto& l : looks)
    {
        SCOPED_TRACE(l.look->m_lpszClassName);
        ASSERT_TRUE(CKTVisualManager::SetDefaultManager(l.look));
        EXPECT_TRUE(CKTVisualManager::GetInstance()->IsKindOf(l.look));
        RedrawWindow(m_main->m_hWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // The display shows what the windows drew a little later: the screen is read once it
        // shows the window as the look painted it.
        CRect window;
        m_main->GetWindowRect(&window);
        EXPECT_TRUE(WaitForState([&] { return ScreenShowsWindow(m_main->m_hWnd, window); }, kStateWaitMs,
                                 "the screen to show the window in the look"));
        const std::vector<COLORREF> row =
            ReadScreenPixels({bar.left, bar.CenterPoint().y, bar.right, bar.CenterPoint().y + 1});
        std::vector<COLORREF> pixels;
        for (size_t i = 0; i < row.size(); i += 2)
            pixels.push_back(row[i]);
        barPixels.push_back(pixels);
        const std::wstring file = L"screenshots/program-look-" + RunTag() + l.name + L".bmp";
        EXPECT_TRUE(SaveScreenArea(file.c_str(), window));
    }
    CKTVisualManager::SetDefaultManager(RUNTIME_CLASS(CKTVisualManagerXP));
    // The base look fills the bars with the plain face; the XP look with its own lighter colour.
    if (ktGlobals.m_bitsPerPixel > 8)
    {
        EXPECT_NE(barPixels[0], barPixels[1]);
    }
}

} // namespace
