/*
 * Builds images from encoded bytes and gives out their frames. FromFile loads the file and passes
 * it to FromMemory, which picks a decoder by the leading bytes. Both return an object even on
 * failure, so callers test IsNull, whereas Clone reports failure with a null pointer.
 */
#include "platform/gfx/Image.h"

#include "platform/gfx/Bmp.h"
#include "platform/gfx/Gif.h"
#include "platform/gfx/Ico.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"

namespace Gdiplus {

using namespace platform;

Image::Image(Surface pixels)
{
    if (!pixels.IsNull())
        m_frames.push_back(std::move(pixels));
}

std::unique_ptr<Image> Image::FromFile(std::string_view path)
{
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        Diag("Image: cannot read %.*s", int(path.size()), path.data());
        return std::make_unique<Image>();
    }
    return FromMemory({reinterpret_cast<const uint8_t*>(content->data()), content->size()});
}

std::unique_ptr<Image> Image::FromMemory(std::span<const uint8_t> data)
{
    auto image = std::make_unique<Image>();
    auto startsWith = [data](std::string_view magic) {
        // The cast matters where char is signed: there '\x89' is negative and would never equal
        // the byte 0x89.
        return data.size() >= magic.size() && std::equal(magic.begin(), magic.end(), data.begin(),
                                                         [](char m, uint8_t d) { return uint8_t(m) == d; });
    };
    std::optional<Surface> still;
    if (startsWith("\x89PNG")) {
        still = DecodePng(data);
    } else if (startsWith("BM")) {
        still = DecodeBmp(data);
    } else if (IsIco(data)) {
        still = DecodeIco(data);
    } else if (startsWith("GIF8")) {
        if (std::optional<GifPicture> gif = DecodeGif(data)) {
            image->m_frames = std::move(gif->frames);
            image->m_delays = std::move(gif->delays);
        }
    } else {
        Diag("Image: unknown picture format");
    }
    if (still)
        image->m_frames.push_back(std::move(*still));
    return image;
}

bool Image::SelectActiveFrame(int index)
{
    // A refused index leaves the active frame as it was, so m_active stays valid for Pixels.
    if (index < 0 || index >= GetFrameCount())
        return false;
    m_active = index;
    return true;
}

const Surface& Image::Pixels() const
{
    // Gives a null image something lasting to return by reference.
    static const Surface empty;
    return IsNull() ? empty : m_frames[size_t(m_active)];
}

std::unique_ptr<Image> Image::Clone(int x, int y, int width, int height) const
{
    RECT part{x, y, x + width, y + height};
    // The intersection equals the rectangle only when all of it lies inside the frame.
    if (part.IsEmpty() || Intersect(part, Pixels().Bounds()) != part)
        return nullptr;
    return std::make_unique<Image>(Pixels().Copy(part));
}

} // namespace Gdiplus
