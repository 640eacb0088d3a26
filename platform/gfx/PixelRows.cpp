#include "platform/gfx/PixelRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gfx/Surface.h"

namespace platform {

#if defined(__SSE2__)
namespace {

// x / 255 for 16-bit lanes holding x = a * b + 128, as MulDiv255 does.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8); }

// Each 8-bit channel of four pixels times the 16-bit weights (two pixels per half).
inline __m128i Scale(__m128i pixels, __m128i weightsLo, __m128i weightsHi)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    __m128i lo = Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), weightsLo), half));
    __m128i hi = Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), weightsHi), half));
    return _mm_packus_epi16(lo, hi);
}

// Each channel (p * (255 - w) + q * w) / 255 for 16-bit weights w (two pixels per half), as Mix255.
inline __m128i Mix(__m128i p, __m128i q, __m128i wLo, __m128i wHi)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
    auto mixHalf = [&](__m128i p16, __m128i q16, __m128i w) {
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(p16, _mm_sub_epi16(full, w)), _mm_mullo_epi16(q16, w));
        return Div255(_mm_add_epi16(sum, half));
    };
    return _mm_packus_epi16(mixHalf(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), wLo),
                            mixHalf(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), wHi));
}

// 255 - alpha of each pixel, spread over its four 16-bit lanes.
inline void InverseAlpha(__m128i src, __m128i& lo, __m128i& hi)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    lo = _mm_unpacklo_epi8(src, zero);
    hi = _mm_unpackhi_epi8(src, zero);
    lo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF));
    hi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF));
}

} // namespace
#endif

void CopyRow(const uint32_t* in, uint32_t* out, size_t n)
{
    // Not memcpy: for rows of a few KiB the C library uses a string move that slows down
    // badly when source and destination lie a multiple of 4 KiB apart, as rows of two
    // surfaces of one width do. Four loads before four stores keep clear of that.
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 4));
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 12), d);
    }
#endif
    if (i < n)
        std::memmove(out + i, in + i, (n - i) * sizeof(uint32_t));
}

void OverRow(const uint32_t* in, uint32_t* out, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000));
    for (; i + 4 <= n; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alpha), alpha));
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), src);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, _mm_setzero_si128())) == 0xFFFF)
            continue;
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i invLo, invHi;
        InverseAlpha(src, invLo, invHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_adds_epu8(src, Scale(dst, invLo, invHi)));
    }
#endif
    for (; i < n; ++i)
        out[i] = BlendOver(out[i], in[i]);
}

void CoverRow(const uint8_t* coverage, uint32_t argb, uint32_t* out, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(int(argb));
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0)
            continue;
        // Each pixel's coverage spread over its four channels.
        __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), _mm_setzero_si128());
        __m128i pairs = _mm_unpacklo_epi16(c, c);
        __m128i wLo = _mm_shuffle_epi32(pairs, 0x50), wHi = _mm_shuffle_epi32(pairs, 0xFA);
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Mix(dst, colour, wLo, wHi));
    }
#endif
    for (; i < n; ++i)
        if (coverage[i] != 0)
            out[i] = Mix255(out[i], argb, coverage[i]);
}

} // namespace platform
