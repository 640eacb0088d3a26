#pragma once
// The score list's three title-bar bitmaps (left, middle, right), owned from SetBitmaps on.

#include "platform/gfx/GdiObjects.h"

#include <array>

class CListTitleBar {
public:
    CListTitleBar() = default;
    ~CListTitleBar();
    CListTitleBar(const CListTitleBar&) = delete;
    CListTitleBar& operator=(const CListTitleBar&) = delete;

    // Deletes the bitmaps held so far and takes the three given ones as its own.
    void SetBitmaps(HBITMAP left, HBITMAP middle, HBITMAP right);

private:
    void DeleteBitmaps();

    std::array<HBITMAP, 3> m_hBitmaps{};
};
