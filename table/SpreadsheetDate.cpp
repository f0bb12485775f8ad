#include "table/SpreadsheetDate.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace
{

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

wchar_t Lower(wchar_t c)
{
    return static_cast<wchar_t>(std::towlower(c));
}

bool StartsWithNoCase(const std::wstring& text, size_t at, const wchar_t* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (at + i >= text.size() || Lower(text[at + i]) != prefix[i])
            return false;
    return true;
}

// The codes of a format in the order it shows them. 'N' is a minute, 'A' an AM/PM marker, 'W' a
// weekday, '?' a one- or two-letter "m" that is a month or a minute by its neighbours.
std::wstring FormatCodes(const std::wstring& format)
{
    std::wstring codes;
    for (size_t i = 0; i < format.size(); ++i)
    {
        const wchar_t c = Lower(format[i]);
        if (c == L';')
            break;
        if (c == L'"')
        {
            const size_t close = format.find(L'"', i + 1);
            if (close == std::wstring::npos)
                break;
            i = close;
        }
        else if (c == L'\\' || c == L'_' || c == L'*')
            ++i;
        else if (c == L'[')
        {
            const size_t close = format.find(L']', i + 1);
            if (close == std::wstring::npos)
                break;
            // Elapsed time ("[h]", "[mm]", "[ss]"); colours and locales show nothing.
            const wchar_t first = close > i + 1 ? Lower(format[i + 1]) : 0;
            bool elapsed = first == L'h' || first == L'm' || first == L's';
            for (size_t k = i + 1; k < close; ++k)
                elapsed = elapsed && Lower(format[k]) == first;
            if (elapsed)
                codes += first == L'h' ? L'H' : first == L'm' ? L'N' : L'S';
            i = close;
        }
        else if (StartsWithNoCase(format, i, L"am/pm"))
        {
            codes += L'A';
            i += 4;
        }
        else if (StartsWithNoCase(format, i, L"a/p"))
        {
            codes += L'A';
            i += 2;
        }
        else if (c == L'y' || c == L'd' || c == L'm' || c == L'h' || c == L's')
        {
            size_t run = 1;
            while (i + run < format.size() && Lower(format[i + run]) == c)
                ++run;
            i += run - 1;
            if (c == L'y')
                codes += L'Y';
            else if (c == L'd')
                codes += run <= 2 ? L'D' : L'W';
            else if (c == L'm')
                codes += run <= 2 ? L'?' : L'M';
            else
                codes += c == L'h' ? L'H' : L'S';
        }
    }
    // "m" right after an hour or right before a second is a minute, as the spreadsheet reads it.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == L'?')
            codes[i] = (i > 0 && codes[i - 1] == L'H') || (i + 1 < codes.size() && codes[i + 1] == L'S') ? L'N' : L'M';
    return codes;
}

int DaysFromCivil(int year, int month, int day)
{
    // Days since 1970-01-01 of a proleptic Gregorian date.
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// 1-based index of the name the word is (whole, or its first three letters or more); 0 if none.
int NameIndex(const std::wstring& word, const wchar_t* const* names, int count)
{
    if (word.size() < 3)
        return 0;
    std::wstring lower;
    for (wchar_t c : word)
        lower += Lower(c);
    for (int i = 0; i < count; ++i)
    {
        const std::wstring name = names[i];
        if (lower.size() <= name.size() && name.compare(0, lower.size(), lower) == 0)
            return i + 1;
    }
    return 0;
}

int MonthFromName(const std::wstring& word)
{
    static const wchar_t* const names[] = {L"january", L"february", L"march",     L"april",   L"may",      L"june",
                                           L"july",    L"august",   L"september", L"october", L"november", L"december"};
    return NameIndex(word, names, 12);
}

// 1 Sunday to 7 Saturday; 0 when the word names no weekday.
int WeekdayFromName(const std::wstring& word)
{
    static const wchar_t* const names[] = {L"sunday",   L"monday", L"tuesday", L"wednesday",
                                           L"thursday", L"friday", L"saturday"};
    return NameIndex(word, names, 7);
}

struct DateToken
{
    std::wstring text;
    bool numeric = false;
};

int Number(const DateToken& token)
{
    int value = 0;
    for (wchar_t c : token.text)
        value = value * 10 + (c - L'0');
    return value;
}

// A year of two digits or four; -1 for any other length.
int YearOf(const DateToken& token)
{
    const int value = Number(token);
    if (token.text.size() == 2)
        return value < 30 ? 2000 + value : 1900 + value;
    return token.text.size() == 4 ? value : -1;
}

// A day or a month of one digit or two; -1 for any other length.
int DayOrMonthOf(const DateToken& token)
{
    return token.text.size() <= 2 ? Number(token) : -1;
}

bool SplitDateTokens(const std::wstring& text, std::vector<DateToken>& tokens, std::wstring& separators)
{
    bool separatorBefore = true;
    for (size_t at = 0; at < text.size();)
    {
        const wchar_t c = text[at];
        if (IsDigit(c) || std::iswalpha(c))
        {
            // Two tokens always have a separator between them: "4Mar2024" is no date.
            if (!separatorBefore)
                return false;
            DateToken token;
            token.numeric = IsDigit(c);
            while (at < text.size() && (token.numeric ? IsDigit(text[at]) : std::iswalpha(text[at]) != 0))
                token.text += text[at++];
            tokens.push_back(token);
            separatorBefore = false;
            continue;
        }
        if (c != L'/' && c != L'-' && c != L'.' && c != L' ' && c != L',')
            return false;
        if (tokens.empty())
            return false;
        separators += c;
        separatorBefore = true;
        ++at;
    }
    return !tokens.empty() && !separatorBefore;
}

// Days since 1899-12-30 as the spreadsheet numbers them; false for a date it cannot hold.
bool SerialDays(int year, int month, int day, int& serial)
{
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    serial = DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30);
    // The spreadsheet counts a 29 February 1900: its days before March 1900 are one less.
    if (serial < 61)
        --serial;
    return true;
}

bool ReadDate(const std::wstring& text, const DateTimePattern& pattern, int& serial)
{
    std::vector<DateToken> tokens;
    std::wstring separators;
    if (pattern.order.size() != 3 || !SplitDateTokens(text, tokens, separators))
        return false;
    int weekday = 0;
    if (!tokens.front().numeric && pattern.showsWeekday && (weekday = WeekdayFromName(tokens.front().text)) != 0)
        tokens.erase(tokens.begin());
    if (tokens.size() != 3)
        return false;

    int year = -1, month = -1, day = -1;
    size_t named = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].numeric)
        {
            if (named != tokens.size())
                return false;
            named = i;
        }
    if (named == tokens.size())
    {
        // One separator throughout: "12/05/2024", "05.12.2024", "2024-05-12".
        if (separators.size() != 2 || separators[0] != separators[1] || separators[0] == L' ' || separators[0] == L',')
            return false;
        const std::wstring order = tokens[0].text.size() == 4 ? std::wstring(L"YMD") : pattern.order;
        for (size_t i = 0; i < 3; ++i)
        {
            if (order[i] == L'Y')
                year = YearOf(tokens[i]);
            else if (order[i] == L'M')
                month = DayOrMonthOf(tokens[i]);
            else
                day = DayOrMonthOf(tokens[i]);
        }
    }
    else
    {
        month = MonthFromName(tokens[named].text);
        std::vector<DateToken> numbers;
        for (size_t i = 0; i < tokens.size(); ++i)
            if (i != named)
                numbers.push_back(tokens[i]);
        // The four-digit number is the year; otherwise day and year come in the format's order.
        bool yearFirst = pattern.order.find(L'Y') < pattern.order.find(L'D');
        if (numbers[0].text.size() == 4 && numbers[1].text.size() <= 2)
            yearFirst = true;
        else if (numbers[1].text.size() == 4 && numbers[0].text.size() <= 2)
            yearFirst = false;
        year = YearOf(numbers[yearFirst ? 0 : 1]);
        day = DayOrMonthOf(numbers[yearFirst ? 1 : 0]);
    }
    if (!SerialDays(year, month, day, serial))
        return false;
    // A weekday that is not the date's would be shown as another than printed.
    return weekday == 0 || (DaysFromCivil(year, month, day) % 7 + 7 + 4) % 7 + 1 == weekday;
}

