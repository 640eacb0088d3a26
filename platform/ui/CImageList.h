#pragma once
// An image list: images of one size, appended from bitmaps (a bitmap wider than one image
// gives one image per width), transparent where their alpha says so or, with ILC_MASK, where
// they show the mask colour; drawn by index into a device context.

#include "platform/gfx/CDC.h"
#include "platform/sys/WinTypes.h"

#include <optional>
#include <vector>

constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

namespace platform {

class CImageList {
public:
    // The initial count and the growth only size the storage.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    BOOL IsCreated() const { return m_size.cx > 0; }
    // The index of the first image added, -1 when none could be.
    int Add(HBITMAP bitmap, COLORREF mask);
    int Add(HBITMAP bitmap, HBITMAP mask = nullptr);
    BOOL Remove(int index);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    SIZE ImageSize() const { return m_size; }
    // Composes the image over what the context shows at the point.
    BOOL Draw(CDC* dc, int index, POINT at, UINT style = ILD_NORMAL) const;

private:
    int AddCut(const Surface& pixels, std::optional<COLORREF> mask);

    SIZE m_size;
    UINT m_flags = 0;
    std::vector<Surface> m_images;
};

} // namespace platform

using platform::CImageList;
