#pragma once
// The values the catalogues read from their INI files, each through the profile-string call
// with an empty default: texts, decimal numbers, sizes "w,h" and rectangles "l,t,r,b". A
// catalogue parses its file once and asks it for every key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/IniFile.h"

// The value, cut to at most maxBytes; empty when missing.
std::string GetIniText(std::string_view section, std::string_view key, const platform::IniFile& file, size_t maxBytes = 254);
// The leading decimal number of at most nine characters; 0 when missing or not a number.
int32_t GetIniInt(std::string_view section, std::string_view key, const platform::IniFile& file);
// Width and height around the first comma; nothing when the value holds no comma.
std::optional<std::array<int32_t, 2>> GetIniSize(std::string_view section, std::string_view key, const platform::IniFile& file);
// Left, top and right each before the next comma (0 when there is none, and the text then
// stays whole for the next), bottom the rest: "5" gives 0, 0, 0, 5.
std::array<int32_t, 4> GetIniRect(std::string_view section, std::string_view key, const platform::IniFile& file);
