// The test input itself: a press lands where the last move put the pointer, even when something
// moved the cursor after that move was played (a late pointer event of a busy display does).
#include "UserInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<POINT> g_presses;

LRESULT CALLBACK RecordPresses(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
    {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ClientToScreen(hWnd, &pt);
        g_presses.push_back(pt);
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

TEST(UserInputTest, APressLandsWhereTheLastMovePutThePointer)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordPresses;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"KestPressRecorder";
    ::RegisterClassW(&windowClass);
    HWND hWnd = ::CreateWindowExW(WS_EX_TOPMOST, L"KestPressRecorder", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, hWnd);
    ::SetForegroundWindow(hWnd);

    struct Case
    {
        const char* button;
        bool bRight;
    } cases[] = {{"left", false}, {"right", true}};
    const POINT ptChosen{150, 150};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        g_presses.clear();
        UserInput input;
        input.MoveTo(ptChosen).Call([] { ::SetCursorPos(320, 250); });
        if (c.bRight)
            input.RightDown().RightUp();
        else
            input.LeftDown().LeftUp();
        input.Start();
        MSG msg;
        const DWORD dwStart = ::GetTickCount();
        while ((!input.Done() || ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) &&
               ::GetTickCount() - dwStart < 10000)
        {
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(10);
        }
        input.Wait();
        ASSERT_EQ(1u, g_presses.size());
        EXPECT_EQ(ptChosen.x, g_presses[0].x);
        EXPECT_EQ(ptChosen.y, g_presses[0].y);
    }
    ::DestroyWindow(hWnd);
}

} // namespace
