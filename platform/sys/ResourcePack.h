#pragma once
// The file format of resource libraries (picture11.dll, veskres01.dll, the head-icon
// libraries, VeskTable.dll): data only, never code. Little-endian; a header, a table of entries, then the
// names and contents the entries point at.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Strings and dialog templates are found by number, the others by name.
enum class ResourceKind : uint32_t { String = 1, Bitmap = 2, Icon = 3, Wave = 4, Dialog = 5 };

inline constexpr bool IsNumbered(ResourceKind kind)
{
    return kind == ResourceKind::String || kind == ResourceKind::Dialog;
}

struct ResourcePackHeader {
    char magic[8];      // "QORBPACK"
    uint32_t version;   // 1
    uint32_t entryCount;
    uint32_t fileSize;  // the whole file, so a truncated copy is told apart
    uint32_t reserved;  // 0
};
static_assert(sizeof(ResourcePackHeader) == 24);
static_assert(offsetof(ResourcePackHeader, entryCount) == 12 && offsetof(ResourcePackHeader, fileSize) == 16);

struct ResourcePackEntry {
    uint32_t kind;       // ResourceKind
    uint32_t id;         // numbered resources: the number; named resources: 0
    uint32_t nameOffset; // named resources: the name (ASCII, no NUL); numbered: 0
    uint32_t nameLength;
    uint32_t dataOffset; // strings: the GBK text; dialogs: the template's script in GBK
                         // (platform/ui/DialogTemplate.h); others: the file's bytes (BMP, ICO, WAVE)
    uint32_t dataLength;
};
static_assert(sizeof(ResourcePackEntry) == 24);
static_assert(offsetof(ResourcePackEntry, nameOffset) == 8 && offsetof(ResourcePackEntry, dataLength) == 20);

static_assert(std::endian::native == std::endian::little, "the records are read in place");

inline constexpr std::string_view kResourcePackMagic{"QORBPACK", 8};
inline constexpr uint32_t kResourcePackVersion = 1;
inline constexpr uint32_t kMaxResourcePackSize = 64u << 20;
inline constexpr uint32_t kMaxResourceNameLength = 255;

// Names are printable ASCII without blanks, at most kMaxResourceNameLength bytes.
inline bool IsResourceName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxResourceNameLength)
        return false;
    for (char c : name)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

} // namespace platform
