#include "table/ui/ExcelExporter.h"

#include "table/ConversionMessages.h"
#include "table/ProgressInterface.h"
#include "table/SetAsideFile.h"
#include "table/SpreadsheetEntry.h"
#include "table/SpreadsheetText.h"
#include "table/TableConverter.h"
#include "table/ui/AutomationMessages.h"
#include "table/ui/AutomationSupport.h"
#include "table/ui/CellTextRuns.h"
#include "table/ui/ComApartment.h"
#include "table/ui/ExcelAutomation.h"
#include "table/ui/ExportGrid.h"

#include <cwchar>

namespace {

const long kOneWorksheetTemplate = -4167;
const long kAlignTop = -4160;
const long kRightToLeft = -5004;
const long kExclusiveAccess = 2;
const int kFirstSheetRow = 4;
const long kLargestExcelSize = 409;

COleVariant Text(const std::wstring& text)
{
    return COleVariant(text.c_str());
}

COleVariant False()
{
    return COleVariant(static_cast<short>(FALSE), VT_BOOL);
}

void CloseUnsaved(ExcelWorkbook& book)
{
    book.Close(False(), OmittedArgument(), OmittedArgument());
}

// Runs a clean-up step whose own failure must not hide the failure being handled.
template <class Step> void IgnoringFailure(Step step)
{
    try {
        step();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

} // namespace

std::wstring SaveWorkbookReplacing(ExcelWorkbook& book, const std::wstring& path, std::wstring& keptAs)
{
    keptAs.clear();
    // The file may have become read-only, or been opened elsewhere, since the export began.
    std::wstring refusal = ReplaceRefusal(path);
    if (!refusal.empty())
        return refusal;
    // Where the old file cannot be moved, the save would meet it: another program has just taken it.
    SetAsideFile old(path);
    if (!old.IsSetAside() && !(refusal = ReplaceRefusal(path)).empty())
        return refusal;
    try {
        book.SaveAs(Text(path), OmittedArgument(), OmittedArgument(), OmittedArgument(), OmittedArgument(), False(),
                    kExclusiveAccess, OmittedArgument(), False(), OmittedArgument(), OmittedArgument());
    } catch (...) {
        if (!old.Restore())
            keptAs = old.SetAsidePath();
        throw;
    }
    if (!old.Discard())
        keptAs = old.SetAsidePath();
    return std::wstring();
}

bool ExcelExporter::Export(TableConverter& converter, const ConvertingTableGrid& grid, ConversionTarget target,
                           const std::wstring& outputFileName, int32_t progressRange)
{
    // A file that may not be replaced is refused before Excel starts, and again when it is saved.
    if (target == TargetExcelFile)
    {
        const std::wstring refusal = ReplaceRefusal(outputFileName);
        if (!refusal.empty())
        {
            converter.SetError(refusal, true);
            return false;
        }
    }
    ComApartment com;
    ExcelApplication app;
    if (!app.CreateDispatch(_T("Excel.Application"))) {
        converter.SetError(AutomationMessages::ExcelLoadFailed, true);
        return false;
    }
    std::wstring keptAs;
    m_cutCells.clear();
    m_textNumberCells.clear();
    try {
        ExcelWorkbooks books(app.GetWorkbooks());
        ExcelWorkbook book(books.Add(COleVariant(kOneWorksheetTemplate)));
        try {
            if (!Fill(converter, grid, target, outputFileName, progressRange, app, book, keptAs))
                return false;
            std::wstring notice = CutCellsNotice(m_cutCells, m_textNumberCells);
            if (!keptAs.empty())
                notice += (notice.empty() ? L"" : L"\n") +
                          FormatMessageText(AutomationMessages::OldFileNotRemoved, {outputFileName, keptAs});
            converter.SetNotice(notice);
            return true;
        } catch (...) {
            // Excel stays hidden for the clipboard: a workbook left open there would keep it
            // running unseen, whatever the failure.
            if (target == TargetClipboardExcel)
                IgnoringFailure([&] { CloseUnsaved(book); });
            throw;
        }
    } catch (CException* e) {
        const std::wstring text = ExceptionText(e);
        e->Delete();
        std::wstring error = FormatMessageText(AutomationMessages::ExcelException, {text});
        if (!keptAs.empty())
            error += L"\n" + FormatMessageText(AutomationMessages::OldFileKeptAs, {keptAs});
        converter.SetError(error, false);
        return false;
    }
}

bool ExcelExporter::Fill(TableConverter& converter, const ConvertingTableGrid& grid, ConversionTarget target,
                         const std::wstring& outputFileName, int32_t progressRange, ExcelApplication& app,
                         ExcelWorkbook& book, std::wstring& keptAs)
{
    ProgressInterface* progress = converter.GetProgress();
    book.Activate();
    ExcelWorksheets sheets(book.GetWorksheets());
    ExcelWorksheet sheet(sheets.GetItem(COleVariant(1L)));
    if (progress)
        progress->SetStatusText(AutomationMessages::WritingExcel);

    if (!WriteRows(converter, grid, book, sheet, progressRange))
        return false;

    ExcelRange used(sheet.GetUsedRange());
    ExcelRange columns(used.GetColumns());
    columns.AutoFit();
    switch (target) {
    case TargetExcelFile:
        if (progress)
            progress->SetStatusText(AutomationMessages::SavingExcelFile);
        {
            const std::wstring refusal = SaveWorkbookReplacing(book, outputFileName, keptAs);
            if (!refusal.empty())
            {
                // The table is not kept anywhere: the message says so, and no hidden Excel holds it.
                IgnoringFailure([&] { CloseUnsaved(book); });
                converter.SetError(refusal, true);
                return false;
            }
            app.SetVisible(TRUE);
            return true;
        }
    case TargetClipboardExcel:
        if (progress)
            progress->SetStatusText(AutomationMessages::CopyingExcel);
        used.Copy(OmittedArgument());
        CloseUnsaved(book);
        return true;
    default:
        app.SetVisible(TRUE);
        return true;
    }
}

bool ExcelExporter::WriteRows(TableConverter& converter, const ConvertingTableGrid& grid, ExcelWorkbook& book,
                              ExcelWorksheet& sheet, int32_t progressRange)
{
    ProgressInterface* progress = converter.GetProgress();
    const int rowCount = GridRowCount(grid);
    const int32_t half = progressRange / 2;
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < GridCellCount(grid, row); ++column) {
            const ConvertingTableCell& cell = GridCell(grid, row, column);
            if (CellHasWords(cell))
                WriteCell(grid, cell, sheet, kFirstSheetRow + row, column + 1);
        }
        if (progress) {
            // 64-bit: row x half passes 32 bits on long conversions.
            progress->SetPos(static_cast<int32_t>(half + static_cast<int64_t>(row) * half / rowCount));
            if (progress->IsCanceled()) {
                CloseUnsaved(book);
                return false;
            }
        }
    }
    return true;
}

