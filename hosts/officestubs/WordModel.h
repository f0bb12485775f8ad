// What the word-processor stand-in keeps: documents with one table, the selection and the typing font.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace officestubs {

struct WdRun {
    std::wstring text;
    double size = 0;  // 0: the default size
    long color = -1;  // -1: automatic; else COLORREF
};

struct WdCell {
    std::vector<WdRun> runs;
    bool rightToLeft = false;
    long rowSpan = 1, columnSpan = 1;
    bool covered = false; // merged into the block whose top-left cell is (ownerRow, ownerColumn)
    long ownerRow = 0, ownerColumn = 0;
    std::wstring Text() const;
};

// Character positions: the cells in row order, each its text and an end-of-cell mark, each row an
// end-of-row mark, then the document's closing paragraph mark.
struct WdTable {
    long rows = 0, columns = 0;
    std::vector<WdCell> cells;
    long autoFit = -1;

    WdCell& At(long row, long column) { return cells[(row - 1) * columns + (column - 1)]; }
    const WdCell& At(long row, long column) const { return cells[(row - 1) * columns + (column - 1)]; }
    long CellStart(long row, long column) const;
    long CellEnd(long row, long column) const; // after the end-of-cell mark
    long Length() const;
    bool Locate(long position, long& row, long& column) const;
};

struct WdDocument {
    std::shared_ptr<WdTable> table;
    long paragraphDirection = -1;
    bool closed = false;
    long Length() const { return (table ? table->Length() : 0) + 1; }
};

struct WdFont {
    double size = 0;
    double sizeBi = 0;
    long color = -1;
};

struct WdSelection {
    enum Kind { None, InsertionPoint, Cell, Range, Document } kind = None;
    std::shared_ptr<WdDocument> document;
    long row = 0, column = 0; // Cell
    long start = 0, end = 0;  // Range
};

struct WdApplication {
    std::wstring version;
    bool older = false; // a major version below 9
    bool quit = false;
    std::vector<std::shared_ptr<WdDocument>> documents;
    WdSelection selection;
    WdFont font;
};

// The page of a new document: Letter with margins of an inch, in twips, and the font its text
// is shown in unless a size was typed.
const long kWdPageWidth = 12240, kWdPageHeight = 15840, kWdMargin = 1440;
const long kWdTextWidth = kWdPageWidth - 2 * kWdMargin;
const long kWdCellGap = 108; // the space left and right of a cell's text
const double kWdDefaultSize = 11;
extern const wchar_t kWdFontName[];

// The columns' widths in twips, laid out as the application does: a new table's columns share
// the text width evenly; AutoFitBehavior(1) fits them to their contents, where a column never
// gets narrower than its widest word and the table may run past the margin; AutoFitBehavior(2)
// fits the table into the text width, giving each column its contents' share and narrowing the
// columns with the widest words first where even these do not fit.
std::vector<long> ColumnWidths(const WdTable& table);

// A word of a cell that its column is too narrow for and that the application breaks between
// two of its characters.
struct WdBrokenWord {
    long row, column;
    std::wstring word;
};
std::vector<WdBrokenWord> BrokenWords(const WdTable& table, const std::vector<long>& widths);

// The table as the clipboard gets it: an RTF table with merged cells, and TAB/CR LF text.
std::string TableRtf(const WdTable& table);
std::wstring TableText(const WdTable& table);

} // namespace officestubs
