#include "WordModel.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace officestubs {

std::wstring WdCell::Text() const
{
    std::wstring text;
    for (const WdRun& run : runs)
        text += run.text;
    return text;
}

long WdTable::CellStart(long row, long column) const
{
    long position = 0;
    for (long r = 1; r <= rows; ++r) {
        for (long c = 1; c <= columns; ++c) {
            if (r == row && c == column)
                return position;
            position += static_cast<long>(At(r, c).Text().size()) + 1;
        }
        position += 1;
    }
    return position;
}

long WdTable::CellEnd(long row, long column) const
{
    return CellStart(row, column) + static_cast<long>(At(row, column).Text().size()) + 1;
}

long WdTable::Length() const
{
    return CellStart(rows + 1, 1);
}

bool WdTable::Locate(long position, long& row, long& column) const
{
    for (long r = 1; r <= rows; ++r)
        for (long c = 1; c <= columns; ++c)
            if (position >= CellStart(r, c) && position < CellEnd(r, c)) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

namespace {

std::string RtfText(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'{' || c == L'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == L'\r' || c == L'\n') {
            out += "\\par ";
        } else if (c == L'\v') {
            out += "\\line ";
        } else if (c == L'\t') {
            out += "\\tab ";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\u" + std::to_string(static_cast<short>(c)) + "?";
        }
    }
    return out;
}

long CellRight(const std::vector<long>& widths, long column)
{
    long right = 0;
    for (long c = 0; c < column; ++c)
        right += widths[static_cast<size_t>(c)];
    return right;
}

} // namespace

const wchar_t kWdFontName[] = L"Arial";

namespace {

// Measures text in the document's font as the screen shows it, at any size.
class TextMeasure {
public:
    TextMeasure() : m_dc(CreateCompatibleDC(nullptr))
    {
        LOGFONTW font{};
        font.lfHeight = -kEm;
        font.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(font.lfFaceName, kWdFontName, LF_FACESIZE);
        m_font = CreateFontIndirectW(&font);
        if (m_dc && m_font)
            m_old = SelectObject(m_dc, m_font);
    }
    ~TextMeasure()
    {
        if (m_old)
            SelectObject(m_dc, m_old);
        if (m_font)
            DeleteObject(m_font);
        if (m_dc)
            DeleteDC(m_dc);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // In twips, at the size in points.
    double Twips(const std::wstring& text, double size) const
    {
        if (text.empty())
            return 0;
        SIZE extent{};
        if (!m_old || !GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &extent))
            return 12.0 * size * static_cast<double>(text.size()); // about 0.6 of the size a character
        return extent.cx * size * 20.0 / kEm;
    }

private:
    static const int kEm = 1000; // measured large, so that no rounding of the screen's shows
    HDC m_dc;
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};

bool IsLineBreak(wchar_t c)
{
    return c == L'\r' || c == L'\n' || c == L'\v';
}

struct CellExtent {
    double widestWord = 0, widestLine = 0;
    std::vector<std::pair<std::wstring, double>> words; // each word and its width
};

// The cell's words (between spaces, TABs and line breaks; a word may run on over runs of other
// sizes) and lines, in twips.
CellExtent MeasureCell(const WdCell& cell, const TextMeasure& measure)
{
    CellExtent extent;
    double word = 0, line = 0;
    std::wstring wordText;
    auto endWord = [&] {
        if (!wordText.empty()) {
            extent.words.emplace_back(wordText, word);
            extent.widestWord = (std::max)(extent.widestWord, word);
        }
        word = 0;
        wordText.clear();
    };
    for (const WdRun& run : cell.runs) {
        const double size = run.size > 0 ? run.size : kWdDefaultSize;
        size_t start = 0;
        for (size_t i = 0; i <= run.text.size(); ++i) {
            const bool end = i == run.text.size();
            const wchar_t c = end ? 0 : run.text[i];
            const bool breaks = !end && (c == L' ' || c == L'\t' || IsLineBreak(c));
            if (!end && !breaks)
                continue;
            const std::wstring piece = run.text.substr(start, i - start);
            const double width = measure.Twips(piece, size);
            word += width;
            wordText += piece;
            line += width;
            if (breaks) {
                endWord();
                line = IsLineBreak(c) ? 0 : line + measure.Twips(std::wstring(1, c == L'\t' ? L' ' : c), size);
            }
            extent.widestLine = (std::max)(extent.widestLine, line);
            start = i + 1;
        }
    }
    endWord();
    return extent;
}

// Shares the width out among columns that need at least their widest word and at most their
// widest line; fill stretches or narrows the table to exactly the width.
std::vector<double> ShareOut(const std::vector<double>& least, const std::vector<double>& most, double width,
                             bool fill)
{
    double sumLeast = 0, sumMost = 0;
    for (size_t i = 0; i < least.size(); ++i) {
        sumLeast += least[i];
        sumMost += most[i];
    }
    std::vector<double> widths(least.size());
    if (sumMost <= width) {
        for (size_t i = 0; i < most.size(); ++i)
            widths[i] = fill ? most[i] * width / sumMost : most[i];
    } else if (sumLeast <= width) {
        // Every column its widest word, and the rest by how much more its lines need.
        for (size_t i = 0; i < least.size(); ++i)
            widths[i] = least[i] + (most[i] - least[i]) * (width - sumLeast) / (sumMost - sumLeast);
    } else if (!fill) {
        widths = least; // past the margin: a word is not broken while the table can grow
    } else {
        // Too wide even for the widest words: the narrow columns keep theirs, the others share
        // what is left evenly and break their words.
        std::vector<size_t> order(least.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return least[a] < least[b]; });
        double left = width;
        for (size_t k = 0; k < order.size(); ++k) {
            const double share = left / static_cast<double>(order.size() - k);
            widths[order[k]] = (std::min)(least[order[k]], share);
            left -= widths[order[k]];
        }
    }
    return widths;
}

} // namespace

