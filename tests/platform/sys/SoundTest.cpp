/*
 * Feeds hand-built WAVE files to PlaySound and reads back the list of sounds it recorded. Wave
 * assembles a file whose sizes agree with each other, and the refusal cases then bend one property
 * at a time. The list and the diagnostics are shared by all tests, so the fixture empties both
 * before each one. The last test takes the sound from a resource pack instead, through writer,
 * file and LoadLibrary.
 */
#include "platform/sys/Sound.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Path.h"
#include "platform/sys/ResourcePackWriter.h"
#include "tests/fixtures/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Gives the low bytes of v, lowest first; Le(8000, 2) is 40 1F in hex.
std::string Le(uint32_t v, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(v >> (8 * i));
    return out;
}

// A WAVE file: RIFF header, a "fmt " chunk, optionally another chunk, then "data".
std::string Wave(uint16_t format = 1, uint16_t bits = 8, std::string samples = "\x80\x90\x70", bool extraChunk = false)
{
    // These fields add up to the 16 bytes announced below. There is one channel at 8000 samples a
    // second, so 16 bits give 16000 bytes a second in blocks of 2.
    std::string fmt = Le(format, 2) + Le(1, 2) + Le(8000, 4) + Le(8000 * bits / 8, 4) + Le(bits / 8, 2) + Le(bits, 2);
    std::string body = "WAVEfmt " + Le(16, 4) + fmt;
    // The stored length is 3 without the padding byte, so a reader that skips exactly 3 bytes
    // misses the "data" chunk.
    if (extraChunk)
        body += "LIST" + Le(3, 4) + "abc" + std::string(1, '\0'); // odd length, padded
    body += "data" + Le(static_cast<uint32_t>(samples.size()), 4) + samples;
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

// The span does not own its bytes. A temporary string passed here lives just until the end of the
// full expression, which is long enough for the PlaySound call around it.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const PlayedSound& sound : SoundsPlayed())
        names.push_back(sound.name);
    return names;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSoundsPlayed();
        ClearDiagnostics();
    }
};

TEST_F(Sound, RecordsEverySoundPlayedInOrder)
{
    std::string wave = Wave();
    EXPECT_TRUE(PlaySound(Bytes(wave), SND_ASYNC | SND_MEMORY, "IDW_ISYOU"));
    EXPECT_TRUE(PlaySound(Bytes(Wave(1, 16, "\x01\x02\x03\x04", true)), SND_SYNC | SND_MEMORY, "IDW_PING"));
    // An empty span counts as success although nothing is played.
    EXPECT_TRUE(PlaySound({}, SND_ASYNC)); // stops, not recorded
    std::vector<PlayedSound> played = SoundsPlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "IDW_ISYOU");
    EXPECT_EQ(played[0].flags, SND_ASYNC | SND_MEMORY);
    EXPECT_EQ(played[1].name, "IDW_PING");
    EXPECT_EQ(played[1].flags, SND_SYNC | SND_MEMORY);
    ClearSoundsPlayed();
    EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(Sound, RefusesDataThatIsNotAPlayableWave)
{
    std::string good = Wave();
    std::string longData = good;
    // The length field follows the four letters of the tag; it now claims 100 bytes where 3 are
    // present.
    longData.replace(good.find("data") + 4, 4, Le(100, 4));
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"short", "RIFF"},
        {"no WAVE tag", "RIFF" + Le(4, 4) + "AVI "},
        {"compressed", Wave(2)},
        {"24-bit", Wave(1, 24)},
        {"data past the end", longData},
        {"no data chunk", good.substr(0, good.find("data"))},
        {"data before format", "RIFF" + Le(12, 4) + "WAVEdata" + Le(0, 4)},
    };
    // Each case must be refused with its own message, and none may reach the list of played
    // sounds.
    for (const Case& c : cases) {
        ClearDiagnostics();
        EXPECT_FALSE(PlaySound(Bytes(c.bytes), SND_ASYNC | SND_MEMORY, "IDW_FAIL")) << c.what;
        EXPECT_TRUE(DiagnosticsContain("not a playable WAVE")) << c.what;
    }
    EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(Sound, PlaysAWaveResourceOfAResourceLibrary)
{
    TempFolder folder("sound");
    const std::string& dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    ResourcePackWriter writer;
    writer.Add(ResourceKind::Wave, "IDW_FAIL", Wave());
    std::string pack;
    ASSERT_TRUE(writer.Write(pack));
    ASSERT_TRUE(WriteFileAtomically(dir + "/veskres01.dll", pack));
    HMODULE module = LoadLibrary(dir + "/veskres01.dll");
    ASSERT_NE(module, nullptr);
    // The resource is fetched and played before FreeLibrary, since a freed module yields empty
    // data, which would merely stop the sound. The recorded name outlives the module.
    EXPECT_TRUE(PlaySound(LoadResource(module, FindResource(module, "IDW_FAIL", RT_WAVE)), SND_ASYNC | SND_MEMORY, "IDW_FAIL"));
    FreeLibrary(module);
    EXPECT_EQ(Names(), std::vector<std::string>{"IDW_FAIL"});
}

} // namespace
