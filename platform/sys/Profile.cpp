#include "platform/sys/Profile.h"

#include "platform/sys/Path.h"
#include "platform/sys/Text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The value of the first matching key in the first matching section; none when the file,
// the section or the key is missing.
std::optional<std::string> FindValue(std::string_view section, std::string_view key, std::string_view file)
{
    std::optional<std::string> content = platform::ReadWholeFile(file);
    if (!content)
        return std::nullopt;
    section = Trim(section);
    key = Trim(key);
    std::string_view rest = *content;
    bool inSection = false;
    bool sectionSeen = false;
    while (!rest.empty()) {
        size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = Trim(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            if (close == std::string_view::npos)
                continue;
            if (sectionSeen)
                return std::nullopt; // only the first section of that name counts
            inSection = platform::EqualsNoCase(Trim(line.substr(1, close - 1)), section);
            sectionSeen = inSection;
            continue;
        }
        size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos)
            continue;
        if (platform::EqualsNoCase(Trim(line.substr(0, equals)), key))
            return std::string(Unquote(Trim(line.substr(equals + 1))));
    }
    return std::nullopt;
}

} // namespace

DWORD GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              char* buffer, DWORD size, std::string_view file)
{
    if (!buffer || size == 0)
        return 0;
    std::optional<std::string> value = FindValue(section, key, file);
    std::string_view text = value ? std::string_view(*value) : defaultValue;
    if (!value)
        while (!text.empty() && IsBlank(text.back()))
            text.remove_suffix(1);
    // A double-byte character that does not fit whole is left out rather than split.
    std::string_view cut = platform::GbkCut(text, size - 1);
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
    return static_cast<DWORD>(cut.size());
}

UINT GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view file)
{
    std::optional<std::string> value = FindValue(section, key, file);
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
        if (c < '0' || c > '9')
            break;
        number = number * 10 + static_cast<UINT>(c - '0');
    }
    return negative ? 0u - number : number;
}
