#pragma once
// The caption element: the caption icons and bitmaps of the picture library.

#include "platform/gfx/Image.h"
#include "shell/skin/CMFCShowElement.h"

#include <array>
#include <memory>

enum : UINT {
    IDS_PIC_CAPTION_ICON_FIRST = 1237, // four icons, 1237 to 1240
    IDS_PIC_CAPTION_ICON_EXTRA = 1241,
    IDS_PIC_CAPTION_BITMAP_LIST = 1243,
    IDS_PIC_CAPTION_BITMAP_BAR = 1254,
};

class CCaptionShowElements : public CMFCShowElement {
public:
    void FreeResources() override;
    // Loads every picture that the library's strings name; a missing one stays null.
    void LoadResources(HMODULE pictureLibrary);

    const Gdiplus::Image* GetIcon(size_t index) const { return index < m_icons.size() ? m_icons[index].get() : nullptr; }
    const Gdiplus::Image* GetExtraIcon() const { return m_extraIcon.get(); }
    // The first is the person list's.
    const Gdiplus::Image* GetBitmap(size_t index) const { return index < m_bitmaps.size() ? m_bitmaps[index].get() : nullptr; }

private:
    std::array<std::unique_ptr<Gdiplus::Image>, 4> m_icons;
    std::unique_ptr<Gdiplus::Image> m_extraIcon;
    std::array<std::unique_ptr<Gdiplus::Image>, 2> m_bitmaps;
};
