#include "table/ConversionMessages.h"

#include <algorithm>

std::wstring FormatMessageText(const wchar_t* format, std::initializer_list<std::wstring> values)
{
    std::wstring text;
    auto next = values.begin();
    for (const wchar_t* p = format; *p; ++p) {
        if (p[0] == L'%' && p[1] == L'%') {
            text += L'%';
            ++p;
        } else if (p[0] == L'%' && (p[1] == L'd' || p[1] == L's')) {
            if (next != values.end())
                text += *next++;
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

std::wstring ConversionErrorMessage(const std::wstring& errorText, bool errorIsFinal)
{
    if (errorIsFinal)
        return errorText;
    return FormatMessageText(ConversionMessages::ConversionError, {errorText});
}

namespace {

// The first CutCellsNamed names, the others counted: "A4, A5, ... A13 and 2 more".
std::wstring ListedNames(const std::vector<std::wstring>& cellNames)
{
    std::wstring names;
    for (size_t i = 0; i < cellNames.size() && i < CutCellsNamed; ++i)
        names += (i ? L", " : L"") + cellNames[i];
    if (cellNames.size() > CutCellsNamed)
        names += L" and " + std::to_wstring(cellNames.size() - CutCellsNamed) + L" more";
    return names;
}

// "32,767": the messages' thousands separators.
std::wstring GroupedNumber(size_t number)
{
    std::wstring digits = std::to_wstring(number);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, L',');
    return digits;
}

std::wstring CutText(const std::vector<CutCell>& cutCells)
{
    if (cutCells.empty())
        return std::wstring();
    std::vector<std::wstring> names;
    size_t fewest = cutCells.front().kept, most = fewest;
    for (const CutCell& cell : cutCells) {
        names.push_back(cell.name);
        fewest = (std::min)(fewest, cell.kept);
        most = (std::max)(most, cell.kept);
    }
    const std::wstring kept =
        fewest == most ? GroupedNumber(most) : GroupedNumber(fewest) + L" to " + GroupedNumber(most);
    if (cutCells.size() == 1)
        return FormatMessageText(ConversionMessages::CellCut, {kept, ListedNames(names)});
    return FormatMessageText(ConversionMessages::CellsCut,
                             {std::to_wstring(cutCells.size()), kept, ListedNames(names)});
}

std::wstring KeptAsTextText(const std::vector<std::wstring>& keptAsText)
{
    if (keptAsText.empty())
        return std::wstring();
    if (keptAsText.size() == 1)
        return FormatMessageText(ConversionMessages::NumberKeptAsText, {ListedNames(keptAsText)});
    return FormatMessageText(ConversionMessages::NumbersKeptAsText,
                             {std::to_wstring(keptAsText.size()), ListedNames(keptAsText)});
}

} // namespace

std::wstring CutCellsNotice(const std::vector<CutCell>& cutCells, const std::vector<std::wstring>& keptAsText)
{
    const std::wstring cut = CutText(cutCells);
    const std::wstring asText = KeptAsTextText(keptAsText);
    return cut + (cut.empty() || asText.empty() ? L"" : L"\n") + asText;
}
