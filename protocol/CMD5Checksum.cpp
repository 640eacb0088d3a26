/*
 * Computes MD5 digests, either piece by piece or in one call. Update counts the bits, runs whole
 * blocks through Transform and keeps the remainder in m_lpszBuffer; Final pads that remainder,
 * runs the last one or two blocks and writes the state out. The bit count also tells how full the
 * buffer is, so the count and the buffer must change together. The two-run Digest skips the buffer
 * when everything fits one block.
 */
#include "protocol/CMD5Checksum.h"

#include <bit>
#include <cstring>

namespace {

// The digest is defined on little-endian words, so a big-endian host swaps. memcpy allows any
// alignment of p, which matters because Update passes the caller's data straight to Transform.
inline uint32_t LoadLittle32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return v;
}

inline void StoreLittle32(uint8_t* p, uint32_t v)
{
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

// Picks y where a bit of x is set and z where it is clear, without needing ~x.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
// The previous step's result (x) comes in last, so that y ^ z is ready before it is.
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ (y ^ z); }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// One step of rounds one, three and four: only a changes. The round function is a template
// argument, so each use is bound to it at compile time.
template <uint32_t (*Round)(uint32_t, uint32_t, uint32_t)>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t)
{
    // The word and the constant first: they do not wait for the previous step.
    a = b + std::rotl(a + (x + t) + Round(b, c, d), s);
}

// The second round. Its function (b & d) | (c & ~d) is written as a sum of its two halves,
// which share no bit, so that the half without b can start before the previous step ends.
inline void StepG(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t)
{
    a = b + std::rotl(a + (x + t) + (c & ~d) + (b & d), s);
}

} // namespace

