/*
 * Keeps equal-sized pictures cut from bitmaps and blends one of them onto a device context by its
 * index. Create has to come first, because adding is refused until an image size is set. Both Add
 * forms turn their mask into zero (fully transparent) pixels and end in AddCut, so Draw needs no
 * mask and goes by alpha alone. An index is a plain position: a removal moves the later images
 * down by one.
 */
#include "platform/ui/CImageList.h"

#include "platform/gfx/Color.h"

#include <algorithm>

namespace platform {

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int)
{
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_size = {cx, cy};
    m_flags = flags;
    m_images.clear();
    m_images.reserve(static_cast<size_t>(std::max(0, initial)));
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    // Read before the size is reset, because IsCreated looks at the width.
    const bool created = IsCreated();
    m_images.clear();
    m_size = {};
    return created;
}

int CImageList::AddCut(const Surface& pixels, std::optional<COLORREF> mask)
{
    if (!IsCreated() || pixels.Width() < m_size.cx || pixels.Height() < m_size.cy)
        return -1;
    const int first = GetImageCount();
    // A remainder narrower than one image is dropped: a strip 50 wide with images 16 wide is cut
    // at 0, 16 and 32, and its last 2 columns go unused.
    for (int left = 0; left + m_size.cx <= pixels.Width(); left += m_size.cx) {
        Surface image(m_size.cx, m_size.cy);
        for (int y = 0; y < m_size.cy; ++y)
            for (int x = 0; x < m_size.cx; ++x) {
                const uint32_t argb = pixels.Pixel(left + x, y);
                image.SetPixel(x, y, mask && ColorrefFromArgb(argb) == *mask ? 0 : argb);
            }
        m_images.push_back(std::move(image));
    }
    return first;
}

int CImageList::Add(HBITMAP bitmap, COLORREF mask)
{
    const Surface* pixels = BitmapSurface(bitmap);
    // Without ILC_MASK the colour is ignored and the pixels keep their own alpha.
    return pixels ? AddCut(*pixels, m_flags & ILC_MASK ? std::optional(mask) : std::nullopt) : -1;
}

int CImageList::Add(HBITMAP bitmap, HBITMAP mask)
{
    const Surface* pixels = BitmapSurface(bitmap);
    if (!pixels)
        return -1;
    const Surface* maskPixels = BitmapSurface(mask);
    if (!maskPixels || !(m_flags & ILC_MASK))
        return AddCut(*pixels, std::nullopt);
    // White in the mask is where the image is transparent.
    Surface masked = *pixels;
    // Only the overlap of the two bitmaps is masked; pixels beyond a smaller mask stay as they
    // are.
    for (int y = 0; y < std::min(masked.Height(), maskPixels->Height()); ++y)
        for (int x = 0; x < std::min(masked.Width(), maskPixels->Width()); ++x)
            if (ColorrefFromArgb(maskPixels->Pixel(x, y)) != RGB(0, 0, 0))
                masked.SetPixel(x, y, 0);
    return AddCut(masked, std::nullopt);
}

BOOL CImageList::Remove(int index)
{
    if (index == -1) {
        m_images.clear();
        return TRUE;
    }
    if (index < 0 || index >= GetImageCount())
        return FALSE;
    m_images.erase(m_images.begin() + index);
    return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT) const
{
    Surface* target = dc ? dc->Target() : nullptr;
    if (!target || index < 0 || index >= GetImageCount())
        return FALSE;
    const Surface& image = m_images[static_cast<size_t>(index)];
    // The area stays unclipped so that the offsets into the image remain right at the edges: with
    // area.left at -3, target column 0 reads image column 3.
    const RECT area = dc->ToSurface({at.x, at.y, at.x + m_size.cx, at.y + m_size.cy});
    dc->ForEachClipped(Intersect(area, target->Bounds()), [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                target->SetPixel(x, y, BlendOver(target->Pixel(x, y), image.Pixel(x - area.left, y - area.top)));
    });
    return TRUE;
}

} // namespace platform
