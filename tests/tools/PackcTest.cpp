#include "platform/sys/Path.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class Packc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.Path().empty());
        ASSERT_TRUE(WriteFileAtomically(m_folder.Path() + "/ping.wav", "RIFF....WAVE"));
    }
    // Runs packc on the manifest text; true when it succeeded.
    bool Compile(const std::string& manifest)
    {
        EXPECT_TRUE(WriteFileAtomically(m_folder.Path() + "/test.pack", manifest));
        std::string command = std::string(QORB_PACKC) + " " + m_folder.Path() + "/test.pack " + m_folder.Path() + "/test.dll 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }
    TempFolder m_folder{"packc"};
};

TEST_F(Packc, CompilesStringsAsGbkAndFilesByName)
{
    ASSERT_TRUE(Compile("# comment\r\n"
                        "\n"
                        "string 1 3\n"
                        "string 1311 " + std::string(reinterpret_cast<const char*>(u8"头像 with  blanks ")) + "\r\n"
                        "string 147\n"
                        "wave IDW_PING ping.wav\n"));
    HMODULE module = LoadLibrary(m_folder.Path() + "/test.dll");
    ASSERT_NE(module, nullptr);
    char buffer[64];
    EXPECT_EQ(LoadString(module, 1311, buffer, sizeof buffer), 18);
    EXPECT_EQ(std::string(buffer), gbk(u8"头像 with  blanks "));
    EXPECT_EQ(LoadString(module, 147, buffer, sizeof buffer), 0);
    std::span<const uint8_t> wave = LoadResource(module, FindResource(module, "IDW_PING", RT_WAVE));
    EXPECT_EQ(std::string(wave.begin(), wave.end()), "RIFF....WAVE");
    FreeLibrary(module);
}

TEST_F(Packc, RefusesBadManifestsAndWritesNothing)
{
    for (const char* manifest : {"string x 1\n", "string 1 a\nstring 1 b\n", "string 99999999999 a\n", "sound A ping.wav\n",
                                 "wave IDW_PING missing.wav\n", "wave IDW_PING\n", "wave A ping.wav extra\n",
                                 "wave A ping.wav\nwave a ping.wav\n"}) {
        EXPECT_FALSE(Compile(manifest)) << manifest;
        EXPECT_FALSE(FileExists(m_folder.Path() + "/test.dll")) << manifest;
    }
}

// The packs that the build puts into the game folder.
TEST(ResourcePacks, StyleLibraryHoldsTheSoundsAndNumericSkinValues)
{
    std::string bin = QORB_GAME_BIN;
    HMODULE style = LoadLibrary(bin + "/veskres01.dll");
    ASSERT_NE(style, nullptr);
    for (const char* name : {"IDW_ADV", "IDW_FINDMESSAGE", "IDW_FAIL", "IDW_ONLINE", "IDW_OFFLINE", "IDW_ISYOU",
                             "IDW_SEND", "IDW_BOMB"}) {
        std::span<const uint8_t> wave = LoadResource(style, FindResource(style, name, RT_WAVE));
        ASSERT_GT(wave.size(), 44u) << name;
        EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF") << name;
    }
    for (UINT id = 101; id <= 148; ++id) {
        char text[20] = {};
        if (id != 147 && LoadString(style, id, text, sizeof text) > 0) {
            EXPECT_EQ(std::to_string(std::atoi(text)), text) << id;
        }
    }
    FreeLibrary(style);

    HMODULE picture = LoadLibrary(bin + "/picture11.dll");
    ASSERT_NE(picture, nullptr);
    char count[100] = {};
    EXPECT_GT(LoadString(picture, 1300, count, sizeof count), 0);
    FreeLibrary(picture);
}

} // namespace
