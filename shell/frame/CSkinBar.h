#pragma once
// A three-part bar of the skin (left, middle, right): the pane title bars and the window's
// title bar.

#include "shell/frame/SkinBitmap.h"

#include <string_view>

class CSkinBar {
public:
    // Deletes the bitmaps held and loads the named ones.
    void Load(HMODULE skin, std::string_view left, std::string_view middle, std::string_view right);
    // Left and right parts at the ends, the middle tiled between them in steps of the left
    // part's width, the last piece cut to end where the right part starts.
    void DrawTiled(CDC& dc, int x, int y, int width) const;
    // As DrawTiled, the left part drawn from its fourth column on, at x + 3.
    void DrawTiledTitle(CDC& dc, int x, int y, int width, int height) const;
    // The left part stretched over the whole bar, the middle part centred on it.
    void DrawStretched(CDC& dc, int x, int y, int width, int height) const;

    int Height() const { return m_left.Height(); }

private:
    void DrawParts(CDC& dc, int x, int y, int width, int nLeftSkip) const;

    SkinBitmap m_left;
    SkinBitmap m_middle;
    SkinBitmap m_right;
};
