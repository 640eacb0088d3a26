#pragma once
// COLORREF, the system's colour value (0x00BBGGRR), and its meeting with surface pixels.

#include <cstdint>

#include "platform/gfx/Surface.h"

using COLORREF = uint32_t;

constexpr COLORREF RGB(uint32_t r, uint32_t g, uint32_t b)
{
    return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
}
constexpr uint32_t GetRValue(COLORREF c) { return c & 0xFF; }
constexpr uint32_t GetGValue(COLORREF c) { return c >> 8 & 0xFF; }
constexpr uint32_t GetBValue(COLORREF c) { return c >> 16 & 0xFF; }

namespace platform {

// The opaque surface pixel of a colour; the unused top byte is ignored.
constexpr uint32_t ArgbFromColorref(COLORREF c)
{
    return PackArgb(0xFF, GetRValue(c), GetGValue(c), GetBValue(c));
}
// The colour of a pixel, its alpha dropped.
constexpr COLORREF ColorrefFromArgb(uint32_t argb) { return RGB(RedOf(argb), GreenOf(argb), BlueOf(argb)); }

} // namespace platform
