#pragma once
// BMP pictures, read by our own small decoder: the resource packs' bitmaps and .bmp files.
// Uncompressed 1, 4, 8, 16 (5-5-5), 24 and 32 bits per pixel, bottom-up or top-down.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gfx/Surface.h"

namespace platform {

// A whole .bmp file (starting with "BM").
std::optional<Surface> DecodeBmp(std::span<const uint8_t> data);
// A device-independent bitmap as a resource holds it: the info header, the colour table and the pixels.
std::optional<Surface> DecodeDib(std::span<const uint8_t> data);
// The bitmap of an icon: a DIB whose header counts the colour rows and the AND mask's rows
// below them. Set mask bits are transparent; a 32-bit icon whose alpha is not all 0 keeps its
// alpha instead.
std::optional<Surface> DecodeIconDib(std::span<const uint8_t> data);

} // namespace platform
