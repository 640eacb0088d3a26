/*
 * Turns a resource pack into a checked, read-only table of resources and answers the module calls
 * from it. FromBytes takes over the file's bytes and checks each entry before adding it; names and
 * data are views into those bytes, not copies. LoadLibrary files the library in a mutex-guarded
 * table under its own address, which serves as the module handle. A resource handle is likewise
 * the address of a table entry, and it is checked against its library before its data is read.
 * FreeLibrary destroys the library, ending the life of all its views and resource handles.
 */
#include "platform/sys/ResourceLibrary.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace platform {
namespace {

// Offset and length inside a file of `size` bytes, past the entry table.
bool Within(uint64_t offset, uint64_t length, uint64_t tableEnd, uint64_t size)
{
    // The offset is checked first so that size - offset can't wrap. With a table end of 48 and a
    // size of 100, offset 90 allows length 10 but not 11.
    return offset >= tableEnd && offset <= size && length <= size - offset;
}

} // namespace

std::unique_ptr<ResourceLibrary> ResourceLibrary::FromBytes(std::string bytes, std::string_view what)
{
    auto refuse = [&](const char* why) {
        Diag("resource library %.*s refused: %s", static_cast<int>(what.size()), what.data(), why);
        return std::unique_ptr<ResourceLibrary>();
    };
    ResourcePackHeader header{};
    if (bytes.size() < sizeof header)
        return refuse("shorter than its header");
    // Copied out, as the string's buffer need not be aligned for the struct.
    std::memcpy(&header, bytes.data(), sizeof header);
    // The magic fills its array without a terminator, so the view needs an explicit length.
    if (std::string_view(header.magic, sizeof header.magic) != kResourcePackMagic || header.version != kResourcePackVersion)
        return refuse("not a resource pack of this version");
    if (header.fileSize != bytes.size() || bytes.size() > kMaxResourcePackSize)
        return refuse("size differs from its header (truncated?)");
    // Computed in 64 bits: 178956971 entries of 24 bytes come to 4294967304, which 32 bits would
    // turn into 8 and let past the next check.
    uint64_t tableEnd = sizeof header + uint64_t{header.entryCount} * sizeof(ResourcePackEntry);
    if (tableEnd > bytes.size())
        return refuse("entry table runs past the end");

    // The constructor is private, so make_unique can't be used here.
    std::unique_ptr<ResourceLibrary> library(new ResourceLibrary);
    // Must come before any view is taken, since moving a string may move its characters. m_bytes
    // must not change afterwards.
    library->m_bytes = std::move(bytes);
    const std::string& data = library->m_bytes;
    auto bytesAt = [&](uint32_t offset, uint32_t length) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()) + offset, length);
    };
    for (uint32_t i = 0; i < header.entryCount; ++i) {
        ResourcePackEntry entry{};
        std::memcpy(&entry, data.data() + sizeof header + i * sizeof entry, sizeof entry);
        // Checked before the cast to the enum. The test relies on the kinds being numbered without
        // gaps from String to Dialog.
        if (entry.kind < static_cast<uint32_t>(ResourceKind::String) || entry.kind > static_cast<uint32_t>(ResourceKind::Dialog))
            return refuse("unknown entry kind");
        auto kind = static_cast<ResourceKind>(entry.kind);
        if (!Within(entry.dataOffset, entry.dataLength, tableEnd, data.size()))
            return refuse("entry data out of bounds");
        std::string_view name;
        if (IsNumbered(kind)) {
            // Find sees the entries added so far, so the second of two equal ones is refused.
            // Numbers are separate by kind: a string 7 and a dialog 7 can both exist.
            if (entry.nameLength != 0 || library->Find(kind, entry.id))
                return refuse("bad or repeated resource number");
        } else {
            if (!Within(entry.nameOffset, entry.nameLength, tableEnd, data.size()))
                return refuse("entry name out of bounds");
            name = std::string_view(data).substr(entry.nameOffset, entry.nameLength);
            if (!IsResourceName(name) || library->Find(kind, name))
                return refuse("bad or repeated resource name");
        }
        // The vector may move its elements while it grows. No Resource address is kept until
        // loading is done, after which the vector stays unchanged.
        library->m_resources.push_back({kind, entry.id, name, bytesAt(entry.dataOffset, entry.dataLength)});
    }
    return library;
}

std::unique_ptr<ResourceLibrary> ResourceLibrary::FromFile(std::string_view path)
{
    // A file that can't be read gives null here without a message; the refusals come from
    // FromBytes.
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return nullptr;
    return FromBytes(std::move(*bytes), path);
}

const ResourceLibrary::Resource* ResourceLibrary::Find(ResourceKind kind, uint32_t id) const
{
    // The IsNumbered test keeps a named kind from matching by number.
    for (const Resource& resource : m_resources)
        if (resource.kind == kind && IsNumbered(kind) && resource.id == id)
            return &resource;
    return nullptr;
}

