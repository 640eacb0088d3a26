/*
 * Pins down how integers, sizes, rectangles and texts are read from an INI file, above all when
 * the value is cut, short or missing. The fixture gives each test a temporary folder, Write stores
 * one value as key under PUBLIC, and the test reads it back through a newly built IniFile. Each
 * Write replaces the file, so the cases of a table don't affect one another.
 */
#include "core/IniValues.h"

#include "platform/sys/Path.h"
#include "tests/fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class IniValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.empty());
        m_file = m_dir + "\\values.ini";
    }

    void Write(const std::string& value) {
        ASSERT_TRUE(platform::WriteFileAtomically(m_file, "[PUBLIC]\r\nkey=" + value + "\r\n"));
    }

    // m_dir is filled from m_folder during construction, so m_folder has to stay declared before
    // it.
    TempFolder m_folder{"ini"};
    std::string m_dir = m_folder.Path();
    std::string m_file;
};

TEST_F(IniValuesTest, IntegersAreLeadingDecimalNumbersOfNineCharacters) {
    struct Case {
        const char* value;
        int32_t expected;
    };
    const Case cases[] = {
        {"12", 12}, {"-5", -5}, {"+7", 7}, {"42abc", 42}, {"abc", 0}, {"", 0},
        {"1234567890", 123456789}, {"999999999", 999999999},
    };
    for (const Case& c : cases) {
        Write(c.value);
        EXPECT_EQ(GetIniInt("PUBLIC", "key", platform::IniFile(m_file)), c.expected) << c.value;
    }
    // A missing key and a missing file both read as 0, so a caller can't tell them from a stored
    // 0.
    EXPECT_EQ(GetIniInt("PUBLIC", "missing", platform::IniFile(m_file)), 0);
    EXPECT_EQ(GetIniInt("PUBLIC", "key", platform::IniFile(m_dir + "\\none.ini")), 0);
}

TEST_F(IniValuesTest, SizesNeedAComma) {
    struct Case {
        const char* value;
        bool ok;
        int32_t width, height;
    };
    // The text is cut to eleven characters first: 9999999999,5 keeps its comma but loses the 5, so
    // the height is 0, and the width stops at the largest int32_t.
    const Case cases[] = {
        {"120,80", true, 120, 80}, {"120, 80", true, 120, 80}, {",5", true, 0, 5}, {"7,", true, 7, 0},
        {"1,2,3", true, 1, 2}, {"120", false, 0, 0}, {"", false, 0, 0},
        {"99999999999,5", false, 0, 0}, // eleven characters leave no room for the comma
        {"9999999999,5", true, 2147483647, 0},
    };
    for (const Case& c : cases) {
        Write(c.value);
        const auto size = GetIniSize("PUBLIC", "key", platform::IniFile(m_file));
        ASSERT_EQ(size.has_value(), c.ok) << c.value;
        if (size) {
            EXPECT_EQ((*size)[0], c.width) << c.value;
            EXPECT_EQ((*size)[1], c.height) << c.value;
        }
    }
}

TEST_F(IniValuesTest, RectanglesTakeNumbersBeforeEachComma) {
    struct Case {
        const char* value;
        std::array<int32_t, 4> expected;
    };
    // The last number goes to the fourth place and those before it fill up from the first, so 1,2
    // gives {1, 0, 0, 2}. A fifth number is dropped.
    const Case cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}},
        {"5", {0, 0, 0, 5}},
        {"1,2", {1, 0, 0, 2}},
        {"1,2,3", {1, 2, 0, 3}},
        {"1,2,3,4,5", {1, 2, 3, 4}},
        {"", {0, 0, 0, 0}},
        {"100000,200000,300000,40000099", {100000, 200000, 300000, 400}}, // cut to 24 characters
    };
    for (const Case& c : cases) {
        Write(c.value);
        EXPECT_EQ(GetIniRect("PUBLIC", "key", platform::IniFile(m_file)), c.expected) << c.value;
    }
}

TEST_F(IniValuesTest, TextsAreCutToTheirBound) {
    Write(std::string(300, 'p'));
    EXPECT_EQ(GetIniText("PUBLIC", "key", platform::IniFile(m_file)), std::string(254, 'p'));
    EXPECT_EQ(GetIniText("PUBLIC", "key", platform::IniFile(m_file), 3), "ppp");
    EXPECT_EQ(GetIniText("PUBLIC", "missing", platform::IniFile(m_file)), "");
}

} // namespace
