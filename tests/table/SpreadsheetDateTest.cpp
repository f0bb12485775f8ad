// What a spreadsheet cell is given for a printed text: dates and times read by their column's
// format, numbers only where the spreadsheet holds them exactly, everything else as text.
#include <gtest/gtest.h>

#include "table/CellFormat.h"
#include "table/SpreadsheetDate.h"
#include "table/SpreadsheetEntry.h"

#include <cmath>
#include <string>

namespace
{

const double T = NAN; // no date or time: the text stays text

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

TEST(SpreadsheetDate, FormatsShowTheirOrderOfDayMonthAndYear)
{
    struct Case
    {
        const wchar_t* format;
        const wchar_t* order;
        bool date, time, weekday;
    } cases[] = {
        {L"dd.mm.yyyy", L"DMY", true, false, false},
        {L"m/d/yyyy", L"MDY", true, false, false},
        {L"mm/dd/yy", L"MDY", true, false, false},
        {L"yyyy-mm-dd", L"YMD", true, false, false},
        {L"d-mmm-yyyy", L"DMY", true, false, false},
        {L"dddd, mmmm d, yyyy", L"MDY", true, false, true},
        {L"[$-409]m/d/yy h:mm AM/PM;@", L"MDY", true, true, false},
        {L"dd/mm/yyyy hh:mm:ss", L"DMY", true, true, false},
        {L"hh:mm", L"", false, true, false},
        {L"h:mm", L"", false, true, false},
        {L"[h]:mm", L"", false, true, false},
        {L"mm:ss", L"", false, true, false},
        {L"mmm yyyy", L"", true, false, false},
        {L"\"day\" d \"month\" m \"year\" yyyy", L"DMY", true, false, false},
        {L"#,##0.00", L"", false, false, false},
        {L"[Red]0.00", L"", false, false, false},
        {L"General", L"", false, false, false},
        {L"", L"", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.format));
        const DateTimePattern pattern = ReadDateTimePattern(c.format);
        EXPECT_EQ(pattern.order, c.order);
        EXPECT_EQ(pattern.showsDate, c.date);
        EXPECT_EQ(pattern.showsTime, c.time);
        EXPECT_EQ(pattern.showsWeekday, c.weekday);
    }
}

TEST(SpreadsheetDate, TextsAreReadByTheirColumnsFormat)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* format;
        double serial;
    } cases[] = {
        // Day first where the format shows the day first, whatever the separator.
        {L"12/05/2024", L"dd.mm.yyyy", 45424},
        {L"05.12.2024", L"dd.mm.yyyy", 45631},
        {L"13/05/2024", L"dd.mm.yyyy", 45425},
        {L"3/4/2024", L"dd.mm.yyyy", 45385},
        // Month first where the format shows it first.
        {L"12/05/2024", L"m/d/yyyy", 45631},
        {L"3/4/2024", L"mm/dd/yy", 45355},
        {L"13/05/2024", L"m/d/yyyy", T},
        {L"3/4/24", L"m/d/yyyy", 45355},
        {L"3/4/29", L"m/d/yyyy", 47181},
        {L"3/4/30", L"m/d/yyyy", 11021},
        // A leading four-digit year is year-month-day in every order.
        {L"2024-03-04", L"dd.mm.yyyy", 45355},
        {L"2024/03/04", L"m/d/yyyy", 45355},
        {L"24-03-04", L"yyyy-mm-dd", 45355},
        // Month names, in English.
        {L"4-Mar-2024", L"dd.mm.yyyy", 45355},
        {L"4 March 2024", L"m/d/yyyy", 45355},
        {L"March 4, 2024", L"dd.mm.yyyy", 45355},
        {L"Mar. 4, 2024", L"m/d/yyyy", 45355},
        {L"2024 Sept 4", L"yyyy-mm-dd", 45539},
        {L"4-Mär-2024", L"dd.mm.yyyy", T},
        // A weekday only where the format shows one, and only the date's own.
        {L"Monday, March 4, 2024", L"dddd, mmmm d, yyyy", 45355},
        {L"Tuesday, March 4, 2024", L"dddd, mmmm d, yyyy", T},
        {L"Monday, March 4, 2024", L"m/d/yyyy", T},
        // What the spreadsheet cannot hold, or no whole date.
        {L"1/2", L"m/d/yyyy", T},
        {L"12/05/2024/1", L"dd.mm.yyyy", T},
        {L"12/05-2024", L"dd.mm.yyyy", T},
        {L"12 05 2024", L"dd.mm.yyyy", T},
        {L"31/04/2024", L"dd.mm.yyyy", T},
        {L"29/02/2023", L"dd.mm.yyyy", T},
        {L"29/02/2024", L"dd.mm.yyyy", 45351},
        {L"31/12/1899", L"dd.mm.yyyy", T},
        {L"1/1/1900", L"m/d/yyyy", 1},
        {L"3/1/1900", L"m/d/yyyy", 61},
        {L"12/05/202", L"dd.mm.yyyy", T},
        {L"012/05/2024", L"dd.mm.yyyy", T},
        {L"4Mar2024", L"dd.mm.yyyy", T},
        {L"1,234.50", L"dd.mm.yyyy", T},
        {L"4929123456789012", L"dd.mm.yyyy", T},
        {L"12/05/2024", L"mmm yyyy", T},
        {L"12/05/2024", L"#,##0.00", T},
        // Times where the format shows a time, dates where it shows a date.
        {L"14:30", L"h:mm", 14.5 / 24},
        {L"2:30 PM", L"hh:mm", 14.5 / 24},
        {L"12:00 am", L"hh:mm", 0},
        {L"14:30:15", L"h:mm:ss", (14.5 * 3600 + 15) / 86400},
        {L"14:30:15.5", L"h:mm:ss", (14.5 * 3600 + 15.5) / 86400},
        {L"14:3", L"h:mm", T},
        {L"24:00", L"h:mm", T},
        {L"13:30 PM", L"h:mm", T},
        {L"14.30", L"h:mm", T},
        {L"14:30", L"dd.mm.yyyy", T},
        {L"2024-03-04", L"h:mm", T},
        {L"04.03.2024 14:30", L"dd.mm.yyyy hh:mm", 45355 + 14.5 / 24},
        {L"04.03.2024 14:30", L"dd.mm.yyyy", T},
        {L"04.03.2024", L"dd.mm.yyyy hh:mm", T},
        {L"  04.03.2024  ", L"dd.mm.yyyy", 45355},
        {L"", L"dd.mm.yyyy", T},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.text) + " as " + Narrow(c.format));
        double serial = -1;
        const bool read = ReadDateTimeByFormat(c.text, c.format, serial);
        EXPECT_EQ(read, !std::isnan(c.serial));
        if (read && !std::isnan(c.serial))
        {
            EXPECT_NEAR(serial, c.serial, 1e-9);
        }
    }
    EXPECT_EQ(SerialNumberText(45355), L"45355");
    EXPECT_EQ(SerialNumberText(45355 + 14.5 / 24), L"45355.6041666667");
}

