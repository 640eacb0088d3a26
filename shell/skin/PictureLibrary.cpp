/*
 * Reads names and numbers with one shared buffer size, so both are cut at the same length.
 */
#include "shell/skin/PictureLibrary.h"

#include "platform/sys/ResourceLibrary.h"
#include "shell/skin/SkinValues.h"

namespace {

constexpr int kPictureTextSize = 100;

} // namespace

std::string ReadPictureName(HMODULE library, UINT id)
{
    // Zero-filled, so a missing string reads as empty.
    char name[kPictureTextSize] = {};
    LoadString(library, id, name, sizeof name);
    return name;
}

int32_t ReadPictureNumber(HMODULE library, UINT id)
{
    return ReadSkinNumber(library, id, kPictureTextSize);
}
