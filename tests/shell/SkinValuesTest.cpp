/*
 * Writes string entries into a small style library and checks how they become numbers, colours and
 * a folder name. One test reads a single entry with ReadSkinNumber; the others fill a SkinValues
 * through Load, which also takes the screen height and the skin generation. The generation decides
 * which entries are read, and the height can override the advertisement strip.
 */
#include "shell/skin/SkinValues.h"

#include "platform/sys/Diagnostics.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/shell/SkinPacks.h"

using namespace shelltest;

namespace {

class SkinValuesTest : public ::testing::Test {
protected:
    // The cases of a test reuse this one path. Each LoadedPack is freed at the end of its loop
    // pass, before the next one writes the file again.
    std::string PackPath() const { return folder.Path() + "/veskres01.dll"; }
    TempFolder folder{"skin"};
};

TEST_F(SkinValuesTest, ReadsEntriesAsSignedDecimalText)
{
    struct Case {
        const char* what;
        const char* text; // nullptr: no such string
        int32_t expected;
    };
    // In the case over 19 characters the nineteenth is the 1, so the 2345 behind it is lost.
    // 4294967295 is 2^32 - 1, whose 32 bits read as a signed number are -1.
    const Case cases[] = {
        {"missing", nullptr, 0},
        {"empty", "", 0},
        {"plain", "123", 123},
        {"negative", "-45", -45},
        {"trailing letters", "12px", 12},
        {"letters only", "abc", 0},
        {"leading blank", " 7", 7},
        // Only the first 19 characters are read: the digits past them are not there.
        {"over 19 characters", "00000000000000000012345", 1},
        {"19 characters exactly", "0000000000000012345", 12345},
        {"colour above 31 bits", "4294967295", -1},
    };
    for (const Case& c : cases) {
        Pack pack;
        // A null text leaves the entry out altogether, while an empty text is still added as an
        // entry. Both must read as 0.
        if (c.text)
            pack.strings[IDS_SKIN_TABLE_TOP] = c.text;
        pack.strings[1] = "x"; // a pack holds at least one entry
        LoadedPack library(pack, PackPath());
        ASSERT_NE(library.Get(), nullptr);
        EXPECT_EQ(ReadSkinNumber(library.Get(), IDS_SKIN_TABLE_TOP), c.expected) << c.what;
    }
}

TEST_F(SkinValuesTest, SizesKeepSixteenBitsAndColoursThirtyTwo)
{
    Pack pack;
    pack.strings[IDS_SKIN_TABLE_TOP] = "70000";
    pack.strings[IDS_SKIN_TITLE_HEIGHT] = "-3";
    pack.strings[IDS_SKIN_TABLE_COLOR] = "16777215";
    pack.strings[IDS_SKIN_TITLE_TEXT_COLOR] = "4294967295";
    pack.strings[IDS_SKIN_NOTICE_TEXT_COLOR] = "255";
    LoadedPack library(pack, PackPath());
    SkinValues values;
    values.Load(library.Get(), 768, SkinGeneration::First);
    // 70000 does not fit in 16 bits and wraps to 70000 - 65536 = 4464.
    EXPECT_EQ(values.m_nTableTop, int16_t(70000 - 65536));
    EXPECT_EQ(values.m_nTitleHeight, -3);
    EXPECT_EQ(values.m_nTableColor, 0xFFFFFFu);
    // The signed reading of this text is -1; stored as an unsigned 32-bit colour it is 0xFFFFFFFF
    // again, so no bits are lost.
    EXPECT_EQ(values.m_nTitleTextColor, 0xFFFFFFFFu);
    EXPECT_EQ(values.m_nNoticeTextColor, 255u);
}

TEST_F(SkinValuesTest, AnEntryReadButMissingGivesZeroNotTheInitialValue)
{
    Pack pack;
    pack.strings[IDS_SKIN_NOTICE_COLOR2] = "100";
    LoadedPack library(pack, PackPath());
    SkinValues values;
    // Values other than 0 are set by hand, so that an entry left alone can be told from one read
    // as missing.
    values.m_nTitleButtonsColor = 77;
    values.m_nSetupY = 9;
    values.Load(library.Get(), 768, SkinGeneration::First);
    EXPECT_EQ(values.m_nNoticeColor1, 0u);
    EXPECT_EQ(values.m_nNoticeColor2, 100u);
    EXPECT_EQ(values.m_nDialogColor4, 0u);
    // The first generation does not read the second's entries: their values stay.
    EXPECT_EQ(values.m_nTitleButtonsColor, 77u);
    EXPECT_EQ(values.m_nSetupY, 9);
    // The same object is loaded again, and now the missing entries of the second generation
    // overwrite 77 and 9 with 0.
    values.Load(library.Get(), 768, SkinGeneration::Second);
    EXPECT_EQ(values.m_nTitleButtonsColor, 0u);
    EXPECT_EQ(values.m_nSetupY, 0);
}

TEST_F(SkinValuesTest, SmallScreensGetAnEightyPixelAdvertisementStrip)
{
    Pack pack;
    pack.strings[IDS_SKIN_ADV_HEIGHT] = "120";
    LoadedPack library(pack, PackPath());
    // The limit includes 600: at that height the library's 120 gives way to 80, while 601 still
    // keeps it.
    const std::pair<int, int16_t> cases[] = {{768, 120}, {601, 120}, {600, 80}, {480, 80}};
    for (const auto& [height, expected] : cases) {
        SkinValues values;
        values.Load(library.Get(), height, SkinGeneration::First);
        EXPECT_EQ(values.m_nAdvHeight, expected) << height;
    }
}

TEST_F(SkinValuesTest, ImageFolderIsAPlainNameBelowTheProgramFolder)
{
    struct Case {
        const char* text;
        const char* expected;
        bool refused;
    };
    // An empty name and a refused one both end as an empty folder; only the refused one leaves a
    // diagnostic. In the long case the 26 letters and 01234 make 31 characters, with the last of
    // the 32 bytes left for the terminator.
    const Case cases[] = {
        {"png", "png", false},
        {"", "", false},
        {"../etc", "", true},
        {"..", "", true},
        {"a/b", "", true},
        {"a\\b", "", true},
        // Read into 32 bytes: the name keeps 31 characters.
        {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz01234", false},
    };
    for (const Case& c : cases) {
        Pack pack;
        pack.strings[IDS_SKIN_PNG_FOLDER] = c.text;
        LoadedPack library(pack, PackPath());
        platform::ClearDiagnostics();
        SkinValues values;
        values.Load(library.Get(), 768, SkinGeneration::Second);
        EXPECT_EQ(values.m_strPngFolder, c.expected) << c.text;
        EXPECT_EQ(platform::DiagnosticsContain("skin image folder (147)"), c.refused) << c.text;
    }
    SkinValues values;
    values.m_strPngFolder = "png";
    // The program folder and the name are joined with a backslash, even when the folder itself is
    // written with slashes.
    EXPECT_EQ(values.ImageFolder("/game/bin"), "/game/bin\\png");
}

} // namespace
