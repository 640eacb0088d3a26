/*
 * Tests the reading and writing of GUIDs in the braced registry form. One sample, parsed at
 * compile time, is checked field by field and formatted back, and a list of near misses must be
 * refused.
 */
#include "platform/com/GUID.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr GUID kSample = MakeGuid("{0123ABCD-4567-89EF-FEDC-BA9876543210}");

TEST(GUID, ParsesFieldsInRegistryOrder)
{
    EXPECT_EQ(kSample.Data1, 0x0123ABCDu);
    EXPECT_EQ(kSample.Data2, 0x4567);
    EXPECT_EQ(kSample.Data3, 0x89EF);
    // Data4 takes its bytes in written order: FE DC from the fourth group, then the six bytes of
    // the last.
    const uint8_t tail[8] = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(kSample.Data4[i], tail[i]) << i;
}

TEST(GUID, FormatsUpperCaseWithBracesAndReadsLowerCase)
{
    EXPECT_EQ(FormatGuid(kSample), "{0123ABCD-4567-89EF-FEDC-BA9876543210}");
    EXPECT_EQ(ParseGuid("{0123abcd-4567-89ef-fedc-ba9876543210}"), kSample);
    EXPECT_EQ(FormatGuid(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

TEST(GUID, RejectsEveryOtherSpelling)
{
    // In turn: empty, no braces, a digit short, a digit too many, a misplaced dash, a non-hex G, a
    // plus for a dash, and parentheses for braces.
    for (const char* bad : {"", "0123ABCD-4567-89EF-FEDC-BA9876543210", "{0123ABCD-4567-89EF-FEDC-BA987654321}",
                            "{0123ABCD-4567-89EF-FEDC-BA98765432100}", "{0123ABCD-4567-89EF-FEDCBA98-76543210}",
                            "{0123ABCG-4567-89EF-FEDC-BA9876543210}", "{0123ABCD+4567-89EF-FEDC-BA9876543210}",
                            "(0123ABCD-4567-89EF-FEDC-BA9876543210)"})
        EXPECT_FALSE(ParseGuid(bad).has_value()) << bad;
}

} // namespace
