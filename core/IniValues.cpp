/*
 * Fetches profile values as text of limited length and turns them into numbers. The numeric
 * readers all go through GetIniText, and AsciiToInt converts each part, so a part without leading
 * digits becomes 0 instead of an error.
 */
#include "core/IniValues.h"

#include "platform/sys/Profile.h"

#include <cstdlib>
#include <vector>

namespace {

// The leading decimal number as the C library's atoi reads it, except that a number too
// large for 32 bits is clamped instead of overflowing.
int32_t AsciiToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    // Stopping once the value passes INT32_MAX keeps the 64-bit sum from overflowing:
    // "99999999999" stops at 9999999999 and is then clamped to 2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= INT32_MAX; ++i)
        value = value * 10 + (text[i] - '0');
    value = negative ? -value : value;
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

} // namespace

std::string GetIniText(std::string_view section, std::string_view key, const platform::IniFile& file, size_t maxBytes) {
    // The extra byte holds the terminating null, which the returned length does not count.
    std::vector<char> buffer(maxBytes + 1);
    const DWORD length = GetPrivateProfileString(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), file);
    return std::string(buffer.data(), length);
}

int32_t GetIniInt(std::string_view section, std::string_view key, const platform::IniFile& file) {
    // A sign or leading blank uses up one of the nine characters; "1234567890" is read as
    // 123456789.
    return AsciiToInt(GetIniText(section, key, file, 9));
}

std::optional<std::array<int32_t, 2>> GetIniSize(std::string_view section, std::string_view key, const platform::IniFile& file) {
    const std::string text = GetIniText(section, key, file, 11);
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    return std::array<int32_t, 2>{AsciiToInt(std::string_view(text).substr(0, comma)),
                                  AsciiToInt(std::string_view(text).substr(comma + 1))};
}

std::array<int32_t, 4> GetIniRect(std::string_view section, std::string_view key, const platform::IniFile& file) {
    const std::string text = GetIniText(section, key, file, 24);
    std::string_view rest = text;
    std::array<int32_t, 4> rect = {};
    for (size_t i = 0; i < 3; ++i) {
        const size_t comma = rest.find(',');
        // The rest stays whole here, so "1,2" gives left 1, top and right 0, and bottom 2.
        if (comma == std::string_view::npos)
            continue;
        rect[i] = AsciiToInt(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    // Conversion stops at a further comma: for "1,2,3,4,5" the rest is "4,5" and bottom becomes 4.
    rect[3] = AsciiToInt(rest);
    return rect;
}
