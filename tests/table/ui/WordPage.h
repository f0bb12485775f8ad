#pragma once
// Reads a Word table back from the RTF Word put on the clipboard, as a reader lays it out: the
// page's text width, the right edges of the first row's cells, and the width of a text in the
// font the RTF names.
#include <windows.h>

#include <regex>
#include <string>
#include <vector>

class WordPage
{
public:
    explicit WordPage(const std::string& rtf)
    {
        std::smatch found;
        auto number = [&](const char* control) {
            return std::regex_search(rtf, found, std::regex(std::string("\\\\") + control + "(-?\\d+)"))
                       ? std::stol(found[1])
                       : -1L;
        };
        const long paper = number("paperw"), left = number("margl"), right = number("margr");
        textWidth = paper > 0 && left >= 0 && right >= 0 ? paper - left - right : -1;
        gap = number("trgaph");
        if (std::regex_search(rtf, found, std::regex("\\{\\\\f0\\\\f[a-z]+ ([^;]*);")))
            fontName = found[1];
        const size_t rowStart = rtf.find("\\trowd");
        const size_t rowEnd = rtf.find('\n', rowStart);
        if (rowStart != std::string::npos)
        {
            const std::string row = rtf.substr(rowStart, rowEnd - rowStart);
            const std::regex cellx("\\\\cellx(\\d+)");
            for (auto it = std::sregex_iterator(row.begin(), row.end(), cellx); it != std::sregex_iterator(); ++it)
                cellRights.push_back(std::stol((*it)[1]));
        }
    }

    // The room for text inside the 0-based column.
    long Inside(size_t column) const { return cellRights[column] - (column ? cellRights[column - 1] : 0) - 2 * gap; }

    // The width in twips of a text at the size in points, in the RTF's font.
    double Twips(const std::wstring& text, double size) const
    {
        HDC dc = CreateCompatibleDC(nullptr);
        LOGFONTW logFont{};
        logFont.lfHeight = -1000;
        logFont.lfCharSet = DEFAULT_CHARSET;
        MultiByteToWideChar(CP_ACP, 0, fontName.c_str(), -1, logFont.lfFaceName, LF_FACESIZE);
        HFONT font = CreateFontIndirectW(&logFont);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        return extent.cx * size * 20.0 / 1000;
    }

    // The words of a text: what lies between spaces, TABs and line breaks.
    static std::vector<std::wstring> Words(const std::wstring& text)
    {
        std::vector<std::wstring> words(1);
        for (wchar_t c : text)
        {
            if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v')
            {
                if (!words.back().empty())
                    words.emplace_back();
            }
            else
            {
                words.back() += c;
            }
        }
        if (words.back().empty())
            words.pop_back();
        return words;
    }

    long textWidth = -1;
    long gap = -1;
    std::string fontName;
    std::vector<long> cellRights;
};
