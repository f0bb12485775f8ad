#pragma once
// A page image shown smaller than one page pixel per screen pixel. Every screen pixel is the
// average of the page pixels it covers, so a stroke thinner than the reduction (a hyphen, a
// decimal point, a table rule) stays as a lighter stroke instead of vanishing with the rows and
// columns a plain stretch leaves out. The reduction is kept while the image and size stay.
#include <windows.h>

#include <cstdint>
#include <vector>

class CDCPageImage;

class ShrunkPageImage
{
public:
    // Draws the image reduced to the destination's size; false when it cannot be reduced (the
    // destination is empty or not smaller), and nothing is drawn then.
    bool Draw(HDC dc, const CDCPageImage& image, const RECT& destination);
    // The image on show changed: the kept reduction is of no use any more.
    void Reset();

    // The image reduced to width x height by averaging each pixel's box of the image, as
    // 0x00RRGGBB values, rows from the top; empty when either size is not from 1 to the image's.
    static std::vector<uint32_t> Reduce(const CDCPageImage& image, int width, int height);

private:
    std::vector<uint32_t> m_pixels;
    const CDCPageImage* m_source = nullptr;
    int m_width = 0;
    int m_height = 0;
};
