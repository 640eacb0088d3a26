/*
 * Turns integers and texts into bytes and back, one byte at a time, so the format does not depend
 * on the machine's byte order. The storing operators append to m_stored through Store. Loads draw
 * their bytes from Take, which alone moves the read position and checks the bounds. Once m_bFailed
 * is set, Take refuses everything, so a caller can read a whole run of values and test IsFailed
 * once at the end.
 */
#include "core/CArchive.h"

#include "platform/sys/Diagnostics.h"

#include <type_traits>

template <typename T> void CArchive::Store(T n) {
    // Unsigned, so the shifts bring in no sign bits: int16_t -2 becomes 0xFFFE and is stored as FE
    // FF.
    auto u = static_cast<std::make_unsigned_t<T>>(n);
    for (size_t i = 0; i < sizeof(T); ++i)
        m_stored.push_back(static_cast<char>(u >> (8 * i) & 0xFF));
}

template <typename T> T CArchive::Load() {
    std::span<const char> bytes;
    if (!Take(sizeof(T), bytes))
        return 0;
    std::make_unsigned_t<T> u = 0;
    // The step through unsigned char matters where char is signed: byte 0x80 would otherwise widen
    // to a negative number and set the higher bits too.
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return static_cast<T>(u);
}

bool CArchive::Take(size_t count, std::span<const char>& bytes) {
    if (m_bFailed)
        return false;
    // Comparing with the bytes left, not adding count to m_nPos, keeps a huge count from wrapping
    // round. A refused read leaves the position where it was.
    if (count > BytesLeft()) {
        platform::Diag("CArchive: %zu bytes wanted, %zu left", count, BytesLeft());
        m_bFailed = true;
        return false;
    }
    bytes = m_data.subspan(m_nPos, count);
    m_nPos += count;
    return true;
}

CArchive& CArchive::operator<<(int16_t n) { Store(n); return *this; }
CArchive& CArchive::operator<<(uint16_t n) { Store(n); return *this; }
CArchive& CArchive::operator<<(int32_t n) { Store(n); return *this; }
CArchive& CArchive::operator<<(uint32_t n) { Store(n); return *this; }

CArchive& CArchive::operator<<(std::string_view text) {
    // The shortest of three prefixes: a byte below 0xFF, then 0xFF and a word below
    // 0xFFFE, then 0xFF, the word 0xFFFF and a long.
    if (text.size() < 0xFF) {
        Store(static_cast<uint8_t>(text.size()));
    } else if (text.size() < 0xFFFE) {
        // 0xFF announces the longer form, so a 255-byte text already needs it. A text of 300 bytes
        // starts FF 2C 01.
        Store(uint8_t{0xFF});
        Store(static_cast<uint16_t>(text.size()));
    } else {
        // A length of exactly 0xFFFE also comes here, because the loader takes that word for the
        // wide-text marker.
        Store(uint8_t{0xFF});
        Store(uint16_t{0xFFFF});
        Store(static_cast<uint32_t>(text.size()));
    }
    m_stored.append(text);
    return *this;
}

CArchive& CArchive::operator>>(int16_t& n) { n = Load<int16_t>(); return *this; }
CArchive& CArchive::operator>>(uint16_t& n) { n = Load<uint16_t>(); return *this; }
CArchive& CArchive::operator>>(int32_t& n) { n = Load<int32_t>(); return *this; }
CArchive& CArchive::operator>>(uint32_t& n) { n = Load<uint32_t>(); return *this; }

CArchive& CArchive::operator>>(std::string& text) {
    text.clear();
    // A failed load gives length 0, and Take then refuses as well, so text stays empty.
    size_t length = Load<uint8_t>();
    if (length == 0xFF) {
        length = Load<uint16_t>();
        if (length == 0xFFFE) {
            // The marker of a wide-character text; the review file holds GBK bytes only.
            platform::Diag("CArchive: wide text marker refused");
            m_bFailed = true;
            return *this;
        }
        if (length == 0xFFFF)
            length = Load<uint32_t>();
    }
    std::span<const char> bytes;
    // The length is checked before anything is allocated, so a damaged prefix cannot ask for a
    // huge string.
    if (Take(length, bytes))
        text.assign(bytes.begin(), bytes.end());
    return *this;
}

size_t CArchive::ReadCount(size_t itemBytes) {
    int32_t count = Load<int32_t>();
    if (m_bFailed)
        return 0;
    // The product is formed in 64 bits after the sign test. With itemBytes 8, a count of 100 needs
    // 800 bytes and fails with 799 left; itemBytes 0 would let any non-negative count pass.
    if (count < 0 || static_cast<uint64_t>(count) * itemBytes > BytesLeft()) {
        platform::Diag("CArchive: count %d does not fit in %zu bytes", count, BytesLeft());
        m_bFailed = true;
        return 0;
    }
    return static_cast<size_t>(count);
}
