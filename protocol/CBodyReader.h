#pragma once
// Reads one received message body front to back and never past its end: a read that
// falls short fails, leaves its target as it was, reports the shortage once and makes
// every later read fail too.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "protocol/ByteOrder.h"

class CBodyReader {
public:
    // `what` names the message in the diagnostic line of a shortage.
    CBodyReader(std::span<const uint8_t> body, const char* what) : m_body(body), m_what(what) {}

    // An integer of 1, 2 or 4 bytes in network order.
    template <std::integral T>
        requires(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4)
    bool Read(T& value)
    {
        const uint8_t* p = nullptr;
        if (!Take(sizeof(T), p))
            return false;
        if constexpr (sizeof(T) == 1)
            value = static_cast<T>(*p);
        else if constexpr (sizeof(T) == 2)
            value = static_cast<T>(LoadNet16(p));
        else
            value = static_cast<T>(LoadNet32(p));
        return true;
    }

    // Raw bytes: card strings, texts, reserved bytes.
    bool ReadBytes(std::span<uint8_t> out);
    bool ReadBytes(std::span<char> out) { return ReadBytes(std::as_writable_bytes(out)); }
    bool ReadBytes(std::span<std::byte> out);

    // A whole record of fixed layout exactly as it travels; its NetToHost converts it after.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    bool ReadRecord(T& record)
    {
        const uint8_t* p = nullptr;
        if (!Take(sizeof(T), p))
            return false;
        std::memcpy(static_cast<void*>(&record), p, sizeof(T));
        return true;
    }

    bool Skip(size_t nBytes)
    {
        const uint8_t* p = nullptr;
        return Take(nBytes, p);
    }

    size_t GetRemaining() const { return m_body.size() - m_nPos; }
    // How many of the declared entries the rest of the body holds whole (none for a
    // negative count); a count that the body does not bear out gets a diagnostic line.
    size_t GetEntryCount(int16_t nDeclared, size_t nEntrySize) const;
    // False once a read has fallen short.
    bool IsWhole() const { return !m_bShort; }

private:
    bool Take(size_t nBytes, const uint8_t*& p);

    std::span<const uint8_t> m_body;
    const char* m_what = "";
    size_t m_nPos = 0;
    bool m_bShort = false;
};
