#pragma once
// One bitmap of the skin library, owned: loaded by name, deleted with the object or when the
// next one is loaded, and drawn whole, in part or stretched. A missing bitmap draws nothing.

#include "platform/gfx/CDC.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/sys/WinTypes.h"

#include <string_view>

class SkinBitmap {
public:
    SkinBitmap() = default;
    ~SkinBitmap() { Reset(); }
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;

    void Load(HMODULE library, std::string_view name);
    void Reset();

    HBITMAP Get() const { return m_hBitmap; }
    explicit operator bool() const { return m_hBitmap != nullptr; }
    int Width() const { return m_size.cx; }
    int Height() const { return m_size.cy; }

    // The part (xSrc, ySrc, cx, cy) of the bitmap at (x, y).
    void Draw(CDC& dc, int x, int y, int cx, int cy, int xSrc = 0, int ySrc = 0) const;
    // The part (xSrc, ySrc, srcCx, srcCy) stretched over (x, y, cx, cy).
    void Stretch(CDC& dc, int x, int y, int cx, int cy, int xSrc, int ySrc, int srcCx, int srcCy) const;

private:
    HBITMAP m_hBitmap = nullptr;
    SIZE m_size{0, 0};
};
