#pragma once
// Pictures of a resource library (bitmaps and icons by name) as the images the skin
// elements hold.

#include "platform/gfx/Image.h"
#include "platform/sys/WinTypes.h"

#include <memory>
#include <string_view>

// Null when the library, the name or the picture is missing or cannot be decoded.
std::unique_ptr<Gdiplus::Image> LoadResourceImage(HMODULE library, std::string_view name, std::string_view type);
