#include "table/SpreadsheetEntry.h"

#include "table/CellFormat.h"
#include "table/SpreadsheetDate.h"
#include "table/SpreadsheetText.h"

#include <cwchar>

namespace
{

const wchar_t* const TextFormat = L"@";

bool IsGeneral(const std::wstring& format)
{
    return format.empty() || _wcsicmp(format.c_str(), L"General") == 0;
}

SpreadsheetEntry AsText(const std::wstring& text, bool valueAsked)
{
    SpreadsheetEntry entry;
    entry.numberFormat = TextFormat;
    entry.typed = text;
    entry.keptDigitsAsText = valueAsked && HasMoreDigitsThanKept(text);
    return entry;
}

} // namespace

SpreadsheetEntry SpreadsheetEntryFor(int32_t cellFormat, const std::wstring& text, const std::wstring& columnFormat)
{
    const int32_t format = ConvertedCellFormat(cellFormat);
    // Excel makes a formula of a text that starts with "=", "+", "-" or "@" and is no number: a
    // changed value, and a printed page must never put a formula into a workbook.
    if (format == CellFormatText || LooksLikeFormula(text))
        return AsText(text, false);
    const bool valueAsked = format != CellFormatAutomatic;
    SpreadsheetEntry entry;
    if (format == CellFormatDate || format == CellFormatTime)
    {
        double serial = 0;
        if (!ReadDateTimeByFormat(text, columnFormat, serial))
            return AsText(text, valueAsked);
        entry.numberFormat = columnFormat;
        entry.typed = SerialNumberText(serial);
        entry.isSerial = true;
        return entry;
    }
    // Beyond 15 digits the spreadsheet rounds a number unseen (card numbers, account ids); under
    // General it drops the zeros that make "007" an id.
    if (!IsSpreadsheetNumber(text) || HasMoreDigitsThanKept(text) ||
        (format == CellFormatAutomatic && HasLeadingZeros(text)))
        return AsText(text, valueAsked);
    if (format != CellFormatAutomatic && !IsGeneral(columnFormat))
        entry.numberFormat = columnFormat;
    entry.typed = text;
    return entry;
}
