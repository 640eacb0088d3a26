/*
 * Checks the profile calls that read one string or one integer from an ini file, against a file
 * whose lines each carry a special case of the format. The set-up writes that file anew for each
 * test, and tables then pair a lookup with the exact result. The string tests also watch the bytes
 * behind the buffer and the returned length.
 */
#include "platform/sys/Profile.h"

#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class Profile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.Path().empty());
        // Names the folder made on the next line only once the backslashes are translated, so the
        // calls under test have to do that.
        m_file = m_folder.Path() + "\\config\\actionconfig.ini"; // the system's own separators
        ASSERT_TRUE(platform::MakeFolders(m_folder.Path() + "/config"));
        // Line ends are mixed on purpose, CRLF first and bare LF later. The first line holds an
        // equals sign but is a comment, and the second [PUBLIC] must stay unseen.
        std::string text = "; comment=ignored\r\n"
                           "[PUBLIC]\r\n"
                           "typecount = 3 \r\n"
                           "  Name =  two words  \r\n"
                           "quoted=\"  padded  \"\r\n"
                           "single='x'\r\n"
                           "half=\"open\r\n"
                           "empty=\r\n"
                           "negative=-12\r\n"
                           "plus=+7\r\n"
                           "digits=120,80\r\n"
                           "letters=abc\r\n"
                           "dup=first\r\n"
                           "dup=second\r\n"
                           "noequals\r\n"
                           "gbk=" + platform::gbk(u8"魔法动作") + "\r\n"
                           "[ type0 ]\n"
                           "itemcount=2\n"
                           "[PUBLIC]\n"
                           "late=never seen\n";
        ASSERT_TRUE(platform::WriteFileAtomically(m_file, text));
    }

    TempFolder m_folder{"profile"};
    std::string m_file;
};

TEST_F(Profile, ReadsStringsWithTheProfileCallSemantics)
{
    // The size is what the call is told, at most the 32 bytes of the real buffer.
    struct Case { const char* section; const char* key; const char* def; DWORD size; std::string expected; };
    const Case cases[] = {
        {"PUBLIC", "typecount", "", 32, "3"},
        {"public", "TYPECOUNT", "", 32, "3"},          // case-insensitive section and key
        {"PUBLIC", "name", "", 32, "two words"},       // trimmed, inner blanks kept
        {"PUBLIC", " name ", "", 32, "two words"},
        {"PUBLIC", "quoted", "", 32, "  padded  "},    // one pair of quotes dropped
        {"PUBLIC", "single", "", 32, "x"},
        {"PUBLIC", "half", "", 32, "\"open"},
        {"PUBLIC", "empty", "def", 32, ""},            // present but empty: not the default
        {"PUBLIC", "missing", "", 32, ""},             // empty default
        {"PUBLIC", "missing", "dflt  ", 32, "dflt"},   // default loses its trailing blanks
        {"PUBLIC", "dup", "", 32, "first"},            // first key wins
        {"PUBLIC", "late", "", 32, ""},                // a repeated section is not read
        {"PUBLIC", "noequals", "d", 32, "d"},
        {"PUBLIC", "comment", "", 32, ""},
        {"TYPE0", "itemcount", "", 32, "2"},
        {"TYPE1", "itemcount", "", 32, ""},
        {"PUBLIC", "name", "", 5, "two "},             // cut to size - 1 and terminated
        {"PUBLIC", "name", "", 1, ""},
        {"PUBLIC", "gbk", "", 32, platform::gbk(u8"魔法动作")},
        {"PUBLIC", "gbk", "", 4, platform::gbk(u8"魔")}, // a character is never split
    };
    for (const Case& c : cases) {
        char buffer[32];
        // The filler exposes a missing terminator and any write past the stated size.
        std::memset(buffer, 'X', sizeof buffer);
        // The count leaves out the terminator: size 5 cuts "two words" to "two " and returns 4.
        // Size 4 has room for three bytes of text, but each of these GBK characters takes two, so
        // one is copied and 2 returned.
        DWORD copied = GetPrivateProfileString(c.section, c.key, c.def, buffer, c.size, m_file);
        EXPECT_EQ(std::string(buffer), c.expected) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_EQ(copied, c.expected.size()) << c.section << "/" << c.key << " size " << c.size;
        // With the full size of 32 the index would lie outside the buffer, so only shorter cases
        // have a byte to watch.
        if (c.size < sizeof buffer) {
            EXPECT_EQ(buffer[c.size], 'X') << "wrote past the buffer for " << c.key;
        }
    }
    // With size zero there is no room even for the terminator, so nothing may be written.
    char untouched = 'X';
    EXPECT_EQ(GetPrivateProfileString("PUBLIC", "name", "", &untouched, 0, m_file), 0u);
    EXPECT_EQ(untouched, 'X');
}

TEST_F(Profile, ReadsDecimalIntegers)
{
    struct Case { const char* key; int def; int expected; };
    // Reading stops at the first character that is not a digit, so "120,80" gives 120 and "abc"
    // gives 0. A present key with letters does not fall back to the default, but an empty value
    // does.
    const Case cases[] = {
        {"typecount", 9, 3}, {"negative", 9, -12}, {"plus", 9, 7}, {"digits", 9, 120},
        {"letters", 9, 0},   {"empty", 9, 9},      {"missing", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Public", c.key, c.def, m_file)), c.expected) << c.key;
}

TEST_F(Profile, MissingFileGivesTheDefaults)
{
    std::string missing = m_folder.Path() + "\\config\\avatarconfig.ini";
    // Left unset, so the empty string below proves that the call wrote a terminator even without a
    // file.
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("PUBLIC", "defaultavatarmale", "", buffer, sizeof buffer, missing), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetPrivateProfileInt("PUBLIC", "typecount", 0, missing), 0u);
}

} // namespace
