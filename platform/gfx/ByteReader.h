/*
 * Walks a byte span with a position that each successful read moves on, so a decoder can chain
 * reads with || and stop at the first failure.
 */
#pragma once
// Little-endian reads of a picture file's fields that fail, rather than read past the end.

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The position never exceeds the size; the subtraction in the 16-bit read relies on that. The
// caller keeps the bytes alive.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : m_data(data) {}
    // The end itself is allowed and leaves Rest empty; a refused seek keeps the old position.
    bool Seek(size_t at)
    {
        if (at > m_data.size())
            return false;
        m_at = at;
        return true;
    }
    bool Read(uint8_t& v)
    {
        if (m_at == m_data.size())
            return false;
        v = m_data[m_at++];
        return true;
    }
    bool Read(uint16_t& v)
    {
        if (m_data.size() - m_at < 2)
            return false;
        v = uint16_t(m_data[m_at] | m_data[m_at + 1] << 8);
        m_at += 2;
        return true;
    }
    bool Read(uint32_t& v)
    {
        // When only the upper half is missing, the lower has already been consumed, so don't
        // continue from the position after a failure.
        uint16_t lo, hi;
        if (!Read(lo) || !Read(hi))
            return false;
        v = lo | uint32_t(hi) << 16;
        return true;
    }
    bool Read(int32_t& v)
    {
        uint32_t u;
        if (!Read(u))
            return false;
        v = int32_t(u);
        return true;
    }
    std::span<const uint8_t> Rest() const { return m_data.subspan(m_at); }

private:
    std::span<const uint8_t> m_data;
    size_t m_at = 0;
};

} // namespace platform