const std::wstring& ExcelExporter::ColumnFormatOf(const ConvertingTableCell& cell) const
{
    static const std::wstring none;
    switch (CellFormatOf(cell)) {
    case CellFormatNumber: return m_options.numberFormat;
    case CellFormatCurrency: return m_options.currencyFormat;
    case CellFormatDate: return m_options.dateFormat;
    case CellFormatTime: return m_options.timeFormat;
    default: return none;
    }
}

void ExcelExporter::WriteCell(const ConvertingTableGrid& grid, const ConvertingTableCell& cell,
                              ExcelWorksheet& sheet, int row, int column)
{
    const std::wstring name = GetExcelCellName(row, column);
    ExcelRange range(sheet.GetRange(Text(name), Text(name)));
    // A line break is one LF in a cell; the rest of a text longer than a cell holds is dropped
    // and the user told afterwards.
    std::wstring text = WithSpreadsheetLineBreaks(CellText(grid, cell));
    if (CutToCellLimit(text))
        m_cutCells.push_back(CutCell{name, text.size()});
    // The value is typed after its format, so that the spreadsheet reads it under that format.
    const SpreadsheetEntry entry = SpreadsheetEntryFor(CellFormatOf(cell), text, ColumnFormatOf(cell));
    if (entry.keptDigitsAsText)
        m_textNumberCells.push_back(name);
    if (!entry.numberFormat.empty())
        range.SetNumberFormat(Text(entry.numberFormat));
    range.SetFormula(Text(TypedSpreadsheetText(entry.typed)));
    if (m_options.keepFormatting)
        KeepFormatting(cell, entry, range);
    if (CellHasRtl(cell))
        range.SetReadingOrder(kRightToLeft);
    const int32_t span = CellSpan(cell);
    if (m_options.mergeCells && span != 0) {
        const std::wstring last = GetExcelCellName(row + (span >> 16), column + (span & 0xFFFF));
        ExcelRange block(sheet.GetRange(Text(name), Text(last)));
        block.Merge(False());
        block.SetVerticalAlignment(COleVariant(kAlignTop));
    }
}

void ExcelExporter::KeepFormatting(const ConvertingTableCell& cell, const SpreadsheetEntry& entry, ExcelRange& range)
{
    const std::vector<ExportWord> words = CellWords(cell);
    std::vector<std::pair<std::wstring, bool>> texts;
    for (const ExportWord& word : words)
        texts.emplace_back(word.text, word.spaceFollows);
    // A date or time shows none of the printed characters: it takes its first word's look whole.
    const std::vector<CellTextRun> runs =
        entry.isSerial ? std::vector<CellTextRun>{CellTextRun{1, static_cast<int>(entry.typed.size()), 0}}
                       : FindCellTextRuns(texts, entry.typed);
    for (const CellTextRun& run : runs) {
        const ExportWord& word = words[run.word];
        ExcelRange characters(range.GetCharacters(COleVariant(static_cast<long>(run.start)),
                                                  COleVariant(static_cast<long>(run.length))));
        ExcelFont font(characters.GetFont());
        font.SetColor(COleVariant(static_cast<long>(word.color & 0xFFFFFF)));
        if (const long size = WholePoints(word.size, kLargestExcelSize))
            font.SetSize(COleVariant(size));
    }
}
