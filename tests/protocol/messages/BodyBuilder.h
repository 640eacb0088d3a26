#pragma once
// Builds a message body in network order, field by field, as the server would send it.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

class BodyBuilder {
public:
    BodyBuilder& S16(int v)
    {
        m_bytes.push_back(uint8_t(uint16_t(v) >> 8));
        m_bytes.push_back(uint8_t(v));
        return *this;
    }
    BodyBuilder& S32(int64_t v)
    {
        const uint32_t u = uint32_t(v);
        for (int shift = 24; shift >= 0; shift -= 8)
            m_bytes.push_back(uint8_t(u >> shift));
        return *this;
    }
    BodyBuilder& Raw(std::initializer_list<uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes);
        return *this;
    }
    // A text field of the width: the text, then zeros (none when the text fills it).
    BodyBuilder& Text(std::string_view text, size_t nWidth)
    {
        for (size_t i = 0; i < nWidth; ++i)
            m_bytes.push_back(i < text.size() ? uint8_t(text[i]) : 0);
        return *this;
    }
    BodyBuilder& Zeros(size_t n) { return Text({}, n); }
    // Card string of 16 bytes.
    BodyBuilder& Cards(std::initializer_list<uint8_t> cards)
    {
        std::vector<uint8_t> field(16, 0);
        size_t i = 0;
        for (uint8_t c : cards)
            if (i < field.size())
                field[i++] = c;
        m_bytes.insert(m_bytes.end(), field.begin(), field.end());
        return *this;
    }
    // Writes a 16- or 32-bit value over bytes already built.
    BodyBuilder& At16(size_t nOffset, int v)
    {
        m_bytes[nOffset] = uint8_t(uint16_t(v) >> 8);
        m_bytes[nOffset + 1] = uint8_t(v);
        return *this;
    }
    BodyBuilder& At32(size_t nOffset, int64_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[nOffset + size_t(i)] = uint8_t(uint32_t(v) >> (24 - 8 * i));
        return *this;
    }
    BodyBuilder& AtText(size_t nOffset, std::string_view text)
    {
        for (size_t i = 0; i < text.size(); ++i)
            m_bytes[nOffset + i] = uint8_t(text[i]);
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    operator const std::vector<uint8_t>&() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
