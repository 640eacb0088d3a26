#pragma once
// A picture as the GDI+ image the system draws: one or more frames of premultiplied pixels
// from a PNG, GIF, BMP or ICO file. A file that is missing or broken gives a null image, which
// has no size and draws nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace Gdiplus {

class Image {
public:
    // A null image.
    Image() = default;
    // A still picture of the given pixels.
    explicit Image(platform::Surface pixels);

    // The format is told by the content, not the name. The path is the system's (GBK, '\' or '/').
    static std::unique_ptr<Image> FromFile(std::string_view path);
    static std::unique_ptr<Image> FromMemory(std::span<const uint8_t> data);

    bool IsNull() const { return m_frames.empty(); }
    int GetWidth() const { return IsNull() ? 0 : m_frames.front().Width(); }
    int GetHeight() const { return IsNull() ? 0 : m_frames.front().Height(); }

    // Frames of an animated GIF (1 for a still picture, 0 for a null image).
    int GetFrameCount() const { return int(m_frames.size()); }
    bool SelectActiveFrame(int index);
    int GetActiveFrame() const { return m_active; }
    // The frame-delay property: hundredths of a second per frame; empty when the file has none.
    std::span<const uint32_t> GetFrameDelays() const { return m_delays; }

    // The pixels of the active frame (an empty surface for a null image).
    const platform::Surface& Pixels() const;

    // A still copy of part of the active frame; null when the rectangle is empty or not wholly inside.
    std::unique_ptr<Image> Clone(int x, int y, int width, int height) const;

private:
    std::vector<platform::Surface> m_frames;
    std::vector<uint32_t> m_delays;
    int m_active = 0;
};

// GDI+ calls the cell images of button strips bitmaps.
using Bitmap = Image;

} // namespace Gdiplus
