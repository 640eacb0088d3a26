#pragma once
// A loaded resource library: the checked content of one resource pack file. Behind it, the
// module calls the system makes (LoadLibrary, FindResource, LoadString, FreeLibrary).

#include "platform/sys/ResourcePack.h"
#include "platform/sys/WinTypes.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ResourceLibrary {
public:
    struct Resource {
        ResourceKind kind;
        uint32_t id;
        std::string_view name;
        std::span<const uint8_t> data;
    };

    // Null (with one diagnostic naming `what`) when any header field, offset, length, kind
    // or name is out of order, or an id or name repeats; a pack is never half-loaded.
    static std::unique_ptr<ResourceLibrary> FromBytes(std::string bytes, std::string_view what);
    static std::unique_ptr<ResourceLibrary> FromFile(std::string_view path);

    const Resource* FindString(uint32_t id) const { return Find(ResourceKind::String, id); }
    // A numbered resource (a string or a dialog template).
    const Resource* Find(ResourceKind kind, uint32_t id) const;
    // Names compare without regard to case.
    const Resource* Find(ResourceKind kind, std::string_view name) const;
    bool Holds(const Resource* resource) const;

private:
    ResourceLibrary() = default;

    std::string m_bytes;
    std::vector<Resource> m_resources;
};

} // namespace platform

struct HRSRC__;
using HRSRC = HRSRC__*;

// Resource types as FindResource takes them.
inline constexpr std::string_view RT_BITMAP = "BITMAP";
inline constexpr std::string_view RT_ICON = "ICON";
inline constexpr std::string_view RT_WAVE = "WAVE";
inline constexpr std::string_view RT_DIALOG = "DIALOG";

// Loads a resource pack; null when the file is missing or refused. Each call gives its own
// handle, released with FreeLibrary.
HMODULE LoadLibrary(std::string_view path);
BOOL FreeLibrary(HMODULE module);
// Null when the module, the type or the name is unknown (a null module holds nothing).
HRSRC FindResource(HMODULE module, std::string_view name, std::string_view type);
// A numbered resource: only dialog templates (RT_DIALOG) are found this way.
HRSRC FindResource(HMODULE module, UINT id, std::string_view type);
// The resource's bytes, valid until the module is freed; empty for a foreign handle.
std::span<const uint8_t> LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Copies string `id` into buffer, cut to size - 1 bytes on a character boundary and
// terminated; returns the bytes copied, 0 (and an empty buffer) when there is no such string.
int LoadString(HINSTANCE module, UINT id, char* buffer, int size);