const ResourceLibrary::Resource* ResourceLibrary::Find(ResourceKind kind, std::string_view name) const
{
    for (const Resource& resource : m_resources)
        if (resource.kind == kind && !IsNumbered(kind) && EqualsNoCase(resource.name, name))
            return &resource;
    return nullptr;
}

bool ResourceLibrary::Holds(const Resource* resource) const
{
    // Compares addresses without reading through the pointer, so it can be asked about a foreign
    // or outdated one.
    for (const Resource& held : m_resources)
        if (&held == resource)
            return true;
    return false;
}

} // namespace platform

using platform::ResourceLibrary;

namespace {

struct ModuleTable {
    std::mutex mutex;
    // Owns each library; erasing an entry destroys it.
    std::map<HMODULE, std::unique_ptr<ResourceLibrary>> loaded;
};

ModuleTable& Modules()
{
    static ModuleTable table;
    return table;
}

// The library behind a handle. Libraries are only read after loading, so the pointer stays
// usable after the lock is released until FreeLibrary.
const ResourceLibrary* Library(HMODULE module)
{
    // A null or already freed module isn't in the table and gives null.
    ModuleTable& table = Modules();
    std::lock_guard lock(table.mutex);
    auto it = table.loaded.find(module);
    return it == table.loaded.end() ? nullptr : it->second.get();
}

const ResourceLibrary::Resource* Resolve(HMODULE module, HRSRC handle)
{
    // The cast alone reads nothing; the pointer is handed on only once the library confirms it as
    // its own.
    const ResourceLibrary* library = Library(module);
    auto resource = reinterpret_cast<const ResourceLibrary::Resource*>(handle);
    return library && library->Holds(resource) ? resource : nullptr;
}

} // namespace

HMODULE LoadLibrary(std::string_view path)
{
    std::unique_ptr<ResourceLibrary> library = ResourceLibrary::FromFile(path);
    if (!library)
        return nullptr;
    // The address must be taken before the move below empties the pointer. Loading the same file
    // twice gives two independent libraries.
    auto module = reinterpret_cast<HMODULE>(library.get());
    ModuleTable& table = Modules();
    std::lock_guard lock(table.mutex);
    table.loaded.emplace(module, std::move(library));
    return module;
}

BOOL FreeLibrary(HMODULE module)
{
    ModuleTable& table = Modules();
    std::lock_guard lock(table.mutex);
    // There is no use count: one call ends the module, and spans from LoadResource dangle from
    // then on.
    return table.loaded.erase(module) == 1;
}

HRSRC FindResource(HMODULE module, std::string_view name, std::string_view type)
{
    const ResourceLibrary* library = Library(module);
    if (!library)
        return nullptr;
    // RT_DIALOG isn't matched here, since dialogs are found by number.
    std::optional<platform::ResourceKind> kind;
    if (platform::EqualsNoCase(type, RT_BITMAP))
        kind = platform::ResourceKind::Bitmap;
    else if (platform::EqualsNoCase(type, RT_ICON))
        kind = platform::ResourceKind::Icon;
    else if (platform::EqualsNoCase(type, RT_WAVE))
        kind = platform::ResourceKind::Wave;
    if (!kind)
        return nullptr;
    // The const is dropped just to form the handle; Resolve puts it back.
    return reinterpret_cast<HRSRC>(const_cast<ResourceLibrary::Resource*>(library->Find(*kind, name)));
}

HRSRC FindResource(HMODULE module, UINT id, std::string_view type)
{
    const ResourceLibrary* library = Library(module);
    if (!library || !platform::EqualsNoCase(type, RT_DIALOG))
        return nullptr;
    return reinterpret_cast<HRSRC>(const_cast<ResourceLibrary::Resource*>(library->Find(platform::ResourceKind::Dialog, id)));
}

std::span<const uint8_t> LoadResource(HMODULE module, HRSRC handle)
{
    const ResourceLibrary::Resource* resource = Resolve(module, handle);
    return resource ? resource->data : std::span<const uint8_t>();
}

// The cast loses nothing, as a pack is at most 64 MiB. An unknown handle gives 0.
DWORD SizeofResource(HMODULE module, HRSRC handle) { return static_cast<DWORD>(LoadResource(module, handle).size()); }

int LoadString(HINSTANCE module, UINT id, char* buffer, int size)
{
    // Without room for a terminator, nothing is written at all.
    if (!buffer || size <= 0)
        return 0;
    const ResourceLibrary* library = Library(module);
    const ResourceLibrary::Resource* resource = library ? library->FindString(id) : nullptr;
    // Stays empty when the module or string is unknown, so the code below still terminates the
    // buffer and returns 0.
    std::string_view text;
    if (resource)
        text = std::string_view(reinterpret_cast<const char*>(resource->data.data()), resource->data.size());
    // A string that holds a NUL ends there, as a C string would.
    text = platform::GbkCut(text.substr(0, std::min(text.find('\0'), text.size())), static_cast<size_t>(size) - 1);
    // With size 5, "abcdef" is copied as "abcd" plus the terminator, and 4 is returned.
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
    return static_cast<int>(text.size());
}
