#pragma once
// PNG files through libpng: straight alpha in the file, premultiplied in the surface.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/Surface.h"

namespace platform {

// Any PNG colour type and depth becomes ARGB32; a broken stream gives nothing.
std::optional<Surface> DecodePng(std::span<const uint8_t> data);
// An 8-bit RGBA PNG of the surface.
std::vector<uint8_t> EncodePng(const Surface& surface);
// Writes the surface as a PNG file (for test pictures and window dumps); true on success.
bool WritePng(std::string_view path, const Surface& surface);

} // namespace platform