// Adds whole blocks to the state. It leaves m_lpszBuffer and m_nCount alone, so the callers keep
// those in order. With nBlocks 0 the loop does not run and the state is stored back unchanged.
void CMD5Checksum::Transform(const uint8_t* pBlocks, size_t nBlocks)
{
    // The state stays in these words from one block to the next, not in the members.
    uint32_t a0 = m_lMD5[0], b0 = m_lMD5[1], c0 = m_lMD5[2], d0 = m_lMD5[3];
    for (const uint8_t* pBlock = pBlocks; pBlock != pBlocks + 64 * nBlocks; pBlock += 64) {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = LoadLittle32(pBlock + 4 * i);
        // The steps work on copies, because the values from before the block are added back at its
        // end.
        uint32_t a = a0, b = b0, c = c0, d = d0;

        // Each step overwrites its first argument, and the next step needs that result. The
        // letters therefore shift by one place from line to line, and the order of the lines must
        // not change. This round takes the words in order, 0 to 15.
        Step<F>(a, b, c, d, x[0], 7, 0xd76aa478);
        Step<F>(d, a, b, c, x[1], 12, 0xe8c7b756);
        Step<F>(c, d, a, b, x[2], 17, 0x242070db);
        Step<F>(b, c, d, a, x[3], 22, 0xc1bdceee);
        Step<F>(a, b, c, d, x[4], 7, 0xf57c0faf);
        Step<F>(d, a, b, c, x[5], 12, 0x4787c62a);
        Step<F>(c, d, a, b, x[6], 17, 0xa8304613);
        Step<F>(b, c, d, a, x[7], 22, 0xfd469501);
        Step<F>(a, b, c, d, x[8], 7, 0x698098d8);
        Step<F>(d, a, b, c, x[9], 12, 0x8b44f7af);
        Step<F>(c, d, a, b, x[10], 17, 0xffff5bb1);
        Step<F>(b, c, d, a, x[11], 22, 0x895cd7be);
        Step<F>(a, b, c, d, x[12], 7, 0x6b901122);
        Step<F>(d, a, b, c, x[13], 12, 0xfd987193);
        Step<F>(c, d, a, b, x[14], 17, 0xa679438e);
        Step<F>(b, c, d, a, x[15], 22, 0x49b40821);

        // Second round: the word index starts at 1 and goes up by 5, modulo 16: 1, 6, 11, 0 and so
        // on.
        StepG(a, b, c, d, x[1], 5, 0xf61e2562);
        StepG(d, a, b, c, x[6], 9, 0xc040b340);
        StepG(c, d, a, b, x[11], 14, 0x265e5a51);
        StepG(b, c, d, a, x[0], 20, 0xe9b6c7aa);
        StepG(a, b, c, d, x[5], 5, 0xd62f105d);
        StepG(d, a, b, c, x[10], 9, 0x02441453);
        StepG(c, d, a, b, x[15], 14, 0xd8a1e681);
        StepG(b, c, d, a, x[4], 20, 0xe7d3fbc8);
        StepG(a, b, c, d, x[9], 5, 0x21e1cde6);
        StepG(d, a, b, c, x[14], 9, 0xc33707d6);
        StepG(c, d, a, b, x[3], 14, 0xf4d50d87);
        StepG(b, c, d, a, x[8], 20, 0x455a14ed);
        StepG(a, b, c, d, x[13], 5, 0xa9e3e905);
        StepG(d, a, b, c, x[2], 9, 0xfcefa3f8);
        StepG(c, d, a, b, x[7], 14, 0x676f02d9);
        StepG(b, c, d, a, x[12], 20, 0x8d2a4c8a);

        // Third round: the index starts at 5 and goes up by 3, modulo 16: 5, 8, 11, 14, 1.
        Step<H>(a, b, c, d, x[5], 4, 0xfffa3942);
        Step<H>(d, a, b, c, x[8], 11, 0x8771f681);
        Step<H>(c, d, a, b, x[11], 16, 0x6d9d6122);
        Step<H>(b, c, d, a, x[14], 23, 0xfde5380c);
        Step<H>(a, b, c, d, x[1], 4, 0xa4beea44);
        Step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9);
        Step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60);
        Step<H>(b, c, d, a, x[10], 23, 0xbebfbc70);
        Step<H>(a, b, c, d, x[13], 4, 0x289b7ec6);
        Step<H>(d, a, b, c, x[0], 11, 0xeaa127fa);
        Step<H>(c, d, a, b, x[3], 16, 0xd4ef3085);
        Step<H>(b, c, d, a, x[6], 23, 0x04881d05);
        Step<H>(a, b, c, d, x[9], 4, 0xd9d4d039);
        Step<H>(d, a, b, c, x[12], 11, 0xe6db99e5);
        Step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8);
        Step<H>(b, c, d, a, x[2], 23, 0xc4ac5665);

        // Fourth round: the index starts at 0 and goes up by 7, modulo 16: 0, 7, 14, 5.
        Step<I>(a, b, c, d, x[0], 6, 0xf4292244);
        Step<I>(d, a, b, c, x[7], 10, 0x432aff97);
        Step<I>(c, d, a, b, x[14], 15, 0xab9423a7);
        Step<I>(b, c, d, a, x[5], 21, 0xfc93a039);
        Step<I>(a, b, c, d, x[12], 6, 0x655b59c3);
        Step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92);
        Step<I>(c, d, a, b, x[10], 15, 0xffeff47d);
        Step<I>(b, c, d, a, x[1], 21, 0x85845dd1);
        Step<I>(a, b, c, d, x[8], 6, 0x6fa87e4f);
        Step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0);
        Step<I>(c, d, a, b, x[6], 15, 0xa3014314);
        Step<I>(b, c, d, a, x[13], 21, 0x4e0811a1);
        Step<I>(a, b, c, d, x[4], 6, 0xf7537e82);
        Step<I>(d, a, b, c, x[11], 10, 0xbd3af235);
        Step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bb);
        Step<I>(b, c, d, a, x[9], 21, 0xeb86d391);

        // Unsigned sums that wrap at 32 bits, as the digest requires.
        a0 += a;
        b0 += b;
        c0 += c;
        d0 += d;
    }
    m_lMD5[0] = a0;
    m_lMD5[1] = b0;
    m_lMD5[2] = c0;
    m_lMD5[3] = d0;
}

