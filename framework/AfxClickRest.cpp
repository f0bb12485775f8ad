#include "framework/AfxClickRest.h"

#include <cstdlib>

CClickRest* CClickRest::s_pFollowing = nullptr;

namespace
{

BOOL IsLeftPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDOWN ||
           message == WM_NCLBUTTONDBLCLK;
}

BOOL IsLeftRelease(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
}

BOOL IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

} // namespace

CClickRest::~CClickRest()
{
    Stop();
}

void CClickRest::Follow(const MSG& msgPress)
{
    if (s_pFollowing != nullptr && s_pFollowing != this)
        s_pFollowing->Stop();
    m_msgPress = msgPress;
    m_step = kFirstRelease;
    if (m_hHook == nullptr)
        m_hHook = ::SetWindowsHookExW(WH_GETMESSAGE, GetMessageProc, nullptr, ::GetCurrentThreadId());
    if (m_hHook != nullptr)
        s_pFollowing = this;
}

void CClickRest::Stop()
{
    m_step = kOver;
    if (m_hHook != nullptr)
    {
        ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
    }
    if (s_pFollowing == this)
        s_pFollowing = nullptr;
}

CClickRest::Step CClickRest::NextStep(const MSG& msg, BOOL* pbPart) const
{
    *pbPart = FALSE;
    if (!IsMouseMessage(msg.message))
        return m_step;
    switch (m_step)
    {
    case kFirstRelease:
    case kSecondRelease:
        if (IsLeftRelease(msg.message))
        {
            *pbPart = TRUE;
            return m_step == kFirstRelease ? kSecondPress : kOver;
        }
        // A press first: the release went to another program's window, and this press is a click
        // of its own.
        return IsLeftPress(msg.message) ? kOver : m_step;
    case kSecondPress: {
        const BOOL bInTime = msg.time - m_msgPress.time <= ::GetDoubleClickTime();
        if (IsLeftPress(msg.message))
        {
            *pbPart = bInTime && std::abs(msg.pt.x - m_msgPress.pt.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(msg.pt.y - m_msgPress.pt.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK) / 2;
            return *pbPart ? kSecondRelease : kOver;
        }
        return bInTime ? kSecondPress : kOver;
    }
    default:
        return kOver;
    }
}

LRESULT CALLBACK CClickRest::GetMessageProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CClickRest* pFollowing = s_pFollowing;
    MSG* pMsg = reinterpret_cast<MSG*>(lParam);
    if (nCode != HC_ACTION || pFollowing == nullptr || pMsg == nullptr)
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    BOOL bPart = FALSE;
    const Step step = pFollowing->NextStep(*pMsg, &bPart);
    // A look that leaves the message queued sees nothing of the click either.
    if (bPart)
        pMsg->message = WM_NULL;
    const LRESULT lResult = ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    if ((wParam & PM_REMOVE) != 0)
    {
        pFollowing->m_step = step;
        if (step == kOver)
            pFollowing->Stop();
    }
    return lResult;
}
