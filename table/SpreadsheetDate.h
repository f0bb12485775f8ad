#pragma once
// Reading a printed date or time by the number format of its Date or Time column, so that the
// value the spreadsheet stores is the one printed, whatever the locale the spreadsheet runs in:
// "12/05/2024" in a column shown as "dd.mm.yyyy" is 12 May, not 5 December.
#include <string>

// What a number format shows of a date and a time, as far as reading a printed text by it needs.
struct DateTimePattern
{
    bool showsDate = false;    // a day, month or year code
    bool showsTime = false;    // an hour, minute, second or AM/PM code
    bool showsWeekday = false; // "ddd" or "dddd"
    // 'D', 'M' and 'Y' in the order the format shows them; empty unless it shows all three.
    std::wstring order;
};

// The pattern of a spreadsheet number format; only its first section counts (the one that
// shows positive values), quoted text, escaped characters and bracketed codes show nothing,
// except an elapsed-time code ("[h]").
DateTimePattern ReadDateTimePattern(const std::wstring& numberFormat);

// Reads text as the date, the time, or the date followed by a time that the format shows (a date
// where it shows a date, a time where it shows a time, both where it shows both), and gives its
// spreadsheet serial number: days since 30 December 1899 as the spreadsheet counts them (one less
// before March 1900, where it counts a 29 February 1900) plus the time as a fraction of a day.
// Numeric dates take the format's order of day, month and year, with one separator ("/", "-"
// or ".") throughout; a date that starts with a four-digit year is year-month-day whatever the
// format. A month may be written as its English name ("4-Mar-2024", "March 4, 2024"), a
// weekday before the date only where the format shows one and it is the date's. Years of two
// digits are 2000 to 2029 and 1930 to 1999; dates before 1900 or after 9999 cannot be held.
// Times are "14:30", "14:30:15", "14:30:15.25" or "2:30 PM". False when the text does not fit.
bool ReadDateTimeByFormat(const std::wstring& text, const std::wstring& numberFormat, double& serial);

// A serial number as it is typed into a cell: the spreadsheet's 15 digits, "." as the point.
std::wstring SerialNumberText(double serial);
