#include "table/ui/ShrunkPageImage.h"

#include <algorithm>

#include "pagemodel/CDCPageImage.h"

namespace
{

BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A memory device context with a 32-bit strip of image rows selected, released together.
class RowStrip
{
public:
    RowStrip(int width, int rows)
    {
        m_dc = ::CreateCompatibleDC(nullptr);
        const BITMAPINFO info = TopDown32(width, rows);
        void* bits = nullptr;
        m_bitmap = m_dc ? ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (m_bitmap)
        {
            m_old = ::SelectObject(m_dc, m_bitmap);
            m_bits = static_cast<const uint32_t*>(bits);
        }
    }
    ~RowStrip()
    {
        if (m_old)
            ::SelectObject(m_dc, m_old);
        if (m_bitmap)
            ::DeleteObject(m_bitmap);
        if (m_dc)
            ::DeleteDC(m_dc);
    }
    RowStrip(const RowStrip&) = delete;
    RowStrip& operator=(const RowStrip&) = delete;

    HDC Dc() const { return m_dc; }
    const uint32_t* Bits() const { return m_bits; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    const uint32_t* m_bits = nullptr;
};

} // namespace

std::vector<uint32_t> ShrunkPageImage::Reduce(const CDCPageImage& image, int width, int height)
{
    const int sourceWidth = image.GetWidth(), sourceHeight = image.GetHeight();
    if (image.IsEmpty() || width < 1 || height < 1 || width > sourceWidth || height > sourceHeight)
        return {};
    // Each target column and row covers the image from its own start to the next one's.
    std::vector<int> columnStart(static_cast<size_t>(width) + 1);
    for (int x = 0; x <= width; ++x)
        columnStart[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * sourceWidth / width);
    // Image rows come over in bands of many target rows: one copy per band, since each copy costs
    // about as much as a copy of the whole image, whatever its size.
    const auto firstRowOf = [&](int y) { return static_cast<int>(static_cast<int64_t>(y) * sourceHeight / height); };
    const int mostRows = (sourceHeight + height - 1) / height;
    constexpr size_t BandBytes = 16u << 20;
    const int bandRows = std::min(
        sourceHeight, std::max(mostRows, static_cast<int>(BandBytes / (static_cast<size_t>(sourceWidth) * 4u))));
    RowStrip strip(sourceWidth, bandRows);
    if (!strip.Bits())
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int bandStart = 0; bandStart < height;)
    {
        const int bandTop = firstRowOf(bandStart);
        int bandEnd = bandStart + 1;
        while (bandEnd < height && firstRowOf(bandEnd + 1) - bandTop <= bandRows)
            ++bandEnd;
        const int bandBottom = firstRowOf(bandEnd);
        const RECT to = {0, 0, sourceWidth, bandBottom - bandTop};
        const RECT from = {0, bandTop, sourceWidth, bandBottom};
        // The same size: the rows are copied, never stretched.
        if (!image.Draw(strip.Dc(), &to, &from))
            return {};
        ::GdiFlush();
        for (int y = bandStart; y < bandEnd; ++y)
        {
            const int top = firstRowOf(y) - bandTop, rows = firstRowOf(y + 1) - firstRowOf(y);
            for (int x = 0; x < width; ++x)
            {
                const int left = columnStart[static_cast<size_t>(x)], right = columnStart[static_cast<size_t>(x) + 1];
                uint64_t red = 0, green = 0, blue = 0;
                for (int row = top; row < top + rows; ++row)
                {
                    const uint32_t* line = strip.Bits() + static_cast<size_t>(row) * static_cast<size_t>(sourceWidth);
                    for (int column = left; column < right; ++column)
                    {
                        const uint32_t pixel = line[column];
                        red += (pixel >> 16) & 0xFF;
                        green += (pixel >> 8) & 0xFF;
                        blue += pixel & 0xFF;
                    }
                }
                const uint64_t count = static_cast<uint64_t>(rows) * static_cast<uint64_t>(right - left);
                // Rounded to the nearest value.
                const auto average = [count](uint64_t sum) { return static_cast<uint32_t>((sum + count / 2) / count); };
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    (average(red) << 16) | (average(green) << 8) | average(blue);
            }
        }
        bandStart = bandEnd;
    }
    return pixels;
}

bool ShrunkPageImage::Draw(HDC dc, const CDCPageImage& image, const RECT& destination)
{
    const int width = destination.right - destination.left, height = destination.bottom - destination.top;
    if (m_source != &image || m_width != width || m_height != height)
    {
        m_pixels = Reduce(image, width, height);
        m_source = &image;
        m_width = width;
        m_height = height;
    }
    if (m_pixels.empty())
        return false;
    const BITMAPINFO info = TopDown32(width, height);
    return ::SetDIBitsToDevice(dc, destination.left, destination.top, static_cast<DWORD>(width),
                               static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height), m_pixels.data(), &info,
                               DIB_RGB_COLORS) != 0;
}

void ShrunkPageImage::Reset()
{
    m_pixels.clear();
    m_source = nullptr;
    m_width = 0;
    m_height = 0;
}
