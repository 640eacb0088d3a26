#pragma once
// The one bounded reader of a received packet: a read past the end fails and leaves the
// reader failed; it never yields a byte from elsewhere.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

class CWireReader {
public:
    explicit CWireReader(std::string_view bytes) : m_bytes(bytes) {}

    template <class T>
        requires std::is_integral_v<T>
    bool Get(T& value)
    {
        if (!Has(sizeof(T))) return false;
        std::make_unsigned_t<T> bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<std::make_unsigned_t<T>>(static_cast<uint8_t>(m_bytes[m_at + i])) << (8 * i);
        value = static_cast<T>(bits);
        m_at += sizeof(T);
        return true;
    }
    bool GetBytes(void* out, size_t size)
    {
        if (!Has(size)) return false;
        std::memcpy(out, m_bytes.data() + m_at, size);
        m_at += size;
        return true;
    }

    bool Failed() const { return m_failed; }
    // Whole: nothing failed and nothing is left over.
    bool AtEnd() const { return !m_failed && m_at == m_bytes.size(); }
    size_t Left() const { return m_bytes.size() - m_at; }

private:
    bool Has(size_t size)
    {
        if (m_failed || size > m_bytes.size() - m_at) m_failed = true;
        return !m_failed;
    }

    std::string_view m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
};
