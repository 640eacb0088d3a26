/*
 * Picks one picture out of an icon directory and has it decoded. DecodeIco reads every entry,
 * keeps the one that Rank places highest, checks that its bytes lie within the file and chooses
 * the decoder by how they begin. If that picture fails to decode, no other entry is tried.
 */
#include "platform/gfx/Ico.h"

#include "platform/gfx/Bmp.h"
#include "platform/gfx/ByteReader.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Diagnostics.h"

#include <algorithm>
#include <tuple>

namespace platform {
namespace {

constexpr uint16_t kIconType = 1;

struct Entry {
    int width = 0;
    int height = 0;
    uint16_t bits = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
};

// The reads follow the 16-byte layout of an entry, so their order matters; colours, reserved and
// planes are read only to step past them.
bool ReadEntry(ByteReader& in, Entry& entry)
{
    uint8_t width = 0, height = 0, colours = 0, reserved = 0;
    uint16_t planes = 0;
    if (!in.Read(width) || !in.Read(height) || !in.Read(colours) || !in.Read(reserved) || !in.Read(planes) ||
        !in.Read(entry.bits) || !in.Read(entry.size) || !in.Read(entry.offset))
        return false;
    // A side of 0 in the directory stands for 256.
    entry.width = width ? width : 256;
    entry.height = height ? height : 256;
    return true;
}

// Area decides first, then depth: 48x48 at 8 bits (2304, 8) beats 32x32 at 32 bits (1024, 32).
auto Rank(const Entry& e) { return std::tuple(e.width * e.height, e.bits); }

} // namespace

bool IsIco(std::span<const uint8_t> data)
{
    ByteReader in(data);
    uint16_t reserved = 1, type = 0, count = 0;
    return in.Read(reserved) && in.Read(type) && in.Read(count) && reserved == 0 && type == kIconType && count > 0;
}

std::optional<Surface> DecodeIco(std::span<const uint8_t> data)
{
    ByteReader in(data);
    uint16_t reserved = 0, type = 0, count = 0;
    if (!in.Read(reserved) || !in.Read(type) || !in.Read(count) || reserved != 0 || type != kIconType || count == 0) {
        Diag("DecodeIco: not an icon directory");
        return std::nullopt;
    }
    Entry best;
    for (uint16_t i = 0; i < count; ++i) {
        Entry entry;
        if (!ReadEntry(in, entry)) {
            Diag("DecodeIco: directory of %u entries cut short", unsigned(count));
            return std::nullopt;
        }
        if (i == 0 || Rank(entry) > Rank(best))
            best = entry;
    }
    // Testing the offset first keeps the subtraction from wrapping. Adding the two 32-bit fields
    // could wrap: offset 0x20 plus size 0xFFFFFFF0 gives 0x10.
    if (best.offset > data.size() || best.size > data.size() - best.offset) {
        Diag("DecodeIco: picture of %u bytes at %u beyond the %zu bytes of the file", best.size, best.offset,
             data.size());
        return std::nullopt;
    }
    const std::span<const uint8_t> picture = data.subspan(best.offset, best.size);
    constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
    if (picture.size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), picture.begin()))
        return DecodePng(picture);
    return DecodeIconDib(picture);
}

} // namespace platform
