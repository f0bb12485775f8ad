#pragma once
// Writes a conversion's cell grid into a new Excel workbook through automation: left open
// (Excel sheet), saved under the output file name (Excel file), or copied to the clipboard.
#include "table/ConversionMessages.h"
#include "table/GridExporter.h"

#include <string>
#include <vector>

class ExcelApplication;
class ExcelRange;
class ExcelWorkbook;
class ExcelWorksheet;
class ConvertingTableCell;
struct SpreadsheetEntry;

struct ExcelExportOptions
{
    bool keepFormatting = false;
    bool mergeCells = false;
    std::wstring numberFormat;
    std::wstring currencyFormat;
    std::wstring dateFormat;
    std::wstring timeFormat;
};

class ExcelExporter : public GridExporter
{
public:
    explicit ExcelExporter(const ExcelExportOptions& options) : m_options(options) {}

    // Targets Excel sheet, Excel file and clipboard as Excel sheet.
    bool Export(TableConverter& converter, const ConvertingTableGrid& grid, ConversionTarget target,
                const std::wstring& outputFileName, int32_t progressRange) override;

private:
    // Everything after the workbook was made; false after a cancel or a refused save (its message
    // set). Raises what automation raises.
    bool Fill(TableConverter& converter, const ConvertingTableGrid& grid, ConversionTarget target,
              const std::wstring& outputFileName, int32_t progressRange, ExcelApplication& app, ExcelWorkbook& book,
              std::wstring& keptAs);
    // False after a cancel (the workbook then is closed unsaved).
    bool WriteRows(TableConverter& converter, const ConvertingTableGrid& grid, ExcelWorkbook& book,
                   ExcelWorksheet& sheet, int32_t progressRange);
    void WriteCell(const ConvertingTableGrid& grid, const ConvertingTableCell& cell, ExcelWorksheet& sheet, int row,
                   int column);
    void KeepFormatting(const ConvertingTableCell& cell, const SpreadsheetEntry& entry, ExcelRange& range);
    // The options' number format of the cell's column format; empty for Automatic and Text.
    const std::wstring& ColumnFormatOf(const ConvertingTableCell& cell) const;

    ExcelExportOptions m_options;
    std::vector<CutCell> m_cutCells;             // the cells cut to the cell limit
    std::vector<std::wstring> m_textNumberCells; // the names of the cells whose numbers went in as text
};

// Saves the workbook under path without losing a file already there when the save fails: the old
// file is set aside under a temporary name in the same folder and goes only once the save
// succeeded; a failed save puts it back. A file that may not be replaced (ReplaceRefusal) is left
// as it was and nothing is saved: the refusal's message is returned, empty otherwise. Raises what
// SaveAs raises. When the old file could neither be put back after a failed save nor deleted after
// a successful one, keptAs names the file that holds it (empty otherwise).
std::wstring SaveWorkbookReplacing(ExcelWorkbook& book, const std::wstring& path, std::wstring& keptAs);
