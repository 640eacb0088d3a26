/*
 * Runs the packc tool on small manifests and loads the result through the platform's resource
 * functions, so compiler and loader are tested against each other. The Packc fixture gives each
 * test a fresh folder, where Compile writes the manifest and produces test.dll. The ResourcePacks
 * tests compile nothing: they open the packs already built for the game and check the sounds,
 * strings and window template in them.
 */
#include "platform/sys/Path.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Text.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"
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
        // Error output is discarded because many manifests here are meant to fail; only the exit
        // status counts.
        std::string command = std::string(QORB_PACKC) + " " + m_folder.Path() + "/test.pack " + m_folder.Path() + "/test.dll 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }
    TempFolder m_folder{"packc"};
};

TEST_F(Packc, CompilesStringsAsGbkAndFilesByName)
{
    // The manifest mixes CRLF and LF line ends and includes a comment, an empty line and a string
    // without text.
    ASSERT_TRUE(Compile("# comment\r\n"
                        "\n"
                        "string 1 3\n"
                        "string 1311 " + std::string(reinterpret_cast<const char*>(u8"头像 with  blanks ")) + "\r\n"
                        "string 147\n"
                        "wave IDW_PING ping.wav\n"));
    HMODULE module = LoadLibrary(m_folder.Path() + "/test.dll");
    ASSERT_NE(module, nullptr);
    char buffer[64];
    // In GBK the two Chinese characters take 4 bytes and the rest 14, which makes 18; UTF-8 would
    // give 20. The double blank and the trailing one must survive, while the carriage return must
    // not.
    EXPECT_EQ(LoadString(module, 1311, buffer, sizeof buffer), 18);
    EXPECT_EQ(std::string(buffer), gbk(u8"头像 with  blanks "));
    // A string without text compiles, but loads with length 0.
    EXPECT_EQ(LoadString(module, 147, buffer, sizeof buffer), 0);
    std::span<const uint8_t> wave = LoadResource(module, FindResource(module, "IDW_PING", RT_WAVE));
    EXPECT_EQ(std::string(wave.begin(), wave.end()), "RIFF....WAVE");
    FreeLibrary(module);
}

TEST_F(Packc, CompilesADialogTemplateByNumberAsGbk)
{
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() + "/table.dlg",
                                    reinterpret_cast<const char*>(u8"DIALOGEX 0 0 400 300\nFONT 10 宋体\n"
                                                                  u8"CONTROL 106 Button WS_VISIBLE 134 185 28 14 出牌\n")));
    // Dialog and string share the number 104 on purpose: numbers need to be unique only within one
    // type of resource.
    ASSERT_TRUE(Compile("dialog 104 table.dlg\nstring 104 not the dialog\n"));
    HMODULE module = LoadLibrary(m_folder.Path() + "/test.dll");
    ASSERT_NE(module, nullptr);
    std::span<const uint8_t> script = LoadResource(module, FindResource(module, 104, RT_DIALOG));
    // The template is stored as its script text converted to GBK, not in a binary form.
    EXPECT_EQ(std::string(script.begin(), script.end()),
              gbk(u8"DIALOGEX 0 0 400 300\nFONT 10 宋体\nCONTROL 106 Button WS_VISIBLE 134 185 28 14 出牌\n"));
    FreeLibrary(module);
}

TEST_F(Packc, RefusesBadManifestsAndWritesNothing)
{
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() + "/bad.dlg", "DIALOGEX 0 0 400\n"));
    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() + "/good.dlg", "DIALOGEX 0 0 400 300\n"));
    // Each manifest has one fault, such as an id that is no number, a repeated id, one beyond 32
    // bits, an unknown keyword, or a missing or surplus word. Waves named A and a collide, so
    // names are compared without regard to case.
    for (const char* manifest : {"string x 1\n", "string 1 a\nstring 1 b\n", "string 99999999999 a\n", "sound A ping.wav\n",
                                 "wave IDW_PING missing.wav\n", "wave IDW_PING\n", "wave A ping.wav extra\n",
                                 "wave A ping.wav\nwave a ping.wav\n", "dialog 104 bad.dlg\n", "dialog 104 missing.dlg\n",
                                 "dialog x good.dlg\n", "dialog 104 good.dlg\ndialog 104 good.dlg\n"}) {
        EXPECT_FALSE(Compile(manifest)) << manifest;
        // All cases share one folder, so a pack left by any earlier manifest would show up here
        // too.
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
        // A plain WAV header takes 44 bytes, so a larger size means that something follows it.
        ASSERT_GT(wave.size(), 44u) << name;
        EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF") << name;
    }
    for (UINT id = 101; id <= 148; ++id) {
        char text[20] = {};
        if (id != 147 && LoadString(style, id, text, sizeof text) > 0) {
            // Text must survive the trip through a number unchanged: "12" passes, while "012" and
            // "12px" both come back as "12" and fail. Absent strings are skipped, and 147 is
            // exempt.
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

TEST(ResourcePacks, CardTableLibraryHoldsItsWindowsTemplateAndItsSounds)
{
    HMODULE table = LoadLibrary(std::string(QORB_GAME_BIN) + "/VeskTable.dll");
    ASSERT_NE(table, nullptr);
    const std::optional<DialogTemplate> window = LoadDialogTemplate(table, 104);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->rect, (RECT{0, 0, 400, 300}));
    EXPECT_EQ(window->style, WS_CHILD | DS_SETFONT);
    EXPECT_EQ(window->exStyle, WS_EX_CONTROLPARENT);
    EXPECT_EQ(window->fontFace, gbk(u8"宋体"));
    EXPECT_EQ(window->pointSize, 10);
    struct Item {
        int id;
        const char8_t* caption;
        RECT units;
        DWORD style;
    };
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    // Rectangles are left, top, right, bottom in dialog units. The script form used in the test
    // above gives position and size, so "134 185 28 14" becomes 134, 185, 162, 199.
    const Item items[] = {{106, u8"出牌", {134, 185, 162, 199}, button},
                          {107, u8"过牌", {167, 185, 189, 199}, button},
                          {112, u8"开始", {267, 174, 294, 193}, button},
                          {108, u8"上一轮", {312, 143, 329, 157}, button | BS_FLAT}};
    // Stops on a different count, because the loop indexes both lists; it also makes the order of
    // the buttons part of the check.
    ASSERT_EQ(window->items.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        const DialogItemTemplate& made = window->items[i];
        EXPECT_EQ(made.className, "Button") << i;
        EXPECT_EQ(made.id, items[i].id) << i;
        EXPECT_EQ(made.caption, gbk(items[i].caption)) << i;
        EXPECT_EQ(made.rect, items[i].units) << i;
        EXPECT_EQ(made.style, items[i].style) << i;
    }
    char name[20] = {};
    // The length returned leaves out the terminating zero: "VeskTable" has 9 characters.
    EXPECT_EQ(LoadString(table, 100, name, sizeof name), 9);
    EXPECT_EQ(std::string(name), "VeskTable");
    for (const char* wave : {"IDW_PING", "IDW_DEAL"}) EXPECT_NE(FindResource(table, wave, RT_WAVE), nullptr) << wave;
    FreeLibrary(table);
}

} // namespace
