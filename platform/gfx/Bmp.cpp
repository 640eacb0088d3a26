/*
 * Decodes uncompressed bitmaps into 32-bit surfaces whose row 0 is the top one. The three public
 * functions differ only in where the pixels start and whether an icon mask follows them; all end
 * in DecodeDibAt, which checks header, colour table and pixel size before it allocates the
 * surface. For icons, ApplyIconMask then works out transparency from the same pixel bytes. Every
 * failure is logged and gives an empty optional.
 */
#include "platform/gfx/Bmp.h"

#include "platform/gfx/ByteReader.h"
#include "platform/sys/Diagnostics.h"

namespace platform {
namespace {

// The compression value for plain, uncompressed pixels, the one value accepted here.
constexpr uint32_t BI_RGB = 0;
// Limits each side separately, before any size is multiplied out or memory is taken.
constexpr int kMaxSide = 16384;

// An icon's bitmap holds the colour pixels and, below them, a 1-bit AND mask of the same size;
// its header gives the height of both together.
enum class DibLayout { Bitmap, IconWithMask };

// The icon's transparency, from the colour rows and the AND mask below them (both bottom-up):
// a 32-bit icon whose fourth bytes are not all 0 takes them as its alpha; any other has its
// pixels cleared where the mask bit is set.
bool ApplyIconMask(Surface& out, std::span<const uint8_t> pixels, size_t stride, uint16_t bits)
{
    const size_t rows = size_t(out.Height());
    // One bit per pixel, rounded up to whole 4-byte units: a width of 33 gives (33 + 31) / 32 = 2
    // units, so 8 bytes.
    const size_t maskStride = ((size_t(out.Width()) + 31) / 32) * 4;
    // The caller has already checked that all colour rows are present, so this offset lies within
    // the span.
    const std::span<const uint8_t> mask = pixels.subspan(rows * stride);
    if (mask.size() / maskStride < rows) {
        Diag("DecodeIconDib: AND mask cut short (%zu bytes for %zu rows of %zu)", mask.size(), rows, maskStride);
        return false;
    }
    // Valid for 32-bit pixels only, as it steps 4 bytes per pixel; the loop below therefore tests
    // the bit depth first.
    auto alphaOf = [&](int x, int y) { return pixels[(rows - 1 - size_t(y)) * stride + 4 * size_t(x) + 3]; };
    bool hasAlpha = false;
    // Stops at the first alpha byte that is not 0; at other depths the loop never runs and the
    // mask decides.
    for (int y = 0; bits == 32 && !hasAlpha && y < out.Height(); ++y)
        for (int x = 0; !hasAlpha && x < out.Width(); ++x)
            hasAlpha = alphaOf(x, y) != 0;
    for (int y = 0; y < out.Height(); ++y) {
        const uint8_t* maskRow = mask.data() + (rows - 1 - size_t(y)) * maskStride;
        auto row = out.Row(y);
        for (int x = 0; x < out.Width(); ++x) {
            // The decoded pixel is opaque, so its alpha is replaced before premultiplying. The
            // mask bits are not consulted in this case.
            if (hasAlpha)
                row[size_t(x)] = Premultiply((row[size_t(x)] & 0xFFFFFF) | uint32_t(alphaOf(x, y)) << 24);
            else if (maskRow[x / 8] >> (7 - x % 8) & 1)
                row[size_t(x)] = 0;
        }
    }
    return true;
}

// Pixels start at `pixelOffset` of `data` (which begins with the info header), or right after
// the colour table when it is 0.
std::optional<Surface> DecodeDibAt(std::span<const uint8_t> data, size_t pixelOffset,
                                   DibLayout layout = DibLayout::Bitmap)
{
    // Offsets in this reader count from the info header, which is why DecodeBmp takes the file
    // header off first.
    ByteReader in(data);
    uint32_t headerSize = 0, compression = 0, coloursUsed = 0, ignored = 0;
    int32_t width = 0, height = 0;
    uint16_t planes = 0, bits = 0;
    // The fields must be read in this order, as they lie in the header. The three ignored ones are
    // the image size and the two resolutions.
    if (!in.Read(headerSize) || headerSize < 40 || !in.Read(width) || !in.Read(height) || !in.Read(planes) ||
        !in.Read(bits) || !in.Read(compression) || !in.Read(ignored) || !in.Read(ignored) ||
        !in.Read(ignored) || !in.Read(coloursUsed)) {
        Diag("DecodeDib: short or unknown header");
        return std::nullopt;
    }
    const bool icon = layout == DibLayout::IconWithMask;
    // A negative height means that the top row is stored first. Icons don't get this treatment, so
    // a negative icon height fails the row check below.
    bool topDown = height < 0 && !icon;
    // Negated in 64 bits, because the lowest 32-bit height has no positive counterpart. An icon
    // height of 64 gives 32 colour rows.
    int64_t rows = topDown ? -int64_t(height) : icon ? height / 2 : height;
    if (width <= 0 || rows <= 0 || width > kMaxSide || rows > kMaxSide) {
        Diag("DecodeDib: bad size %dx%d", width, height);
        return std::nullopt;
    }
    if (compression != BI_RGB ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        Diag("DecodeDib: unsupported format (%u bits, compression %u)", bits, compression);
        return std::nullopt;
    }
    // A count of 0 in the header means the full table for the depth, such as 16 colours at 4 bits.
    // Above 8 bits no table is read.
    size_t paletteSize = bits <= 8 ? (coloursUsed ? coloursUsed : 1u << bits) : 0;
    if (paletteSize > 256) {
        Diag("DecodeDib: bad colour count %u", coloursUsed);
        return std::nullopt;
    }
    // Sized for every index the depth can express and filled with opaque black. With 10 colours at
    // 4 bits, indexes 10 to 15 are thus still valid and draw black.
    std::vector<uint32_t> palette(size_t(1) << (bits <= 8 ? bits : 0), PackArgb(0xFF, 0, 0, 0));
    // Skips whatever a header longer than 40 bytes holds beyond the fields read above.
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
        // Surplus entries are still read, to bring the reader to the pixels behind them: 1 bit
        // with 4 colours reads 4 and keeps 2.
        if (i < palette.size())
            palette[i] = 0xFF000000 | (bgrx & 0xFFFFFF);
    }
    if (pixelOffset && !in.Seek(pixelOffset)) {
        Diag("DecodeDib: pixel offset %zu beyond the data", pixelOffset);
        return std::nullopt;
    }
    std::span<const uint8_t> pixels = in.Rest();
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take 72 bits, and (72 + 31) / 32 = 3 units
    // make 12 bytes.
    size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    // Counts the whole rows available, last row's padding included, so the pixel loop needs no
    // bounds checks.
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
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                dst[x] = palette[src[x / 8] >> (7 - x % 8) & 1];
                break;
            case 4:
                // Even columns take the high four bits, odd ones the low four.
                dst[x] = palette[src[x / 2] >> (x % 2 ? 0 : 4) & 0xF];
                break;
            case 8:
                dst[x] = palette[src[x]];
                break;
            case 16: {
                uint32_t v = src[2 * x] | src[2 * x + 1] << 8;
                // Repeats the top bits at the bottom to cover the full range: 31 becomes 248 + 7 =
                // 255, and 16 becomes 128 + 4 = 132.
                auto five = [](uint32_t c) { return (c << 3) | (c >> 2); };
                dst[x] = PackArgb(0xFF, five(v >> 10 & 31), five(v >> 5 & 31), five(v & 31));
                break;
            }
            case 24:
                // Bytes are stored blue, green, red.
                dst[x] = PackArgb(0xFF, src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            default:
                // The fourth byte is unused in uncompressed bitmaps: opaque, as the original platform draws
                // them (an icon's alpha is applied below).
                dst[x] = PackArgb(0xFF, src[4 * x + 2], src[4 * x + 1], src[4 * x]);
                break;
            }
        }
    }
    if (icon && !ApplyIconMask(out, pixels, stride, bits))
        return std::nullopt;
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
    // After the subtraction below the offset is at least 40, so it can't become the 0 that means
    // "right after the colour table".
    if (pixelOffset < kFileHeader + 40) {
        Diag("DecodeBmp: bad pixel offset %u", pixelOffset);
        return std::nullopt;
    }
    // The reads above took exactly 14 bytes, so the span is long enough to cut here.
    return DecodeDibAt(data.subspan(kFileHeader), pixelOffset - kFileHeader);
}

std::optional<Surface> DecodeDib(std::span<const uint8_t> data) { return DecodeDibAt(data, 0); }

std::optional<Surface> DecodeIconDib(std::span<const uint8_t> data)
{
    return DecodeDibAt(data, 0, DibLayout::IconWithMask);
}

} // namespace platform
