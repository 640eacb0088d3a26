/*
 * Parses INI text into nested maps once, at construction, and answers lookups from them. The
 * constructor reads the file and, if that worked, Parse walks it line by line, holding a pointer
 * to the section that receives keys. Parse and Find trim and lower-case names in the same way,
 * which is what makes lookups ignore case and outer blanks.
 */
#include "platform/sys/IniFile.h"

#include "platform/sys/Path.h"

#include <algorithm>

namespace platform {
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
    // The size test stops a lone quote from matching itself as both ends. Blanks inside the quotes
    // survive, since trimming comes first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Only ASCII letters change, so the second byte of a GBK character stays as it is.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

IniFile::IniFile(std::string_view path)
{
    std::optional<std::string> content = ReadWholeFile(path, kMaxIniFileBytes);
    m_bRead = content.has_value();
    if (m_bRead)
        Parse(*content);
}

void IniFile::Parse(std::string_view rest)
{
    std::map<std::string, std::string>* section = nullptr;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = Trim(rest.substr(0, end));
        // The last line may lack a newline; the clamp then keeps the cut within the text.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // An unclosed header is skipped and leaves the current section in force.
            if (close == std::string_view::npos)
                continue;
            std::string name = Lower(Trim(line.substr(1, close - 1)));
            // Only the first section of a name counts; the keys of a repeated one go nowhere.
            section = m_sections.contains(name) ? nullptr : &m_sections[name];
            continue;
        }
        // The first '=' splits the line, so a=b=c gives the key a and the value b=c. Keys ahead of
        // any section are dropped.
        const size_t equals = line.find('=');
        if (!section || equals == std::string_view::npos)
            continue;
        // emplace leaves an existing key alone, so the first value wins.
        section->emplace(Lower(Trim(line.substr(0, equals))), Unquote(Trim(line.substr(equals + 1))));
    }
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const
{
    const auto found = m_sections.find(Lower(Trim(section)));
    if (found == m_sections.end())
        return std::nullopt;
    const auto value = found->second.find(Lower(Trim(key)));
    if (value == found->second.end())
        return std::nullopt;
    // The view points into m_sections and is valid only while this object lives.
    return value->second;
}

} // namespace platform
