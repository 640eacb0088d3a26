/*
 * Answers profile-string and profile-integer queries from an INI file. The overloads taking a path
 * parse the whole file for that one call and forward to those taking an IniFile, so many queries
 * are cheaper with one kept IniFile. Both kinds look the key up with Find and fall back to the
 * caller's default.
 */
#include "platform/sys/Profile.h"

#include "platform/sys/IniFile.h"
#include "platform/sys/Text.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

DWORD GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              char* buffer, DWORD size, std::string_view file)
{
    // The temporary IniFile lives until the call returns, so the views into it stay valid while
    // the text is copied.
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, platform::IniFile(file));
}

DWORD GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              char* buffer, DWORD size, const platform::IniFile& file)
{
    if (!buffer || size == 0)
        return 0;
    const std::optional<std::string_view> value = file.Find(section, key);
    std::string_view text = value ? std::string_view(*value) : defaultValue;
    // Only the default is trimmed here: file values were trimmed in parsing, and blanks kept by
    // quotes must stay.
    if (!value)
        while (!text.empty() && IsBlank(text.back()))
            text.remove_suffix(1);
    // A double-byte character that does not fit whole is left out rather than split.
    std::string_view cut = platform::GbkCut(text, size - 1);
    std::copy(cut.begin(), cut.end(), buffer);
    buffer[cut.size()] = '\0';
    // The count leaves out the NUL. A size of 1 stores just the NUL and returns 0.
    return static_cast<DWORD>(cut.size());
}

UINT GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view file)
{
    return GetPrivateProfileInt(section, key, defaultValue, platform::IniFile(file));
}

UINT GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                          const platform::IniFile& file)
{
    const std::optional<std::string_view> value = file.Find(section, key);
    // An empty value counts as missing here, unlike in the string query.
    if (!value || value->empty())
        return static_cast<UINT>(defaultValue);
    std::string_view text = *value;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    UINT number = 0;
    for (char c : text) {
        // Stops at the first other character: 12px gives 12, and abc gives 0 rather than the
        // default.
        if (c < '0' || c > '9')
            break;
        number = number * 10 + static_cast<UINT>(c - '0');
    }
    // Unsigned negation wraps, so -5 returns 4294967291 with a 32-bit UINT, which a caller reads
    // as -5 after converting to int.
    return negative ? 0u - number : number;
}