std::vector<long> ColumnWidths(const WdTable& table)
{
    const size_t count = static_cast<size_t>(table.columns);
    if (table.autoFit != 1 && table.autoFit != 2)
        return std::vector<long>(count, kWdTextWidth / (std::max)(table.columns, 1L));
    // Each column at least its widest word and the cell's gaps, at most its widest line; a cell
    // merged across columns adds what it needs beyond them evenly.
    const double kNarrowest = 360, kGaps = 2 * kWdCellGap;
    const TextMeasure measure;
    std::vector<double> least(count, kNarrowest), most(count, kNarrowest);
    for (long r = 1; r <= table.rows; ++r)
        for (long c = 1; c <= table.columns; ++c) {
            const WdCell& cell = table.At(r, c);
            if (cell.covered || cell.columnSpan != 1)
                continue;
            const CellExtent extent = MeasureCell(cell, measure);
            least[c - 1] = (std::max)(least[c - 1], extent.widestWord + kGaps);
            most[c - 1] = (std::max)(most[c - 1], extent.widestLine + kGaps);
        }
    for (long r = 1; r <= table.rows; ++r)
        for (long c = 1; c <= table.columns; ++c) {
            const WdCell& cell = table.At(r, c);
            if (cell.covered || cell.columnSpan == 1)
                continue;
            const CellExtent extent = MeasureCell(cell, measure);
            double spannedLeast = 0, spannedMost = 0;
            for (long k = c; k < c + cell.columnSpan; ++k) {
                spannedLeast += least[k - 1];
                spannedMost += most[k - 1];
            }
            for (long k = c; k < c + cell.columnSpan; ++k) {
                least[k - 1] += (std::max)(0.0, extent.widestWord + kGaps - spannedLeast) / cell.columnSpan;
                most[k - 1] += (std::max)(0.0, extent.widestLine + kGaps - spannedMost) / cell.columnSpan;
            }
        }
    for (size_t i = 0; i < count; ++i)
        most[i] = (std::max)(most[i], least[i]);
    const std::vector<double> shared = ShareOut(least, most, kWdTextWidth, table.autoFit == 2);
    std::vector<long> widths(count);
    for (size_t i = 0; i < count; ++i)
        widths[i] = static_cast<long>(std::ceil(shared[i]));
    // Rounded up so that a word measured to fit does; the table's width is kept where it was
    // given.
    long total = 0;
    for (long w : widths)
        total += w;
    if (table.autoFit == 2 && total > kWdTextWidth) {
        // From the widest column, which has the most room to give.
        const auto widest = std::max_element(widths.begin(), widths.end());
        *widest -= (std::min)(total - kWdTextWidth, *widest - 1);
    }
    return widths;
}

