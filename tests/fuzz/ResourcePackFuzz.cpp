// libFuzzer target of resource packs: a pack is taken whole or refused, and whatever it
// holds can be looked up and read within its bytes; a dialog template's script is read
// whole or refused.

#include "platform/gfx/Bmp.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/ui/DialogTemplate.h"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>

namespace {

// Reads every byte of the resource, so that one outside the pack's bytes is found.
void Touch(const platform::ResourceLibrary::Resource& resource)
{
    volatile unsigned sum = std::accumulate(resource.data.begin(), resource.data.end(), 0u);
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto pack = platform::ResourceLibrary::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!pack)
        return 0;
    for (uint32_t id = 0; id < 64; ++id)
        if (const auto* text = pack->FindString(id))
            Touch(*text);
    for (uint32_t id : {0u, 104u})
        if (const auto* dialog = pack->Find(platform::ResourceKind::Dialog, id))
            (void)platform::ParseDialogTemplate({reinterpret_cast<const char*>(dialog->data.data()), dialog->data.size()});
    for (const char* name : {"IDB_BACK", "IDI_HEAD", "IDW_ADV", "a"})
        for (platform::ResourceKind kind :
             {platform::ResourceKind::Bitmap, platform::ResourceKind::Icon, platform::ResourceKind::Wave})
            if (const auto* resource = pack->Find(kind, name)) {
                Touch(*resource);
                if (kind == platform::ResourceKind::Bitmap)
                    (void)platform::DecodeDib(resource->data);
            }
    return 0;
}
