#include "platform/gfx/Bmp.h"

#include "platform/sys/Diagnostics.h"

namespace platform {
namespace {

// Little-endian reads that fail, rather than read past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : m_data(data) {}
    bool Seek(size_t at)
    {
        if (at > m_data.size())
            return false;
        m_at = at;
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

constexpr uint32_t BI_RGB = 0;
constexpr int kMaxSide = 16384;

// Pixels start at `pixelOffset` of `data` (which begins with the info header), or right after
// the colour table when it is 0.
std::optional<Surface> DecodeDibAt(std::span<const uint8_t> data, size_t pixelOffset)
{
    ByteReader in(data);
    uint32_t headerSize = 0, compression = 0, coloursUsed = 0, ignored = 0;
    int32_t width = 0, height = 0;
    uint16_t planes = 0, bits = 0;
    if (!in.Read(headerSize) || headerSize < 40 || !in.Read(width) || !in.Read(height) || !in.Read(planes) ||
        !in.Read(bits) || !in.Read(compression) || !in.Read(ignored) || !in.Read(ignored) ||
        !in.Read(ignored) || !in.Read(coloursUsed)) {
        Diag("DecodeDib: short or unknown header");
        return std::nullopt;
    }
    bool topDown = height < 0;
    int64_t rows = topDown ? -int64_t(height) : height;
    if (width <= 0 || rows <= 0 || width > kMaxSide || rows > kMaxSide) {
        Diag("DecodeDib: bad size %dx%d", width, height);
        return std::nullopt;
    }
    if (compression != BI_RGB ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        Diag("DecodeDib: unsupported format (%u bits, compression %u)", bits, compression);
        return std::nullopt;
    }
    size_t paletteSize = bits <= 8 ? (coloursUsed ? coloursUsed : 1u << bits) : 0;
    if (paletteSize > 256) {
        Diag("DecodeDib: bad colour count %u", coloursUsed);
        return std::nullopt;
    }
    std::vector<uint32_t> palette(size_t(1) << (bits <= 8 ? bits : 0), PackArgb(0xFF, 0, 0, 0));
    if (!in.Seek(headerSize)) {
        Diag("DecodeDib: info header of %u bytes beyond the data", headerSize);
        return std::nullopt;
    }
    for (size_t i = 0; i < paletteSize; ++i) {
        uint32_t bgrx;
        if (!in.Read(bgrx)) {
            Diag("DecodeDib: colour table cut short");
            return std::nullopt;
        }
        if (i < palette.size())
            palette[i] = 0xFF000000 | (bgrx & 0xFFFFFF);
    }
    if (pixelOffset && !in.Seek(pixelOffset)) {
        Diag("DecodeDib: pixel offset %zu beyond the data", pixelOffset);
        return std::nullopt;
    }
    std::span<const uint8_t> pixels = in.Rest();
    size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    if (pixels.size() / stride < size_t(rows)) {
        Diag("DecodeDib: pixels cut short (%zu bytes for %d rows of %zu)", pixels.size(), int(rows), stride);
        return std::nullopt;
    }
    Surface out(width, int(rows));
    for (int y = 0; y < int(rows); ++y) {
        const uint8_t* src = pixels.data() + size_t(topDown ? y : rows - 1 - y) * stride;
        auto dst = out.Row(y);
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            case 1:
                dst[x] = palette[src[x / 8] >> (7 - x % 8) & 1];
                break;
            case 4:
                dst[x] = palette[src[x / 2] >> (x % 2 ? 0 : 4) & 0xF];
                break;
            case 8:
                dst[x] = palette[src[x]];
                break;
            case 16: {
                uint32_t v = src[2 * x] | src[2 * x + 1] << 8;
                auto five = [](uint32_t c) { return (c << 3) | (c >> 2); };
                dst[x] = PackArgb(0xFF, five(v >> 10 & 31), five(v >> 5 & 31), five(v & 31));
                break;
            }
            case 24:
                dst[x] = PackArgb(0xFF, src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            default:
                // The fourth byte is unused in uncompressed bitmaps: opaque, as the original platform draws
                // them.
                dst[x] = PackArgb(0xFF, src[4 * x + 2], src[4 * x + 1], src[4 * x]);
                break;
            }
        }
    }
    return out;
}

} // namespace

std::optional<Surface> DecodeBmp(std::span<const uint8_t> data)
{
    ByteReader in(data);
    uint16_t magic = 0;
    uint32_t fileSize = 0, reserved = 0, pixelOffset = 0;
    if (!in.Read(magic) || magic != 0x4D42 || !in.Read(fileSize) || !in.Read(reserved) ||
        !in.Read(pixelOffset)) {
        Diag("DecodeBmp: not a BMP file");
        return std::nullopt;
    }
    constexpr size_t kFileHeader = 14;
    if (pixelOffset < kFileHeader + 40) {
        Diag("DecodeBmp: bad pixel offset %u", pixelOffset);
        return std::nullopt;
    }
    return DecodeDibAt(data.subspan(kFileHeader), pixelOffset - kFileHeader);
}

std::optional<Surface> DecodeDib(std::span<const uint8_t> data) { return DecodeDibAt(data, 0); }

} // namespace platform
