#pragma once
// Synthetic pictures for the table's drawing tests, made in the test: a face bitmap whose
// cells each have their own colour inside a 1-pixel black border, a strip of back designs
// in colours of their own, a centre picture whose every pixel tells its coordinates, and
// solid skin images written as PNG files into a skin folder.

#include "platform/gfx/Color.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Png.h"
#include "platform/gfx/Surface.h"

#include <filesystem>
#include <string>

namespace tabletest {

constexpr COLORREF kBorder = RGB(0, 0, 0);

using platform::ArgbFromColorref;

// Row 0 to 3 are the colours 0 to 3, row 4 the jokers; column = value - 2.
inline COLORREF CellColour(int row, int column)
{
    return RGB(30 + column * 17, 30 + row * 45, 160 + row * 20);
}

// The colour a face-up card shows inside its border.
inline COLORREF FaceColour(int colour, int value)
{
    if (colour >= 4) return CellColour(4, colour - 4);
    return CellColour(colour, value - 2);
}

inline COLORREF BackColour(int design)
{
    return RGB(250, 40 * design, 20);
}

// Cells of w x h; each has a 1-pixel black border.
inline HBITMAP MakeFaceBitmap(int w, int h)
{
    platform::Surface face(13 * w, 5 * h, ArgbFromColorref(kBorder));
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 13; ++column) {
            for (int y = 1; y < h - 1; ++y) {
                for (int x = 1; x < w - 1; ++x) face.SetPixel(column * w + x, row * h + y, ArgbFromColorref(CellColour(row, column)));
            }
        }
    }
    return platform::CreateBitmapFromSurface(std::move(face));
}

inline HBITMAP MakeBackStrip(int w, int h, int designs)
{
    platform::Surface strip(designs * w, h, 0);
    for (int x = 0; x < designs * w; ++x) {
        for (int y = 0; y < h; ++y) strip.SetPixel(x, y, ArgbFromColorref(BackColour(x / w)));
    }
    return platform::CreateBitmapFromSurface(std::move(strip));
}

// Red and green are the low bytes of x and y, blue holds their high bits.
inline COLORREF CoordinateColour(int x, int y)
{
    return RGB(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

inline platform::Surface CoordinateSurface(int w, int h)
{
    platform::Surface image(w, h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, ArgbFromColorref(CoordinateColour(x, y)));
    }
    return image;
}

inline bool WriteSolidPng(const std::string& path, int w, int h, COLORREF colour)
{
    return platform::WritePng(path, platform::Surface(w, h, ArgbFromColorref(colour)));
}

// "<folder>/image", made when missing.
inline std::string ImageFolder(const std::string& skinDir)
{
    const std::string folder = skinDir + "/image";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace tabletest
