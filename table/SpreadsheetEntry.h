#pragma once
// What a spreadsheet cell is given for one converted cell, by its column's format: a value only
// where the printed text is a value the spreadsheet holds exactly and the column shows it as
// printed; everything else as text, so that the spreadsheet's own reading of a typed entry (its
// locale's dates, its booleans, formulas, rounded digits, dropped zeros) changes nothing.
#include <cstdint>
#include <string>

struct SpreadsheetEntry
{
    // The number format set before the entry is typed; none (the spreadsheet's General) when empty.
    std::wstring numberFormat;
    // What the cell is to hold: the printed text, or the serial number of a date or time. It is
    // typed as TypedSpreadsheetText gives it, so that a leading apostrophe stays.
    std::wstring typed;
    // True when typed is a date or time's serial number rather than the printed text.
    bool isSerial = false;
    // True when the column asked for a value but the text, a number with more digits than the
    // spreadsheet keeps, went in as text: the user is told which cells.
    bool keptDigitsAsText = false;
};

// The entry for a cell text in a column of the given CellFormat shown with the given number
// format (the options' format for Number, Currency, Date and Time columns; unused otherwise):
// - Text columns, and texts the spreadsheet would take for a formula: text.
// - Automatic: a number (IsSpreadsheetNumber) with no more digits than kept and no leading zeros,
//   under General; anything else text, so "007", an id of 18 digits or a printed "1/2" arrive as
//   printed.
// - Number and Currency: a number with no more digits than kept, under the column's format
//   ("007" becomes 7, as asked); anything else text.
// - Date and Time: the text read by the column's format (ReadDateTimeByFormat) and typed as its
//   serial number under that format; a text that does not fit it stays text.
SpreadsheetEntry SpreadsheetEntryFor(int32_t cellFormat, const std::wstring& text, const std::wstring& columnFormat);
