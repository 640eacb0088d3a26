/*
 * Converts between PNG streams and surfaces through libpng's simplified interface. Decoding reads
 * the header, checks the size, lets libpng fill the surface and then premultiplies; encoding
 * unpremultiplies a copy and compresses it in memory, and WritePng puts that result in a file.
 */
#include "platform/gfx/Png.h"

#include <png.h>

#include <bit>

#include <string>

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"

namespace platform {
namespace {

// With PNG_FORMAT_BGRA a little-endian uint32_t reads as 0xAARRGGBB.
static_assert(std::endian::native == std::endian::little);

// 4096x4096 is exactly this limit and passes.
constexpr uint64_t kMaxPixels = uint64_t(1) << 24;

// The simplified libpng interface reports errors through its return value, so no
// longjmp crosses our frames.
struct PngImage {
    png_image image{};
    // libpng refuses an image whose version is not set before the first call.
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
};

} // namespace

std::optional<Surface> DecodePng(std::span<const uint8_t> data)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) {
        Diag("DecodePng: %s", png.image.message);
        return std::nullopt;
    }
    // Set after the header is read, which stores the file's own format here, and before the
    // finishing call, which converts to this one.
    png.image.format = PNG_FORMAT_BGRA;
    // The size comes from the file: checked before the pixels are allocated.
    if (png.image.width == 0 || png.image.height == 0 ||
        uint64_t(png.image.width) * png.image.height > kMaxPixels) {
        Diag("DecodePng: bad size %ux%u", png.image.width, png.image.height);
        return std::nullopt;
    }
    Surface surface(int(png.image.width), int(png.image.height));
    // A row stride of 0 means rows packed without gaps, so the surface's pixels must be
    // contiguous.
    if (!png_image_finish_read(&png.image, nullptr, surface.Pixels().data(), 0, nullptr)) {
        Diag("DecodePng: %s", png.image.message);
        return std::nullopt;
    }
    for (uint32_t& p : surface.Pixels())
        p = Premultiply(p);
    return surface;
}

std::vector<uint8_t> EncodePng(const Surface& surface)
{
    if (surface.IsNull())
        return {};
    std::vector<uint32_t> straight(surface.Pixels().begin(), surface.Pixels().end());
    for (uint32_t& p : straight)
        p = Unpremultiply(p);
    PngImage png;
    png.image.width = uint32_t(surface.Width());
    png.image.height = uint32_t(surface.Height());
    png.image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size; the second one writes the bytes.
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, straight.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, straight.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

bool WritePng(std::string_view path, const Surface& surface)
{
    std::vector<uint8_t> bytes = EncodePng(surface);
    // Stops before the file is touched when the surface is null or encoding failed.
    if (bytes.empty())
        return false;
    return WriteFileAtomically(path,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace platform
