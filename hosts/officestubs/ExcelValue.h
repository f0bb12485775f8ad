// How the spreadsheet stand-in reads a value typed into a cell, as the application does for a
// user-typed entry (English, United States conventions): a number only when the whole text is one,
// a date or time in a General cell or one whose number format shows a date or time, everything
// else stays text. A General cell takes the number format the entry was typed in ("$1,204.00"
// gets a currency format, "1/2" a day-and-month format).
#pragma once
#include <string>

namespace officestubs
{

// A sign or accounting parentheses, an optional "$", digits (commas only as thousands
// separators in groups of three), an optional fraction and exponent, an optional "%". "nan",
// "inf", hexadecimal and out-of-range values are not numbers. The value keeps 15 significant
// digits, as the application's does. The format is the one the application gives a General cell
// for the way the number was typed ("$#,##0.00", "0.00%", "#,##0", "0.00E+00"), empty for a plain
// number.
bool ParseXlNumber(const std::wstring& text, double& value, std::wstring* format = nullptr);

// True when the format shows a date or a time (day, month, year, hour or second codes outside
// quoted text); "General", "@" and plain number formats are not.
bool IsXlDateTimeFormat(const std::wstring& format);

// A date under English (United States) settings ("2024-03-04", "3/4/2024" month first,
// "4-Mar-2024", "Mar 4, 2024"; not "04.03.2024"; "1/2" and "4-Mar" in the current year, "3/2024"
// the month's first day), a time ("14:30", "2:30:15 PM") or a date followed by a time, as the
// application's serial number: whole days since 1899-12-30 (one less before March 1900, where the
// application counts a 29 February 1900) plus the time as a fraction of a day. The format is the
// one the application gives a General cell for it ("m/d/yyyy", "d-mmm", "h:mm").
bool ParseXlDateTime(const std::wstring& text, double& serial, std::wstring* format = nullptr);

// True when the application takes a typed entry that is no number for a formula: it starts
// with "=", or with "+", "-" or "@" followed by more.
bool IsXlFormulaStart(const std::wstring& typed);

struct XlTypedValue
{
    bool isNumber = false;  // a number or a date stored as its serial number; otherwise text
    bool isFormula = false; // the entry became a formula
    double number = 0;
    // The number format a General cell takes from the way the entry was typed; empty: none.
    std::wstring format;
};

// True for an empty format and "General" (in any case).
bool IsXlGeneralFormat(const std::wstring& format);

// The value of a typed entry under the cell's number format ("@" keeps everything as text): a
// number, else a formula, else a date or time where the format is General or shows one, else
// text.
XlTypedValue ReadTypedValue(const std::wstring& typed, const std::wstring& numberFormat);

} // namespace officestubs
