#pragma once
// The desktop's clipboard through SDL, in UTF-8.

#include <string>

namespace platform::sdl {

void SetClipboardUtf8(const std::string& utf8);
std::string ClipboardUtf8();

} // namespace platform::sdl
