#pragma once
// Builds the bytes of a resource library: strings and dialog templates by id, named bitmaps,
// icons and sounds.

#include "platform/sys/ResourcePack.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ResourcePackWriter {
public:
    // False (and nothing added) for a repeated id or name, or a name that is empty, too long
    // or not printable ASCII.
    bool AddString(uint32_t id, std::string_view gbkText) { return Add(ResourceKind::String, id, gbkText); }
    // A numbered resource: a string or a dialog template's script.
    bool Add(ResourceKind kind, uint32_t id, std::string_view bytes);
    bool Add(ResourceKind kind, std::string_view name, std::string_view bytes);
    // False when the pack would exceed the largest size a reader accepts.
    bool Write(std::string& out) const;

private:
    struct Item {
        ResourceKind kind;
        uint32_t id = 0;
        std::string name;
        std::string data;
    };
    bool Has(ResourceKind kind, uint32_t id, std::string_view name) const;

    std::vector<Item> m_items;
};

} // namespace platform
