// A toolbar button released over itself plays the menu-command sound as it sends its command.
// The sound thread ends for good at the library's clean-up, which this program checks after all
// its tests (LibraryCleanUpTest.cpp), so the sounds are live here in any order.
#include "tests/uitoolkit/bars/ButtonsTestFrame.h"
#include "uitoolkit/bars/KTMenuSound.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace
{
std::mutex s_lock;
std::vector<std::wstring> s_played;

BOOL WINAPI RecordSound(LPCWSTR pszSound, HMODULE, DWORD)
{
    std::lock_guard<std::mutex> guard(s_lock);
    s_played.push_back(pszSound != nullptr ? pszSound : L"(stop)");
    return TRUE;
}

bool Played(const wchar_t* pszSound)
{
    std::lock_guard<std::mutex> guard(s_lock);
    return std::find(s_played.begin(), s_played.end(), pszSound) != s_played.end();
}

using ToolbarReleaseSoundTest = ButtonsWindowTest;
} // namespace

TEST_F(ToolbarReleaseSoundTest, AReleasedButtonPlaysTheMenuCommandSound)
{
    CKTMenuSound& sound = CKTMenuSound::Get();
    ASSERT_NE(CKTMenuSound::SOUND_END, sound.GetRequest()) << "the sounds ended before the program's end";
    CKTToolBar* pBar = AddBar(CBRS_TOP);
    Relayout();
    const auto pfnPlay = sound.m_pfnPlay;
    sound.m_pfnPlay = &RecordSound;
    s_played.clear();

    // Pressed and dragged off the button: no command, no sound.
    const POINT ptOpen = ScreenCentre(pBar, pBar->CommandToIndex(ID_TEST_OPEN));
    UserInput away;
    away.MoveTo(ptOpen).Pause(100).LeftDown().Glide(ptOpen, POINT{ptOpen.x, ptOpen.y + 80}, 6).LeftUp();
    Play(away);
    // The release has been handled; a sound it asked for is played before the request clears.
    EXPECT_TRUE(PumpUntil([&] { return sound.GetRequest() <= 0; }, kStateWaitMs)) << "no menu sound pending";
    EXPECT_TRUE(m_pFrame->CommandsOf(ID_TEST_OPEN).empty());
    EXPECT_FALSE(Played(L"MenuCommand"));

    UserInput click;
    click.MoveTo(ptOpen).Pause(100).LeftDown().Pause(50).LeftUp();
    Play(click);
    EXPECT_TRUE(PumpUntil([] { return Played(L"MenuCommand"); }, kStateWaitMs)) << "the menu-command sound";
    EXPECT_EQ(1u, m_pFrame->CommandsOf(ID_TEST_OPEN).size());
    EXPECT_FALSE(Played(L"MenuPopup"));
    sound.m_pfnPlay = pfnPlay;
}
