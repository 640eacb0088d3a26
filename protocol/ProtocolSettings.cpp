/*
 * Keeps the process-wide values that go into the header and trailer digests, and overrides them
 * from the "protocol" section of an ini file. Each key is loaded on its own: a missing, empty or
 * malformed one leaves the value in force. The digests read the settings at each call, so a change
 * applies from the next packet on.
 */
#include "protocol/ProtocolSettings.h"

#include <charconv>
#include <string>

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Profile.h"

namespace {

ProtocolSettings g_settings;

constexpr std::string_view kSection = "protocol";

// The value of a key, or nothing when the file or the key is missing or the value empty.
std::string ReadValue(std::string_view key, std::string_view iniPath)
{
    char buffer[64] = {};
    const DWORD n = GetPrivateProfileString(kSection, key, "", buffer, sizeof buffer, iniPath);
    // n counts the characters without the terminator; a value longer than 63 is cut to fit the
    // buffer.
    return std::string(buffer, n);
}

void LoadWord(uint32_t& word, std::string_view key, std::string_view iniPath)
{
    const std::string value = ReadValue(key, iniPath);
    if (value.empty())
        return;
    uint32_t parsed = 0;
    // Parsed into a local, so a bad value never reaches word. The end test rejects trailing text
    // such as "12ab", and 4294967296 fails as out of range.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error != std::errc() || end != value.data() + value.size()) {
        platform::Diag("protocol settings: %s is not a 32-bit decimal number: \"%s\"", std::string(key).c_str(),
                       value.c_str());
        return;
    }
    word = parsed;
}

void LoadSalt(std::array<char, 4>& salt, std::string_view key, std::string_view iniPath)
{
    const std::string value = ReadValue(key, iniPath);
    if (value.empty())
        return;
    bool bAscii = value.size() == salt.size();
    // Spaces, control characters and bytes from 0x7F up are refused, whether char is signed or
    // not.
    for (char c : value)
        bAscii = bAscii && c > ' ' && c < 0x7F;
    if (!bAscii) {
        platform::Diag("protocol settings: %s must be 4 ASCII characters: \"%s\"", std::string(key).c_str(),
                       value.c_str());
        return;
    }
    // Fits exactly, as the size was checked against the array's 4 above.
    std::copy(value.begin(), value.end(), salt.begin());
}

} // namespace

const ProtocolSettings& GetProtocolSettings() { return g_settings; }

// Replaces all values at once, without the checks that the ini loader makes.
void SetProtocolSettings(const ProtocolSettings& settings) { g_settings = settings; }

void LoadProtocolSettings(std::string_view iniPath)
{
    if (!platform::FileExists(iniPath)) {
        platform::Diag("protocol settings: %s not found, the values in force stay", std::string(iniPath).c_str());
        return;
    }
    LoadSalt(g_settings.kHeaderDigestSalt, "HeaderDigestSalt", iniPath);
    LoadWord(g_settings.kTrailerSalt, "TrailerSalt", iniPath);
    LoadWord(g_settings.kPreSessionSalt1, "PreSessionSalt1", iniPath);
    LoadWord(g_settings.kPreSessionSalt2, "PreSessionSalt2", iniPath);
}
