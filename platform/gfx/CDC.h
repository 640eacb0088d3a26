#pragma once
// A device context: drawing onto a surface (a window's part of its top-level backing
// store, or the bitmap selected into a memory context) through an origin and a clip region.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

constexpr uint32_t SRCCOPY = 0x00CC0020;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawText formats.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;

class CDC {
public:
    // A memory context: it draws into the bitmap selected into it, and nothing before that.
    CDC() = default;
    // A window's context: logical (0, 0) lies at `origin` of the surface and drawing stays
    // inside `visible` (surface coordinates). The surface must outlive the context.
    CDC(platform::Surface& target, POINT origin, platform::Region visible);
    // The windows layer derives its paint and client contexts and hands them out as CDC.
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes this a memory context with nothing selected (the other context does not matter here).
    bool CreateCompatibleDC(const CDC* other);
    // Memory contexts only; returns the bitmap selected before (null at first or on failure).
    // Selecting null (the first selection's result) leaves the context with no bitmap.
    HBITMAP SelectObject(HBITMAP bitmap);
    HPEN SelectObject(HPEN pen);
    // Text uses the selected font, "宋体" of 12 pixels at first.
    HFONT SelectObject(HFONT font);

    // Clipping, in logical coordinates. SelectClipRgn(nullptr) removes the clip region;
    // the window's visible part always limits drawing. Each returns the kind of the new clip.
    int SelectClipRgn(const platform::Region* region);
    int ExcludeClipRect(const RECT& r);
    int IntersectClipRect(const RECT& r);
    int OffsetClipRgn(int dx, int dy);
    int GetClipBox(RECT* box) const;

    // Copies pixels unchanged (alpha included). Only SRCCOPY is known.
    bool BitBlt(int x, int y, int width, int height, const CDC* source, int xSrc, int ySrc, uint32_t rop);
    // Nearest-pixel scaling, as the original platform's default stretch mode.
    bool StretchBlt(int x, int y, int width, int height, const CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, uint32_t rop);

    void FillRect(const RECT& r, HBRUSH brush);
    void FillSolidRect(const RECT& r, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    // Top and left edges in one colour, right and bottom in the other (which owns the two corners).
    void Draw3dRect(const RECT& r, COLORREF topLeft, COLORREF bottomRight);
    // The dotted frame drawn by inverting every other pixel; drawing it twice removes it.
    void DrawFocusRect(const RECT& r);
    // Lines with the selected pen (black at first); the end point is not drawn.
    POINT MoveTo(int x, int y);
    bool LineTo(int x, int y);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_textColour; }
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_bkColour; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    // Text is GBK. DrawText lays it out in the rectangle: left, centre or right; top, and with
    // DT_SINGLELINE also vertically centred or at the bottom; lines break at '\n' and, with
    // DT_WORDBREAK, before a word (or a Chinese character) that would pass the right edge; with
    // DT_END_ELLIPSIS a line too long ends in "..."; drawing is clipped to the rectangle unless
    // DT_NOCLIP. With DT_CALCRECT nothing is drawn and the rectangle's right and bottom are set to
    // fit the text. Returns the height of the text. The background is filled behind the text in
    // OPAQUE mode. '&' is drawn as it is.
    int DrawText(std::string_view text, RECT* rect, uint32_t format);
    // One line with its top-left at (x, y).
    bool TextOut(int x, int y, std::string_view text);
    SIZE GetTextExtent(std::string_view text) const;

    // For the image and text painters and the windows layer.
    platform::Surface* Target() const;
    POINT Origin() const { return m_origin; }
    // Where drawing may land, in surface coordinates.
    const platform::Region& EffectiveClip() const { return m_effective; }
    // A logical rectangle moved to surface coordinates.
    RECT ToSurface(const RECT& r) const { return r.Offset(m_origin.x, m_origin.y); }
    // Calls fn(part) for every part of a surface rectangle that the clip lets through.
    template <typename Fn> void ForEachClipped(const RECT& surfaceRect, Fn&& fn) const
    {
        for (const RECT& c : m_effective.Rects()) {
            RECT part = platform::Intersect(c, surfaceRect);
            if (!part.IsEmpty())
                fn(part);
        }
    }

private:
    void UpdateEffectiveClip();
    void FillSurfaceRect(const RECT& surfaceRect, uint32_t argb);
    void InvertPixel(int x, int y);
    void PlotPixel(int x, int y, uint32_t argb);
    const platform::Font& CurrentFont() const;
    void DrawLine(int x, int y, std::u32string_view line, const RECT* clip);

    platform::Surface* m_window = nullptr;
    HBITMAP m_bitmap = nullptr;
    HPEN m_pen = nullptr;
    HFONT m_font = nullptr;
    POINT m_origin;
    POINT m_penPosition;
    platform::Region m_visible;
    std::optional<platform::Region> m_clip;
    platform::Region m_effective;
    COLORREF m_textColour = RGB(0, 0, 0);
    COLORREF m_bkColour = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
};
