#pragma once
// ICO files: a directory of pictures of one icon in several sizes, each stored as a PNG
// stream or as an icon bitmap with its AND mask.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gfx/Surface.h"

namespace platform {

// True when the data starts as an icon directory does.
bool IsIco(std::span<const uint8_t> data);
// The largest picture of the directory (the deepest of equal sizes); nothing when the
// directory or that picture is broken.
std::optional<Surface> DecodeIco(std::span<const uint8_t> data);

} // namespace platform
