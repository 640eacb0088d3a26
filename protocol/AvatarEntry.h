#pragma once
// A new avatar entry of the avatar catalogue as this program creates it.

#include <cstdint>
#include <string_view>

class IAvact_Manager;

// The person's entry: shown 60 seconds, an animated picture in the catalogue's core
// rectangle, the picture path cut to 250 bytes; appended to the catalogue.
void AddAvatarEntry(IAvact_Manager& catalogue, int32_t nPersonId, std::string_view file);
