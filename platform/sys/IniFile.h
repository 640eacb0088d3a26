#pragma once
// An INI file read once and kept parsed, for readers that ask it for many keys. It reads
// the way the original platform's profile-string calls read: sections and keys compared
// without regard to case, the first match wins (a repeated section is not read), values
// trimmed of blanks and of one pair of enclosing quotes, bytes passed through as they are
// (GBK).

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Far above any INI file of the system: a larger file is refused.
inline constexpr size_t kMaxIniFileBytes = 4 << 20;

class IniFile {
public:
    // A missing, unreadable or too large file reads as one without sections.
    explicit IniFile(std::string_view path);

    // False when the file was missing, unreadable or too large.
    bool IsRead() const { return m_bRead; }
    // The value of the key in the section; none when either is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

private:
    void Parse(std::string_view text);

    // Section and key names in lower case.
    std::map<std::string, std::map<std::string, std::string>, std::less<>> m_sections;
    bool m_bRead = false;
};

} // namespace platform
