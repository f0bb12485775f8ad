#include "app/DefaultPrinter.h"

#include <windows.h>

#include <winspool.h>

#include <vector>

bool SystemDefaultPrinter::GetDefault(std::wstring& name)
{
    name.clear();
    DWORD size = 0;
    // The first call only asks for the size and fails with the insufficient-buffer error.
    if (::GetDefaultPrinterW(nullptr, &size) || ::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0 ||
        size > 32768)
        return false;
    std::vector<wchar_t> buffer(size + 1);
    if (!::GetDefaultPrinterW(buffer.data(), &size))
        return false;
    buffer.back() = 0;
    name = buffer.data();
    return !name.empty();
}

bool SystemDefaultPrinter::SetDefault(const std::wstring& name)
{
    return ::SetDefaultPrinterW(name.c_str()) != FALSE;
}

void DefaultPrinterSwitch::SwitchToKest(DefaultPrinterAccess& printers, ReplacedPrinterRecord& record)
{
    if (!printers.GetDefault(m_saved))
        m_saved.clear();
    if (m_saved == KestPrinter)
    {
        // Ours already: either the user's choice, or what a run that never closed left behind.
        std::wstring left;
        if (record.Load(left) && !left.empty() && left.size() <= MaxNameLength && left != KestPrinter)
        {
            m_saved = left;
            return;
        }
        m_saved.clear();
        if (!left.empty())
            record.Clear(); // no printer to give back: nothing for a later run to take over
        return;
    }
    // Another default than ours is the one to give back, also over a record an earlier run left:
    // the user picked it since.
    if (m_saved.empty())
        record.Clear();
    else if (!record.Save(m_saved))
        record.Clear();
    if (!printers.SetDefault(KestPrinter))
    {
        m_saved.clear();
        record.Clear();
    }
}

void DefaultPrinterSwitch::Restore(DefaultPrinterAccess& printers, ReplacedPrinterRecord& record)
{
    if (m_saved.empty())
        return;
    std::wstring current;
    const bool ours = printers.GetDefault(current) && current == KestPrinter;
    if (!ours || printers.SetDefault(m_saved))
        record.Clear();
    m_saved.clear();
}
