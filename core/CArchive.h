#pragma once
// The archive stream of the review file: little-endian words and longs and length-prefixed
// texts, no header and no class information. A storing archive grows a buffer; a loading
// archive reads a given run of bytes and never past it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CArchive {
public:
    // An archive that stores into its own buffer.
    CArchive() = default;
    // An archive that loads from the bytes given, which must outlive it.
    explicit CArchive(std::span<const char> data) : m_data(data), m_bLoading(true) {}

    bool IsStoring() const { return !m_bLoading; }

    CArchive& operator<<(int16_t n);
    CArchive& operator<<(uint16_t n);
    CArchive& operator<<(int32_t n);
    CArchive& operator<<(uint32_t n);
    CArchive& operator<<(std::string_view text);

    // A load that would run past the data, or a text that is not a plain byte string,
    // fails the archive: that value and every later one read as 0 or empty.
    CArchive& operator>>(int16_t& n);
    CArchive& operator>>(uint16_t& n);
    CArchive& operator>>(int32_t& n);
    CArchive& operator>>(uint32_t& n);
    CArchive& operator>>(std::string& text);

    // Loads a count of items that take at least itemBytes each; fails the archive (and
    // gives 0) when the count is negative or more items than the bytes left could hold.
    size_t ReadCount(size_t itemBytes);

    bool IsFailed() const { return m_bFailed; }
    // Fails a loading archive for data that is whole but not valid.
    void Fail() { m_bFailed = true; }
    size_t BytesLeft() const { return m_data.size() - m_nPos; }
    // What a storing archive has written.
    const std::string& Stored() const { return m_stored; }

private:
    template <typename T> void Store(T n);
    template <typename T> T Load();
    bool Take(size_t count, std::span<const char>& bytes);

    std::string m_stored;
    std::span<const char> m_data;
    size_t m_nPos = 0;
    bool m_bLoading = false;
    bool m_bFailed = false;
};
