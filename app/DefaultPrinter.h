#pragma once
// "Kest Printer" as the default printer while the program runs, and the previous default back at
// exit unless the user picked another one meanwhile. The previous default is also kept outside the
// process while it is replaced: a run that never reached its exit (killed, crashed, its session
// lost) leaves it there, and the next run takes it over and gives it back when it closes.
#include <string>

class DefaultPrinterAccess
{
public:
    virtual ~DefaultPrinterAccess() = default;
    // False when there is no default printer.
    virtual bool GetDefault(std::wstring& name) = 0;
    virtual bool SetDefault(const std::wstring& name) = 0;
};

class SystemDefaultPrinter : public DefaultPrinterAccess
{
public:
    bool GetDefault(std::wstring& name) override;
    bool SetDefault(const std::wstring& name) override;
};

// Where the replaced default outlives the process.
class ReplacedPrinterRecord
{
public:
    virtual ~ReplacedPrinterRecord() = default;
    // False when none is kept, or what is kept is no printer name.
    virtual bool Load(std::wstring& name) = 0;
    // False when it could not be kept.
    virtual bool Save(const std::wstring& name) = 0;
    virtual void Clear() = 0;
};

class DefaultPrinterSwitch
{
public:
    static constexpr const wchar_t* KestPrinter = L"Kest Printer";
    // Longer names are no printer's (the spooler's own limit is far below).
    static constexpr size_t MaxNameLength = 1024;

    // Start-up: keeps the current default and makes "Kest Printer" the default. With "Kest Printer"
    // already the default, a previous default that an earlier run kept in the record is the one to
    // give back. The record is written before the switch, so that no moment leaves it untold.
    void SwitchToKest(DefaultPrinterAccess& printers, ReplacedPrinterRecord& record);
    // Exit: the kept default comes back while "Kest Printer" still is the default. The record goes
    // once nothing is left to give back; a refused switch keeps it for the next run.
    void Restore(DefaultPrinterAccess& printers, ReplacedPrinterRecord& record);

    // The printer to restore; empty when there is nothing to restore.
    const std::wstring& GetSaved() const { return m_saved; }

private:
    std::wstring m_saved;
};

// A record in memory only: for callers that have nowhere to keep one.
class TransientPrinterRecord : public ReplacedPrinterRecord
{
public:
    bool Load(std::wstring& name) override
    {
        name = m_name;
        return !name.empty();
    }
    bool Save(const std::wstring& name) override
    {
        m_name = name;
        return true;
    }
    void Clear() override { m_name.clear(); }

    std::wstring m_name;
};
