#include "tests/uitoolkit/customize/CustomizeTestSupport.h"

#include <string>

void Pump()
{
    QueuedMessages queued;
    MSG msg;
    while (queued.Next(msg))
    {
        if (!AfxGetThread()->PreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

void PumpFor(DWORD dwMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwMs)
    {
        Pump();
        ::Sleep(5);
    }
}

void Play(UserInput& input)
{
    input.Start();
    EXPECT_TRUE(PumpUntil([&] { return input.Done(); }, 4 * kStateWaitMs)) << "the input played to its end";
    input.Wait();
    Pump();
}

void PrintTo(const CString& str, std::ostream* os)
{
    const std::wstring text((LPCTSTR)str, (size_t)str.GetLength());
    *os << '"';
    for (wchar_t ch : text)
    {
        if (ch >= 0x20 && ch < 0x7F)
            *os << (char)ch;
        else
            *os << "\\x" << std::hex << (unsigned)ch << std::dec;
    }
    *os << '"';
}
