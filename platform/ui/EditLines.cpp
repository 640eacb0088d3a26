/*
 * Indexes a text's line starts and ends once, then answers position queries from that index. Lines
 * break at "\n" or "\r\n"; a lone "\r" stays an ordinary character.
 */
#include "platform/ui/EditLines.h"

#include "platform/sys/Text.h"

#include <algorithm>
#include <utility>

namespace platform {

EditLines::EditLines(std::string text) : m_text(std::move(text))
{
    for (size_t i = 0; i < m_text.size(); i = Next(i)) {
        const bool crlf = m_text.compare(i, 2, "\r\n") == 0;
        if (m_text[i] != '\n' && !crlf)
            continue;
        m_ends.push_back(i);
        m_starts.push_back(i + (crlf ? 2 : 1));
    }
    // The last line has no break, so both lists stay equal in length: "ab\r\nc" gives starts 0, 4
    // and ends 2, 5.
    m_ends.push_back(m_text.size());
}

size_t EditLines::LineOf(size_t pos) const
{
    // The first start is 0, so the subtraction cannot wrap.
    return static_cast<size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), pos) - m_starts.begin()) - 1;
}

size_t EditLines::Next(size_t pos) const
{
    if (pos >= m_text.size())
        return m_text.size();
    if (m_text.compare(pos, 2, "\r\n") == 0)
        return pos + 2;
    const auto lead = static_cast<unsigned char>(m_text[pos]);
    // A lead byte cut off by the end of the text counts as one short character.
    return pos + std::min(GbkCharLength(lead), m_text.size() - pos);
}

size_t EditLines::Boundary(size_t pos) const
{
    // A line starts on a character boundary, so the walk need not begin before it.
    size_t at = Start(LineOf(pos));
    // At the end of the text Next returns its own argument, which would loop forever without the
    // second test.
    for (size_t next = Next(at); next <= pos && next != at; next = Next(at))
        at = next;
    return at;
}

size_t EditLines::Previous(size_t pos) const
{
    return pos == 0 ? 0 : Boundary(pos - 1);
}

} // namespace platform
