#pragma once
// Waits for a state (a window, a message, a value) instead of a fixed time. The limit is one only a
// fault reaches: the 32-bit program runs emulated on a machine busy with other work, where a window
// can take seconds to come. A wait that reaches it fails the test and names what it awaited.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

constexpr DWORD kStateWaitMs = 30000;

// Waits on the calling thread, without running its messages: for the input's thread, while the
// tested thread runs its loop. False, with a failure naming the state, when the limit is reached.
template <class Pred>
bool AwaitState(Pred pred, const std::string& what, DWORD dwLimitMs = kStateWaitMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (!pred())
    {
        if (::GetTickCount() - dwStart > dwLimitMs)
        {
            ADD_FAILURE() << "waited " << dwLimitMs << " ms in vain for " << what;
            return false;
        }
        ::Sleep(10);
    }
    return true;
}

// The focus, the active window and the capture of a thread, as another thread sees them.
inline GUITHREADINFO ThreadInput(DWORD dwThread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(dwThread, &info))
    {
        info = GUITHREADINFO{};
        info.cbSize = sizeof(info);
    }
    return info;
}

// A visible top-level window of the thread with the class (and the caption, when given); null when
// there is none.
inline HWND VisibleThreadWindow(DWORD dwThread, const wchar_t* pszClass, const wchar_t* pszCaption = nullptr)
{
    struct Search
    {
        const wchar_t* pszClass;
        const wchar_t* pszCaption;
        HWND hFound;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            Search* pSearch = reinterpret_cast<Search*>(lParam);
            wchar_t szClass[64] = {};
            wchar_t szCaption[128] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            ::GetWindowTextW(hWnd, szCaption, 128);
            if (!::IsWindowVisible(hWnd) || lstrcmpW(szClass, pSearch->pszClass) != 0 ||
                (pSearch->pszCaption != nullptr && lstrcmpW(szCaption, pSearch->pszCaption) != 0))
                return TRUE;
            pSearch->hFound = hWnd;
            return FALSE;
        }
    } search{pszClass, pszCaption, nullptr};
    ::EnumThreadWindows(dwThread, &Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// The same as a step of an input (UserInput::Call): the next step is played once the state holds.
inline std::function<void()> AwaitStep(std::function<bool()> pred, std::string what)
{
    return [pred = std::move(pred), what = std::move(what)] { AwaitState(pred, what); };
}