// Reads up to two digits (at least one) of a time field.
bool ReadTimeField(const std::wstring& text, size_t& at, size_t minimum, int& value)
{
    const size_t start = at;
    value = 0;
    while (at < text.size() && IsDigit(text[at]) && at - start < 2)
        value = value * 10 + (text[at++] - L'0');
    return at - start >= minimum && (at == text.size() || !IsDigit(text[at]));
}

bool ReadTime(const std::wstring& text, double& fraction)
{
    size_t at = 0;
    int hour = 0, minute = 0, second = 0;
    double parts = 0;
    if (!ReadTimeField(text, at, 1, hour) || at >= text.size() || text[at] != L':')
        return false;
    ++at;
    if (!ReadTimeField(text, at, 2, minute))
        return false;
    if (at < text.size() && text[at] == L':')
    {
        ++at;
        if (!ReadTimeField(text, at, 2, second))
            return false;
        if (at < text.size() && text[at] == L'.')
        {
            double scale = 0.1;
            size_t digits = 0;
            for (++at; at < text.size() && IsDigit(text[at]); ++at, ++digits, scale /= 10)
                parts += (text[at] - L'0') * scale;
            if (digits == 0)
                return false;
        }
    }
    while (at < text.size() && text[at] == L' ')
        ++at;
    const std::wstring marker = text.substr(at);
    if (!marker.empty())
    {
        const bool am = _wcsicmp(marker.c_str(), L"am") == 0 || _wcsicmp(marker.c_str(), L"a") == 0;
        const bool pm = _wcsicmp(marker.c_str(), L"pm") == 0 || _wcsicmp(marker.c_str(), L"p") == 0;
        if ((!am && !pm) || hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    fraction = (hour * 3600.0 + minute * 60.0 + second + parts) / 86400.0;
    return true;
}

std::wstring Trimmed(const std::wstring& text)
{
    size_t first = 0, last = text.size();
    while (first < last && std::iswspace(text[first]))
        ++first;
    while (last > first && std::iswspace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

} // namespace

DateTimePattern ReadDateTimePattern(const std::wstring& numberFormat)
{
    DateTimePattern pattern;
    for (wchar_t code : FormatCodes(numberFormat))
    {
        if (code == L'D' || code == L'M' || code == L'Y')
        {
            pattern.showsDate = true;
            if (pattern.order.find(code) == std::wstring::npos)
                pattern.order += code;
        }
        else if (code == L'W')
            pattern.showsWeekday = pattern.showsDate = true;
        else
            pattern.showsTime = true;
    }
    if (pattern.order.size() != 3)
        pattern.order.clear();
    return pattern;
}

bool ReadDateTimeByFormat(const std::wstring& text, const std::wstring& numberFormat, double& serial)
{
    const DateTimePattern pattern = ReadDateTimePattern(numberFormat);
    const std::wstring entry = Trimmed(text);
    std::wstring datePart, timePart;
    if (pattern.showsDate && pattern.showsTime)
    {
        // The time is the last word with a colon, and the date all before it.
        const size_t colon = entry.find(L':');
        if (colon == std::wstring::npos)
            return false;
        size_t start = colon;
        while (start > 0 && IsDigit(entry[start - 1]))
            --start;
        if (start == 0 || entry[start - 1] != L' ')
            return false;
        datePart = Trimmed(entry.substr(0, start));
        timePart = entry.substr(start);
    }
    else if (pattern.showsDate)
        datePart = entry;
    else if (pattern.showsTime)
        timePart = entry;
    else
        return false;

    int days = 0;
    double fraction = 0;
    if (!datePart.empty() && !ReadDate(datePart, pattern, days))
        return false;
    if (!timePart.empty() && !ReadTime(timePart, fraction))
        return false;
    if (datePart.empty() && timePart.empty())
        return false;
    serial = days + fraction;
    return true;
}

std::wstring SerialNumberText(double serial)
{
    wchar_t text[64];
    swprintf(text, 64, L"%.15g", serial);
    return text;
}
