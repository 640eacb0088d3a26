#pragma once
// A nine-part frame of the skin: four corners, four edges tiled between them, a fill colour
// inside and an optional ornament centred at the top; with a cached drawing of one size from
// which parts are restored.

#include "shell/frame/SkinBitmap.h"

#include <array>
#include <cstdint>
#include <string_view>

class CSkinFrame {
public:
    // In this order: top-left, top-right, bottom-left, bottom-right, top, left, right, bottom.
    using PartNames = std::array<std::string_view, 8>;

    CSkinFrame() = default;
    ~CSkinFrame();
    CSkinFrame(const CSkinFrame&) = delete;
    CSkinFrame& operator=(const CSkinFrame&) = delete;

    // An empty ornament name loads none.
    void Load(HMODULE skin, const PartNames& names, std::string_view ornament = {});
    void SetFillColor(COLORREF colour) { m_fillColor = colour; }
    // Nothing unless all eight parts are loaded.
    void Draw(CDC& dc, int x, int y, int width, int height) const;
    // The part (x, y, width, height) of the whole frame drawn at (frameX, frameY) with the
    // frame size given, from a cached drawing made again when that size changes.
    void DrawCached(CDC& dc, int frameX, int frameY, int frameWidth, int frameHeight, int x, int y, int width,
                    int height);

private:
    enum Part { TopLeft, TopRight, BottomLeft, BottomRight, Top, Left, Right, Bottom };

    void ResetCache();

    std::array<SkinBitmap, 8> m_parts;
    SkinBitmap m_ornament;
    HBITMAP m_hCache = nullptr;
    int16_t m_nCacheWidth = 0;
    int16_t m_nCacheHeight = 0;
    COLORREF m_fillColor = 0;
};
