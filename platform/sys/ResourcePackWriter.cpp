/*
 * Collects resources in memory and lays them out as one pack: header, entry table, then each
 * item's name followed by its data. The Add calls enforce the rules on kinds, names and duplicates
 * that ResourceLibrary::FromBytes checks on loading. Write changes no item, so it can be repeated
 * after further additions.
 */
#include "platform/sys/ResourcePackWriter.h"

#include "platform/sys/Text.h"

#include <cstring>

namespace platform {

bool ResourcePackWriter::Has(ResourceKind kind, uint32_t id, std::string_view name) const
{
    // For numbered kinds the name is ignored, for named kinds the id.
    for (const Item& item : m_items)
        if (item.kind == kind && (IsNumbered(kind) ? item.id == id : EqualsNoCase(item.name, name)))
            return true;
    return false;
}

bool ResourcePackWriter::Add(ResourceKind kind, uint32_t id, std::string_view bytes)
{
    if (!IsNumbered(kind) || Has(kind, id, {}))
        return false;
    m_items.push_back({kind, id, {}, std::string(bytes)});
    return true;
}

bool ResourcePackWriter::Add(ResourceKind kind, std::string_view name, std::string_view bytes)
{
    if (IsNumbered(kind) || !IsResourceName(name) || Has(kind, 0, name))
        return false;
    m_items.push_back({kind, 0, std::string(name), std::string(bytes)});
    return true;
}

bool ResourcePackWriter::Write(std::string& out) const
{
    // Summed in 64 bits and checked before out is touched; past the limit, out keeps its content.
    uint64_t size = sizeof(ResourcePackHeader) + m_items.size() * sizeof(ResourcePackEntry);
    for (const Item& item : m_items)
        size += item.name.size() + item.data.size();
    if (size > kMaxResourcePackSize)
        return false;

    ResourcePackHeader header{};
    std::memcpy(header.magic, kResourcePackMagic.data(), sizeof header.magic);
    header.version = kResourcePackVersion;
    header.entryCount = static_cast<uint32_t>(m_items.size());
    header.fileSize = static_cast<uint32_t>(size);
    out.assign(reinterpret_cast<const char*>(&header), sizeof header);

    std::string blobs;
    uint32_t next = static_cast<uint32_t>(sizeof header + m_items.size() * sizeof(ResourcePackEntry));
    for (const Item& item : m_items) {
        ResourcePackEntry entry{};
        entry.kind = static_cast<uint32_t>(item.kind);
        entry.id = item.id;
        if (!item.name.empty()) {
            entry.nameOffset = next;
            entry.nameLength = static_cast<uint32_t>(item.name.size());
        }
        // One bitmap "A" of 10 bytes: next starts at 24 + 24 = 48, the name lies at 48, the data
        // at 49, and next ends at 59, the file size.
        entry.dataOffset = next + entry.nameLength;
        entry.dataLength = static_cast<uint32_t>(item.data.size());
        next = entry.dataOffset + entry.dataLength;
        out.append(reinterpret_cast<const char*>(&entry), sizeof entry);
        // Must follow the order in which the offsets were given out: name, then data.
        blobs += item.name;
        blobs += item.data;
    }
    out += blobs;
    return true;
}

} // namespace platform
