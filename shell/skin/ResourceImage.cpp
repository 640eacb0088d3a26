/*
 * Finds a named resource and decodes it from memory into an image that the caller owns.
 */
#include "shell/skin/ResourceImage.h"

#include "platform/sys/ResourceLibrary.h"

std::unique_ptr<Gdiplus::Image> LoadResourceImage(HMODULE library, std::string_view name, std::string_view type)
{
    HRSRC resource = name.empty() ? nullptr : FindResource(library, name, type);
    if (!resource)
        return nullptr;
    auto image = Gdiplus::Image::FromMemory(LoadResource(library, resource));
    // An undecodable picture becomes null, so callers need one test.
    return image && !image->IsNull() ? std::move(image) : nullptr;
}
