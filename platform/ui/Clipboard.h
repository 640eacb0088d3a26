#pragma once
// The clipboard's text, GBK as the system holds it. On the sdl backend it is the desktop's
// clipboard; on the headless backend one text kept in the process.

#include <string>
#include <string_view>

namespace platform {

void SetClipboardText(std::string_view gbk);
std::string GetClipboardText();

} // namespace platform
