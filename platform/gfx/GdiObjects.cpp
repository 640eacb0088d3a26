/*
 * Keeps bitmaps, brushes and pens in one table per handle type and turns handle calls into lookups
 * there. Blank and decoded bitmaps both enter through CreateBitmapFromSurface, and the accessors
 * give the drawing code the object behind a handle. Each DeleteObject overload works on its own
 * type's table.
 */
#include "platform/gfx/GdiObjects.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/gfx/HandleTable.h"

#include "platform/sys/Diagnostics.h"

namespace platform {
namespace {

HandleTable<HBITMAP, Surface>& Bitmaps()
{
    static HandleTable<HBITMAP, Surface> table;
    return table;
}
HandleTable<HBRUSH, Brush>& Brushes()
{
    static HandleTable<HBRUSH, Brush> table;
    return table;
}
HandleTable<HPEN, Pen>& Pens()
{
    static HandleTable<HPEN, Pen> table;
    return table;
}

// Larger bitmaps than this are refused rather than allocated.
constexpr int kMaxBitmapSide = 16384;

} // namespace

// The first value is 0x1004, the next 0x1008. The counter only rises, so a stale handle cannot
// match a newer object. It has no lock.
uintptr_t NextHandleValue()
{
    static uintptr_t next = 0x1000;
    return next += 4;
}

HBITMAP CreateBitmapFromSurface(Surface pixels)
{
    // A surface without pixels gets no handle, so callers need to test only for null.
    if (pixels.IsNull())
        return nullptr;
    return Bitmaps().Add(std::make_unique<Surface>(std::move(pixels)));
}

Surface* BitmapSurface(HBITMAP bitmap) { return Bitmaps().Find(bitmap); }
const Brush* BrushOf(HBRUSH brush) { return Brushes().Find(brush); }
const Pen* PenOf(HPEN pen) { return Pens().Find(pen); }
size_t LiveGdiObjectCount() { return Bitmaps().Count() + Brushes().Count() + Pens().Count() + LiveFontCount(); }

} // namespace platform

using namespace platform;

HBITMAP CreateCompatibleBitmap(const CDC*, int width, int height)
{
    // At the limit a bitmap already takes 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        Diag("CreateCompatibleBitmap: bad size %dx%d", width, height);
        return nullptr;
    }
    return CreateBitmapFromSurface(Surface(width, height, PackArgb(0xFF, 0, 0, 0)));
}

// On failure `out` is left untouched. A row is four bytes per pixel, so a width of 100 gives 400;
// bmBits stays null, giving no direct access to the pixels.
bool GetObject(HBITMAP bitmap, BITMAP* out)
{
    const Surface* s = BitmapSurface(bitmap);
    if (!s || !out)
        return false;
    *out = BITMAP{0, s->Width(), s->Height(), s->Width() * 4, 1, 32, nullptr};
    return true;
}

bool DeleteObject(HBITMAP bitmap) { return Bitmaps().Remove(bitmap); }

HBRUSH CreateSolidBrush(COLORREF colour)
{
    // An empty pattern is what marks a brush as solid.
    return Brushes().Add(std::make_unique<Brush>(Brush{colour, std::nullopt}));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    const Surface* s = BitmapSurface(bitmap);
    if (!s)
        return nullptr;
    return Brushes().Add(std::make_unique<Brush>(Brush{0, *s}));
}

bool DeleteObject(HBRUSH brush) { return Brushes().Remove(brush); }

HPEN CreatePen(int, int, COLORREF colour) { return Pens().Add(std::make_unique<Pen>(Pen{colour})); }

bool DeleteObject(HPEN pen) { return Pens().Remove(pen); }

HBITMAP LoadBitmap(HMODULE module, std::string_view name)
{
    // An empty name skips the search and takes the same null return as a name not found.
    HRSRC resource = name.empty() ? nullptr : FindResource(module, name, RT_BITMAP);
    if (!resource)
        return nullptr;
    auto image = Gdiplus::Image::FromMemory(LoadResource(module, resource));
    // The null test must come first; a picture that fails either test adds nothing to the table.
    return image && !image->IsNull() ? platform::CreateBitmapFromSurface(image->Pixels()) : nullptr;
}
