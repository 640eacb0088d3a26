#pragma once
// An edit control's text split into its lines once, with the GBK character boundaries
// inside them ("\r\n" counts as one character). Every edit operation reads the text through
// one of these, so no step walks the whole text again.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EditLines {
public:
    explicit EditLines(std::string text);

    const std::string& Text() const { return m_text; }
    size_t Size() const { return m_text.size(); }
    size_t Count() const { return m_starts.size(); }
    size_t Start(size_t line) const { return m_starts[line]; }
    // Where the line's characters end, before its line break.
    size_t End(size_t line) const { return m_ends[line]; }
    std::string_view Shown(size_t line) const { return std::string_view(m_text).substr(Start(line), End(line) - Start(line)); }
    size_t LineOf(size_t pos) const;
    size_t Next(size_t pos) const;
    size_t Previous(size_t pos) const;
    // The start of the character that pos falls in.
    size_t Boundary(size_t pos) const;

private:
    std::string m_text;
    std::vector<size_t> m_starts{0};
    std::vector<size_t> m_ends;
};

} // namespace platform
