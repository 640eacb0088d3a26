#pragma once
// The fixed values that the game server and the client share for the packet digests.
// Built-in defaults live here alone; a "protocol" section of a settings file overrides them.

#include <array>
#include <cstdint>
#include <string_view>

struct ProtocolSettings {
    std::array<char, 4> kHeaderDigestSalt = {'Q', 'r', 'b', '1'}; // four ASCII characters
    uint32_t kTrailerSalt = 0x5A6B7C8D;
    uint32_t kPreSessionSalt1 = 0x13572468;
    uint32_t kPreSessionSalt2 = 0x24681357;

    friend bool operator==(const ProtocolSettings&, const ProtocolSettings&) = default;
};

// The values every packet uses.
const ProtocolSettings& GetProtocolSettings();
void SetProtocolSettings(const ProtocolSettings& settings);

// Reads the keys HeaderDigestSalt, TrailerSalt, PreSessionSalt1 and PreSessionSalt2 of the
// "protocol" section of an INI file over the values in force. A missing file keeps them
// all, with a diagnostic line; a missing key keeps its value; a malformed value is refused
// with a diagnostic line and keeps it too.
void LoadProtocolSettings(std::string_view iniPath);