// Can be called any number of times before Final; how the data is split between calls does not
// change the digest.
void CMD5Checksum::Update(const uint8_t* pData, size_t nLength)
{
    // An empty run may come with a null pointer, which must not reach memcpy.
    if (nLength == 0)
        return;
    // Bytes waiting in the buffer, taken before the count grows: 560 bits are 70 bytes, and 70
    // modulo 64 is 6.
    size_t nIndex = (m_nCount[0] >> 3) & 0x3F;
    // The two halves are joined for the sum so that a carry reaches the high word.
    const uint64_t nBits = (uint64_t(m_nCount[1]) << 32 | m_nCount[0]) + uint64_t(nLength) * 8;
    m_nCount[0] = uint32_t(nBits);
    m_nCount[1] = uint32_t(nBits >> 32);

    if (nIndex != 0) {
        const size_t nFill = 64 - nIndex;
        // Still no whole block: the bytes only join those waiting. With 6 waiting, 58 more are
        // needed.
        if (nLength < nFill) {
            std::memcpy(m_lpszBuffer + nIndex, pData, nLength);
            return;
        }
        std::memcpy(m_lpszBuffer + nIndex, pData, nFill);
        Transform(m_lpszBuffer, 1);
        pData += nFill;
        nLength -= nFill;
    }
    // The buffer is empty from here on, so whole blocks are read from the caller's data without a
    // copy.
    const size_t nBlocks = nLength / 64;
    Transform(pData, nBlocks);
    pData += 64 * nBlocks;
    nLength -= 64 * nBlocks;
    // The remainder, at most 63 bytes, starts at the front of the buffer, where the next call
    // expects it.
    if (nLength != 0)
        std::memcpy(m_lpszBuffer, pData, nLength);
}

void CMD5Checksum::Final(uint8_t* pOut)
{
    // The padding (0x80, then zeros up to 8 bytes before a block's end) and the bit count
    // go straight into the block buffer.
    size_t nIndex = (m_nCount[0] >> 3) & 0x3F;
    m_lpszBuffer[nIndex++] = 0x80;
    // No room is left for the 8-byte count. 55 waiting bytes make nIndex 56 and still fit; 56 make
    // it 57, so this block is filled up and the count goes into another.
    if (nIndex > 56) {
        std::memset(m_lpszBuffer + nIndex, 0, 64 - nIndex);
        Transform(m_lpszBuffer, 1);
        nIndex = 0;
    }
    std::memset(m_lpszBuffer + nIndex, 0, 56 - nIndex);
    // Low word first. The count is that of the data alone, since the padding does not pass through
    // Update.
    StoreLittle32(m_lpszBuffer + 56, m_nCount[0]);
    StoreLittle32(m_lpszBuffer + 60, m_nCount[1]);
    Transform(m_lpszBuffer, 1);
    StoreDigest(pOut);
}

void CMD5Checksum::StoreDigest(uint8_t* pOut) const
{
    for (int i = 0; i < 4; ++i)
        StoreLittle32(pOut + 4 * i, m_lMD5[i]);
}

int32_t CMD5Checksum::Digest(const uint8_t* pData, size_t nLength, uint8_t* pOut)
{
    Digest({pData, nLength}, {}, pOut);
    return 1;
}

void CMD5Checksum::Digest(std::span<const uint8_t> first, std::span<const uint8_t> second, uint8_t* pOut)
{
    CMD5Checksum checksum;
    const size_t nLength = first.size() + second.size();
    // 55 bytes, the 0x80 and the 8-byte count fill exactly 64; from 56 bytes on a second block is
    // needed.
    if (nLength >= 56) {
        checksum.Update(first.data(), first.size());
        checksum.Update(second.data(), second.size());
        return checksum.Final(pOut);
    }
    // Short runs (every packet trailer of a play) fit one block with their padding and bit
    // count: no copy through the block buffer and no count to carry.
    uint8_t block[64] = {};
    // An empty span may hold a null pointer.
    if (!first.empty())
        std::memcpy(block, first.data(), first.size());
    if (!second.empty())
        std::memcpy(block + first.size(), second.data(), second.size());
    block[nLength] = 0x80;
    // At most 55 * 8 = 440 bits, so the high word stays at the zero the block began with. For 10
    // bytes, 0x80 goes to block[10] and 80 is stored here.
    StoreLittle32(block + 56, uint32_t(nLength * 8));
    checksum.Transform(block, 1);
    checksum.StoreDigest(pOut);
}
