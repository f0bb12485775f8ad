#include "table/SpreadsheetText.h"

#include <cmath>
#include <cwchar>

namespace
{

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The spreadsheet's mark of a typed text, dropped from what the cell holds.
const wchar_t TextMarker = L'\'';

bool StartsWithTextMarker(const std::wstring& text)
{
    return !text.empty() && text[0] == TextMarker;
}

// The digits of a number as the spreadsheet reads a typed entry, without its sign, currency,
// grouping, percent or parentheses.
struct NumberDigits
{
    std::wstring integer;  // the digits before the decimal point, grouping commas dropped
    std::wstring fraction; // the digits after it
    std::wstring exponent; // "e" with its sign and digits, or empty
};

// Reads a number without sign or currency from text[at..end), and moves at past what was read.
bool ReadUnsignedNumber(const std::wstring& text, size_t& at, size_t end, NumberDigits& digits)
{
    size_t group = 0;
    bool grouped = false;
    for (; at < end; ++at)
    {
        if (IsDigit(text[at]))
        {
            digits.integer += text[at];
            ++group;
        }
        else if (text[at] == L',' && group > 0 && (grouped ? group == 3 : group <= 3))
        {
            grouped = true;
            group = 0;
        }
        else
            break;
    }
    // A comma needs a whole group of three after it: "1,234", not "1,23" or "1,".
    if (grouped && group != 3)
        return false;
    if (at < end && text[at] == L'.')
    {
        for (++at; at < end && IsDigit(text[at]); ++at)
            digits.fraction += text[at];
    }
    if (digits.integer.empty() && digits.fraction.empty())
        return false;
    if (at < end && (text[at] == L'e' || text[at] == L'E'))
    {
        digits.exponent += L'e';
        ++at;
        if (at < end && (text[at] == L'+' || text[at] == L'-'))
            digits.exponent += text[at++];
        const size_t exponentStart = at;
        for (; at < end && IsDigit(text[at]); ++at)
            digits.exponent += text[at];
        if (at == exponentStart)
            return false;
    }
    return true;
}

// The number's syntax in text[begin..end) and whether its value is one the spreadsheet can hold.
bool ReadNumberIn(const std::wstring& text, size_t begin, size_t end, NumberDigits& digits)
{
    size_t at = begin;
    if (at < end && (text[at] == L'+' || text[at] == L'-'))
        ++at;
    if (at < end && text[at] == L'$')
        ++at;
    if (!ReadUnsignedNumber(text, at, end, digits))
        return false;
    if (at < end && text[at] == L'%')
        ++at;
    if (at != end)
        return false;
    std::wstring plain = digits.integer.empty() ? std::wstring(1, L'0') : digits.integer;
    plain += L'.';
    plain += digits.fraction;
    plain += digits.exponent;
    const double value = std::wcstod(plain.c_str(), nullptr);
    return std::isfinite(value) && std::fabs(value) <= 9.99999999999999e307;
}

bool ReadSpreadsheetNumber(const std::wstring& text, NumberDigits& digits)
{
    if (text.size() >= 2 && text.front() == L'(' && text.back() == L')')
        return text[1] != L'+' && text[1] != L'-' && ReadNumberIn(text, 1, text.size() - 1, digits);
    return ReadNumberIn(text, 0, text.size(), digits);
}

} // namespace

bool IsSpreadsheetNumber(const std::wstring& text)
{
    NumberDigits digits;
    return ReadSpreadsheetNumber(text, digits);
}

bool LooksLikeFormula(const std::wstring& text)
{
    if (text.empty())
        return false;
    const wchar_t first = text[0];
    if (first != L'=' && first != L'+' && first != L'-' && first != L'@')
        return false;
    return first == L'=' || first == L'@' || !IsSpreadsheetNumber(text);
}

bool HasMoreDigitsThanKept(const std::wstring& text)
{
    NumberDigits digits;
    if (!ReadSpreadsheetNumber(text, digits))
        return false;
    // Leading zeros, and trailing zeros of a fraction, are no significant digits; the zeros that
    // end a whole number are counted, as an id's digits.
    std::wstring fraction = digits.fraction;
    while (!fraction.empty() && fraction.back() == L'0')
        fraction.pop_back();
    const std::wstring all = digits.integer + fraction;
    const size_t first = all.find_first_not_of(L'0');
    return first != std::wstring::npos && all.size() - first > static_cast<size_t>(SpreadsheetDigits);
}

bool HasLeadingZeros(const std::wstring& text)
{
    NumberDigits digits;
    return ReadSpreadsheetNumber(text, digits) && digits.integer.size() > 1 && digits.integer[0] == L'0';
}

std::wstring WithSpreadsheetLineBreaks(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'\r')
        {
            out += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        }
        else
            out += text[i];
    }
    return out;
}

std::wstring TypedSpreadsheetText(const std::wstring& text)
{
    return StartsWithTextMarker(text) ? TextMarker + text : text;
}

bool CutToCellLimit(std::wstring& text)
{
    // The marker in front counts against the limit as the entry is typed.
    const size_t limit = SpreadsheetCellLimit - (StartsWithTextMarker(text) ? 1 : 0);
    if (text.size() <= limit)
        return false;
    size_t length = limit;
    // The high half of a pair would be left without its low half.
    if (text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length;
    text.resize(length);
    return true;
}

std::wstring ClipboardCellText(const std::wstring& text)
{
    // A paste reads a cell that starts with a double quote as quoted: `"Hi", she said` would lose
    // its quotes, and an unbalanced one would run on into the next cells.
    if (text.find_first_of(L"\t\r\n") == std::wstring::npos && (text.empty() || text[0] != L'"'))
        return text;
    std::wstring quoted = L"\"";
    for (wchar_t c : text)
    {
        quoted += c;
        if (c == L'"')
            quoted += L'"';
    }
    return quoted + L'"';
}
