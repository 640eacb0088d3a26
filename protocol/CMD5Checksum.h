#pragma once
// MD5 message digest (RFC 1321), the digest of both packet checks.

#include <cstddef>
#include <cstdint>
#include <span>

class CMD5Checksum {
public:
    CMD5Checksum() = default;
    virtual ~CMD5Checksum() = default;

    void Update(const uint8_t* pData, size_t nLength);
    // Pads, appends the bit count and writes the 16 digest bytes; the checksum is then spent.
    void Final(uint8_t* pOut);

    // A fresh checksum over one run of bytes; 16 bytes to pOut; always 1.
    static int32_t Digest(const uint8_t* pData, size_t nLength, uint8_t* pOut);
    // A fresh checksum over two runs of bytes, one after the other; 16 bytes to pOut.
    static void Digest(std::span<const uint8_t> first, std::span<const uint8_t> second, uint8_t* pOut);

private:
    // Processes nBlocks 64-byte blocks one after the other.
    void Transform(const uint8_t* pBlocks, size_t nBlocks);
    void StoreDigest(uint8_t* pOut) const;

    uint8_t m_lpszBuffer[64] = {};
    uint32_t m_nCount[2] = {0, 0}; // bits added so far, low word first
    uint32_t m_lMD5[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
};