TEST(SpreadsheetEntry, EachColumnFormatGetsAValueOnlyWhereItHoldsThePrintedOne)
{
    const wchar_t* const formats[] = {L"", L"", L"#,##0.00", L"$#,##0.00", L"dd.mm.yyyy", L"h:mm"};
    const wchar_t* const V = L"value"; // typed as printed, under the column's format
    const wchar_t* const X = L"@";     // typed as printed, as text
    struct Case
    {
        const wchar_t* text;
        // Automatic, Text, Number, Currency, Date, Time: V, X or the typed serial number.
        const wchar_t* typed[6];
        bool keptAsText; // told in the Number, Currency, Date and Time columns
    } cases[] = {
        {L"1,234.50", {V, X, V, V, X, X}, false},
        {L"$1,204.00", {V, X, V, V, X, X}, false},
        {L"12.5%", {V, X, V, V, X, X}, false},
        {L"0", {V, X, V, V, X, X}, false},
        {L"0.5", {V, X, V, V, X, X}, false},
        {L"007", {X, X, V, V, X, X}, false},
        {L"000000000000000123", {X, X, V, V, X, X}, false},
        {L"4929123456789012", {X, X, X, X, X, X}, true},
        {L"$4,929,123,456,789,012", {X, X, X, X, X, X}, true},
        {L"1/2", {X, X, X, X, X, X}, false},
        {L"12/05/2024", {X, X, X, X, L"45424", X}, false},
        {L"14:30", {X, X, X, X, X, L"0.604166666666667"}, false},
        {L"TRUE", {X, X, X, X, X, X}, false},
        {L"#N/A", {X, X, X, X, X, X}, false},
        {L"=SUM(1,2)", {X, X, X, X, X, X}, false},
        {L"-2+3", {X, X, X, X, X, X}, false},
    };
    for (const Case& c : cases)
        for (int32_t format = CellFormatAutomatic; format <= CellFormatTime; ++format)
        {
            SCOPED_TRACE(Narrow(c.text) + " in column format " + std::to_string(format));
            const SpreadsheetEntry entry = SpreadsheetEntryFor(format, c.text, formats[format]);
            const std::wstring want = c.typed[format];
            if (want == V)
            {
                EXPECT_EQ(entry.numberFormat, formats[format]);
                EXPECT_EQ(entry.typed, c.text);
                EXPECT_FALSE(entry.isSerial);
            }
            else if (want == X)
            {
                EXPECT_EQ(entry.numberFormat, L"@");
                EXPECT_EQ(entry.typed, c.text);
                EXPECT_FALSE(entry.isSerial);
            }
            else
            {
                EXPECT_EQ(entry.numberFormat, formats[format]);
                EXPECT_EQ(entry.typed, want);
                EXPECT_TRUE(entry.isSerial);
            }
            const bool asked = format != CellFormatAutomatic && format != CellFormatText;
            EXPECT_EQ(entry.keptDigitsAsText, c.keptAsText && asked);
        }
    // A code no version knows converts as Automatic.
    EXPECT_EQ(SpreadsheetEntryFor(9, L"007", L"").numberFormat, L"@");
    EXPECT_EQ(SpreadsheetEntryFor(9, L"7", L"").numberFormat, L"");
}
