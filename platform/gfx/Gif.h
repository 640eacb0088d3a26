#pragma once
// GIF pictures through giflib: every frame composed onto the logical screen as a viewer
// shows it (offsets, transparency, disposal), with the frame delays.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/Surface.h"

namespace platform {

struct GifPicture {
    std::vector<Surface> frames;
    // Hundredths of a second per frame, as the file gives them; empty when no frame carries
    // a graphic control block (a frame without one counts 0).
    std::vector<uint32_t> delays;
};

std::optional<GifPicture> DecodeGif(std::span<const uint8_t> data);

} // namespace platform
