#pragma once
// The texts a conversion reports. Those marked "detail" are shown inside ConversionErrorMessage.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace ConversionMessages {

constexpr const wchar_t* EmptyLayout = L"Cannot convert with an empty layout";
constexpr const wchar_t* TooManyWordPages =
    L"Too many pages: Word doesn't support tables with data from more then %d pages.";
constexpr const wchar_t* NoData = L"No data available for conversion";
constexpr const wchar_t* ParsingPage = L"Parsing page %d (%d out of %d)";
constexpr const wchar_t* PreparingCopy = L"Preparing data for copy";
constexpr const wchar_t* EmptyClipboardText = L"Cannot copy an empty string to clipboard";
// Details:
constexpr const wchar_t* SetClipboardDataFailed = L"Unable to set Clipboard data";
constexpr const wchar_t* ClipboardAllocFailed = L"Failed to allocate memory for clipboard";
constexpr const wchar_t* OpenClipboardFailed = L"Failed to open clipboard";
constexpr const wchar_t* EmptyClipboardFailed = L"Failed to empty clipboard";
constexpr const wchar_t* SetClipboardFailed = L"Failed to set clipboard data";
constexpr const wchar_t* PageParseFailed = L"Page %d could not be read";
constexpr const wchar_t* PagesUnavailable = L"The pages could not be read";
constexpr const wchar_t* InvalidPageRange = L"The page range is not valid";
constexpr const wchar_t* TargetNotAvailable = L"This conversion target is not available";
constexpr const wchar_t* UnexpectedError = L"Unexpected error: %s";
// Told once after a conversion that had to cut cells to what a spreadsheet cell holds; the
// cells are named as the spreadsheet names them, with the characters kept of them (fewer than
// the limit where a character of two units or a leading apostrophe had to fit).
constexpr const wchar_t* CellCut = L"1 cell was too long for a spreadsheet cell, which holds at most 32,767 "
                                   L"characters: only its first %s characters were written (%s).";
constexpr const wchar_t* CellsCut = L"%d cells were too long for a spreadsheet cell, which holds at most 32,767 "
                                    L"characters: only their first %s characters were written (%s).";
// Told in the same message for the cells of Number, Currency, Date and Time columns whose
// numbers went in as text because a spreadsheet would have rounded them.
constexpr const wchar_t* NumberKeptAsText = L"1 cell held a number of more than 15 digits, more than a spreadsheet "
                                            L"keeps: it was written as text, so that no digit is lost (%s).";
constexpr const wchar_t* NumbersKeptAsText = L"%d cells held numbers of more than 15 digits, more than a spreadsheet "
                                             L"keeps: they were written as text, so that no digit is lost (%s).";
// A file target that a conversion may not replace: it ends with one of these, the file as it was.
constexpr const wchar_t* TargetReadOnly =
    L"The table was not saved: '%s' is read-only. The file was left as it was; convert again under another name.";
constexpr const wchar_t* TargetInUse =
    L"The table was not saved: '%s' is in use by another program. The file was left as it was; close it there, "
    L"or convert again under another name.";
constexpr const wchar_t* TargetIsFolder =
    L"The table was not saved: '%s' is a folder. It was left as it was; convert again under another name.";
// The frame around a detail.
constexpr const wchar_t* ConversionError = L"An error occured during conversion:\n%s";

constexpr int WordPageLimit = 20;

} // namespace ConversionMessages

// Fills the %d and %s places of a text above, in order, with the given values; "%%" gives "%".
// Places beyond the values stay empty.
std::wstring FormatMessageText(const wchar_t* format, std::initializer_list<std::wstring> values);

// The message a user sees for a failed conversion: the text itself when it is final, else the
// text inside the general conversion error.
std::wstring ConversionErrorMessage(const std::wstring& errorText, bool errorIsFinal);

// A cell cut to what a spreadsheet cell holds: its name and the characters (UTF-16 units) kept.
struct CutCell {
    std::wstring name;
    size_t kept = 0;
};

// The message after a conversion that cut the given cells (CellCut or CellsCut, with the number
// kept, or the smallest and largest "32,766 to 32,767" where they differ) and wrote the numbers of
// the cells named in keptAsText as text (NumberKeptAsText or NumbersKeptAsText), one line each;
// the first CutCellsNamed names of each are listed, the others counted. Empty when both lists are.
constexpr size_t CutCellsNamed = 10;
std::wstring CutCellsNotice(const std::vector<CutCell>& cutCells,
                            const std::vector<std::wstring>& keptAsText = std::vector<std::wstring>());
