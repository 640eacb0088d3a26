#pragma once
// WAVE sounds from memory. One sound plays at a time: a new sound cuts off the one playing.
// Sounds are heard through SDL2 when QORB_UI=sdl and an audio device opens; otherwise they
// are silent. Either way every request is recorded, so tests read which sounds were played.

#include "platform/sys/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr DWORD SND_SYNC = 0x0000;   // returns when the sound has ended
constexpr DWORD SND_ASYNC = 0x0001;  // returns at once
constexpr DWORD SND_MEMORY = 0x0004; // the data is the WAVE file's bytes (always the case here)

// Plays the WAVE bytes; `name` (the resource's name) is what the recorder keeps. Empty data
// stops the sound playing. Never fails for want of a device: FALSE only for data that is not
// a WAVE file that can be played.
BOOL PlaySound(std::span<const uint8_t> wave, DWORD flags, std::string_view name = {});

namespace platform {

struct PlayedSound {
    std::string name;
    DWORD flags = 0;
};
// The requests since the last clear, oldest first (stops are not recorded).
std::vector<PlayedSound> SoundsPlayed();
void ClearSoundsPlayed();

} // namespace platform