std::vector<WdBrokenWord> BrokenWords(const WdTable& table, const std::vector<long>& widths)
{
    std::vector<WdBrokenWord> broken;
    const TextMeasure measure;
    for (long r = 1; r <= table.rows; ++r)
        for (long c = 1; c <= table.columns; ++c) {
            const WdCell& cell = table.At(r, c);
            if (cell.covered)
                continue;
            double inside = -2.0 * kWdCellGap;
            for (long k = c; k < c + cell.columnSpan && k <= table.columns; ++k)
                inside += static_cast<double>(widths[static_cast<size_t>(k - 1)]);
            for (const auto& word : MeasureCell(cell, measure).words)
                if (word.second > inside)
                    broken.push_back(WdBrokenWord{r, c, word.first});
        }
    return broken;
}

std::string TableRtf(const WdTable& table)
{
    std::vector<long> colors;
    for (const WdCell& cell : table.cells)
        for (const WdRun& run : cell.runs)
            if (run.color >= 0 && std::find(colors.begin(), colors.end(), run.color) == colors.end())
                colors.push_back(run.color);

    // The page and the font the widths were measured in, so that a reader shows what was laid out.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss " +
                      RtfText(kWdFontName) + ";}}{\\colortbl;";
    for (long color : colors)
        rtf += "\\red" + std::to_string(color & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) +
               "\\blue" + std::to_string((color >> 16) & 0xFF) + ";";
    rtf += "}\n\\paperw" + std::to_string(kWdPageWidth) + "\\paperh" + std::to_string(kWdPageHeight) +
           "\\margl" + std::to_string(kWdMargin) + "\\margr" + std::to_string(kWdMargin) + "\n";
    const std::vector<long> widths = ColumnWidths(table);
    for (long r = 1; r <= table.rows; ++r) {
        rtf += "\\trowd\\trgaph" + std::to_string(kWdCellGap) + "\\trleft0";
        for (long c = 1; c <= table.columns; ++c) {
            const WdCell& cell = table.At(r, c);
            const long ownerRow = cell.covered ? cell.ownerRow : r;
            const long ownerColumn = cell.covered ? cell.ownerColumn : c;
            const WdCell& owner = table.At(ownerRow, ownerColumn);
            if (owner.rowSpan > 1)
                rtf += r == ownerRow ? "\\clvmgf" : "\\clvmrg";
            if (owner.columnSpan > 1)
                rtf += c == ownerColumn ? "\\clmgf" : "\\clmrg";
            rtf += "\\cellx" + std::to_string(CellRight(widths, c));
        }
        rtf += "\n";
        for (long c = 1; c <= table.columns; ++c) {
            const WdCell& cell = table.At(r, c);
            rtf += "\\pard\\intbl";
            rtf += cell.rightToLeft ? "\\rtlpar " : "\\ltrpar ";
            for (const WdRun& run : cell.runs) {
                rtf += "{\\fs" + std::to_string(static_cast<long>((run.size > 0 ? run.size : kWdDefaultSize) * 2 + 0.5));
                if (run.color >= 0)
                    rtf += "\\cf" + std::to_string(std::find(colors.begin(), colors.end(), run.color) -
                                                    colors.begin() + 1);
                rtf += " " + RtfText(run.text) + "}";
            }
            rtf += "\\cell\n";
        }
        rtf += "\\row\n";
    }
    return rtf + "\\pard\\par}";
}

std::wstring TableText(const WdTable& table)
{
    std::wstring text;
    for (long r = 1; r <= table.rows; ++r) {
        for (long c = 1; c <= table.columns; ++c) {
            if (c > 1)
                text += L'\t';
            text += table.At(r, c).Text();
        }
        text += L"\r\n";
    }
    return text;
}

} // namespace officestubs
