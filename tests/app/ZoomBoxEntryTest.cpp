// The zoom box after a value ended, in its open list or in the box: a click into the box and what
// the user types then make the next value, whatever way the last one ended.
#include "tests/app/MainFrameFixture.h"
#include "uitoolkit/bars/KTToolbarComboBoxButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

class ZoomBoxEntryTest : public MainFrameTest
{
protected:
    CKTToolbarComboBoxButton* ZoomBox()
    {
        return dynamic_cast<CKTToolbarComboBoxButton*>(FindButton(m_main->GetNavigationBar(), 34160));
    }
    // The focus in the box's edit, nothing selected and the caret after the text.
    static bool CaretAtTheEnd(CComboBox& combo)
    {
        const HWND edit = ::GetFocus();
        if (::GetParent(edit) != combo.m_hWnd)
            return false;
        DWORD start = 0, end = 0;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return start == end && static_cast<int>(end) == ::GetWindowTextLengthW(edit);
    }
    // Plays the input as the program's loop takes it (Enter in the box is taken before the box
    // sees it) until it is played and the state holds; whether the state holds.
    bool PlayUntil(UserInput& input, const std::function<bool()>& state, DWORD limit = 10000)
    {
        input.Start();
        const DWORD start = GetTickCount();
        while (!(input.Done() && state()) && GetTickCount() - start < limit)
            PumpAsTheProgram(10);
        input.Wait();
        return state();
    }
};

TEST_F(ZoomBoxEntryTest, AValueEndedInTheListOrTheBoxGivesWayToTheNextOneTyped)
{
    CKTToolbarComboBoxButton* box = ZoomBox();
    ASSERT_NE(box, nullptr);
    CChildFrame* frame = OpenCopy(L"kest-zoom-entry.kest");
    ASSERT_NE(frame, nullptr);
    CChildView& view = frame->GetView();
    m_main->GetNavigationBar().OnUpdateCmdUI(m_main, TRUE);
    PumpFor(50);
    ASSERT_NE(box->GetComboBox(), nullptr);
    CComboBox& combo = *box->GetComboBox();
    CRect rect;
    combo.GetWindowRect(&rect);
    const int itemHeight = static_cast<int>(combo.SendMessage(CB_GETITEMHEIGHT, 0, 0));
    const POINT arrow{rect.right - 6, rect.CenterPoint().y};
    // Points of the box's field: no click lands where the one right before it did, which would
    // make the two a double click.
    const POINT fieldStart{rect.left + 10, rect.CenterPoint().y};
    const POINT fieldMiddle{rect.CenterPoint().x - 10, rect.CenterPoint().y};
    const POINT fieldEnd{rect.right - 30, rect.CenterPoint().y};
    const auto dropped = [&combo] { return combo.GetDroppedState() != FALSE; };
    const auto shown = [box] { return std::wstring(box->GetText()); };

    // How the first value ends: in the open list (typed, a key, a click on an item) or in the box.
    const struct
    {
        const char* name;
        bool list;
        const wchar_t* typed;
        WORD key;
        int item;
        int zoom;
    } cases[] = {{"the list: 100 typed, Enter", true, L"100", 0, -1, 100},
                 {"the list: Down, Enter", true, nullptr, VK_DOWN, -1, 100},
                 {"the list: 150% clicked", true, nullptr, 0, 4, 150},
                 {"the box: 120 typed, Enter", false, L"120", 0, -1, 120}};
    for (const auto& c : cases)
    {
        // A key in the box first, so that nothing of an earlier entry is left; then from 75% (the
        // list's third item), with the focus on the page.
        UserInput before;
        before.MoveTo(fieldMiddle).LeftDown().LeftUp().Press(VK_END);
        ASSERT_TRUE(PlayUntil(before, [&] { return CaretAtTheEnd(combo); }))
            << c.name << ": awaited the caret at the end";
        m_main->SendMessage(WM_COMMAND, 34164);
        view.SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return view.GetZoom() == 75 && shown() == L"75%"; }, 10000))
            << c.name << ": awaited 75% shown";
        if (c.list)
        {
            UserInput open;
            open.MoveTo(arrow).LeftDown().LeftUp();
            ASSERT_TRUE(PlayUntil(open, dropped)) << c.name << ": awaited the open list";
        }
        UserInput first;
        if (c.item >= 0)
            first.MoveTo({rect.CenterPoint().x, rect.bottom + itemHeight * c.item + itemHeight / 2 + 1})
                .LeftDown()
                .LeftUp();
        else
        {
            if (!c.list)
                first.MoveTo(fieldStart).LeftDown().LeftUp();
            if (c.typed)
                first.Type(c.typed);
            if (c.key)
                first.Press(c.key);
            first.Press(VK_RETURN);
        }
        EXPECT_TRUE(PlayUntil(first, [&] { return view.GetZoom() == c.zoom && !dropped(); }))
            << c.name << ": awaited the zoom " << c.zoom << " and the list closed; zoom " << view.GetZoom()
            << (dropped() ? ", the list open" : "");

        UserInput next;
        next.MoveTo(fieldEnd).LeftDown().LeftUp().Type(L"25").Press(VK_RETURN);
        EXPECT_TRUE(PlayUntil(next, [&] { return view.GetZoom() == 25; }))
            << c.name << ": awaited the zoom 25; zoom " << view.GetZoom();
        EXPECT_EQ(shown(), L"25%") << c.name;
    }
}

} // namespace
