#pragma once
// Bitmaps, brushes and pens as handles, as the system holds them. A handle stays valid
// until DeleteObject; afterwards every call given it fails or draws nothing, and its value
// is never handed out again. Handles belong to the user-interface thread.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"
#include "platform/sys/WinTypes.h"

// Opaque handle types: compared, copied and tested against null, never dereferenced.
struct HBITMAP__;
struct HBRUSH__;
struct HPEN__;
using HBITMAP = HBITMAP__*;
using HBRUSH = HBRUSH__*;
using HPEN = HPEN__*;

class CDC;

// What GetObject tells about a bitmap: always 32 bits per pixel here.
struct BITMAP {
    int32_t bmType = 0;
    int32_t bmWidth = 0;
    int32_t bmHeight = 0;
    int32_t bmWidthBytes = 0;
    uint16_t bmPlanes = 1;
    uint16_t bmBitsPixel = 32;
    void* bmBits = nullptr;
};

constexpr int PS_SOLID = 0;

// A bitmap of the given size, opaque black; the context only says what it is compatible with.
HBITMAP CreateCompatibleBitmap(const CDC* dc, int width, int height);
bool GetObject(HBITMAP bitmap, BITMAP* out);
bool DeleteObject(HBITMAP bitmap);

// A named bitmap of a resource library, decoded; null when the library or the name is
// missing or the picture cannot be decoded. Freed with DeleteObject.
HBITMAP LoadBitmap(HMODULE module, std::string_view name);

HBRUSH CreateSolidBrush(COLORREF colour);
// The brush keeps its own copy of the pixels, so the bitmap may be deleted afterwards.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
bool DeleteObject(HBRUSH brush);

// Lines are one pixel wide whatever the width asked for.
HPEN CreatePen(int style, int width, COLORREF colour);
bool DeleteObject(HPEN pen);

namespace platform {

// What a brush paints: one colour, or a pattern repeated from the context's origin.
struct Brush {
    COLORREF colour = 0;
    std::optional<Surface> pattern;
};

struct Pen {
    COLORREF colour = 0;
};

// A bitmap made from decoded pixels (resource bitmaps, pictures handed to the system as bitmaps).
HBITMAP CreateBitmapFromSurface(Surface pixels);
// The pixels behind a handle; null once it is deleted (or when it never was one).
Surface* BitmapSurface(HBITMAP bitmap);
const Brush* BrushOf(HBRUSH brush);
const Pen* PenOf(HPEN pen);
// Bitmaps, brushes, pens and fonts not yet deleted: what a leak test counts.
size_t LiveGdiObjectCount();

} // namespace platform
