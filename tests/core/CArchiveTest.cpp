/*
 * Pins down the byte format that CArchive stores and how it loads such bytes again. An archive
 * made without data collects values for Stored(), and one made from bytes hands them out in the
 * same order. A load that does not fit the remaining bytes marks the archive as failed, and the
 * tests check that the values then come out empty.
 */
#include "core/CArchive.h"

#include "platform/sys/Diagnostics.h"
#include "tests/fixtures/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The braces fix the type of each value and so its width in the archive: 300 is 0x12C and takes
// four bytes as int32_t, 2C 01 00 00.
TEST(CArchiveTest, StoresWordsAndLongsLittleEndian) {
    CArchive ar;
    ar << int16_t{-2} << uint16_t{0x1234} << int32_t{-1} << uint32_t{0x89ABCDEF} << int32_t{300};
    EXPECT_EQ(ar.Stored(), ArchiveBytes({0xFE, 0xFF, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89,
                                  0x2C, 0x01, 0x00, 0x00}));
}

TEST(CArchiveTest, StoresTextWithShortestLengthPrefix) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // One byte holds lengths up to 254, because 0xFF announces a 16-bit length. That in turn ends
    // at 0xFFFD: FF FE FF marks wide text and FF FF FF announces a 32-bit length, so 0xFFFE
    // already needs the long form.
    const Case cases[] = {
        {0, ArchiveBytes({0x00})},
        {3, ArchiveBytes({0x03})},
        {254, ArchiveBytes({0xFE})},
        {255, ArchiveBytes({0xFF, 0xFF, 0x00})},
        {300, ArchiveBytes({0xFF, 0x2C, 0x01})},
        {0xFFFD, ArchiveBytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, ArchiveBytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x10000, ArchiveBytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        CArchive ar;
        const std::string text(c.length, 'x');
        ar << std::string_view(text);
        EXPECT_EQ(ar.Stored(), c.prefix + text) << c.length;

        CArchive in(ar.Stored());
        std::string back;
        in >> back;
        EXPECT_FALSE(in.IsFailed()) << c.length;
        EXPECT_EQ(back, text) << c.length;
        // Nothing may be left over, which shows that the loader consumed exactly the prefix and
        // the text.
        EXPECT_EQ(in.BytesLeft(), 0u) << c.length;
    }
}

// 65535 and 4000000000 do not fit the signed types of the same width, so a wrong sign conversion
// would show.
TEST(CArchiveTest, LoadsWhatItStored) {
    CArchive ar;
    ar << int16_t{-7} << uint16_t{65535} << int32_t{-123456} << uint32_t{4000000000u}
       << std::string_view("\xD5\xC5\xC8\xFD");
    CArchive in(ar.Stored());
    int16_t s = 0;
    uint16_t w = 0;
    int32_t l = 0;
    uint32_t u = 0;
    std::string t;
    in >> s >> w >> l >> u >> t;
    EXPECT_FALSE(in.IsFailed());
    EXPECT_EQ(s, -7);
    EXPECT_EQ(w, 65535);
    EXPECT_EQ(l, -123456);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(t, "\xD5\xC5\xC8\xFD");
}

// The writer would store length 2 as the single byte 02; the loader takes the 16-bit form as well.
TEST(CArchiveTest, AcceptsLongerPrefixThanNeeded) {
    const std::string data = ArchiveBytes({0xFF, 0x02, 0x00, 'a', 'b'});
    CArchive in(data);
    std::string t;
    in >> t;
    EXPECT_FALSE(in.IsFailed());
    EXPECT_EQ(t, "ab");
}

TEST(CArchiveTest, ShortDataFailsAndEveryLaterLoadIsEmpty) {
    const std::string data = ArchiveBytes({0x01, 0x02, 0x03});
    CArchive in(data);
    // The starting values differ from the expected ones, so the test sees that a failed load
    // overwrites its target. Two bytes for s would still be there, but the first failure holds for
    // later loads.
    int32_t l = 99;
    int16_t s = 99;
    std::string t = "old";
    platform::ClearDiagnostics();
    in >> l;
    EXPECT_TRUE(in.IsFailed());
    EXPECT_TRUE(platform::DiagnosticsContain("4 bytes wanted, 3 left"));
    in >> s >> t;
    EXPECT_EQ(l, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t, "");
}

TEST(CArchiveTest, RejectsTextLongerThanTheBytesLeft) {
    struct Case {
        const char* what;
        std::string data;
    };
    // The word prefix asks for 0x0100 = 256 bytes with one left, and the truncated one lacks half
    // of its length. Wide text is refused as such, although its bytes are present.
    const Case cases[] = {
        {"byte prefix", ArchiveBytes({0x05, 'a', 'b'})},
        {"word prefix", ArchiveBytes({0xFF, 0x00, 0x01, 'a'})},
        {"long prefix", ArchiveBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'})},
        {"truncated prefix", ArchiveBytes({0xFF, 0x10})},
        {"wide marker", ArchiveBytes({0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b', 0})},
    };
    for (const Case& c : cases) {
        CArchive in(c.data);
        std::string t;
        in >> t;
        EXPECT_TRUE(in.IsFailed()) << c.what;
        EXPECT_EQ(t, "") << c.what;
    }
}

// A count is accepted if count times itemBytes fits the rest: 2 items of 4 bytes pass with 8 bytes
// left and fail with 7. A count of 0 is valid with nothing behind it, so only IsFailed() tells it
// from a refused one.
TEST(CArchiveTest, CountMustBeNonNegativeAndFitTheBytesLeft) {
    struct Case {
        std::string data;
        size_t itemBytes;
        bool ok;
        size_t count;
    };
    const Case cases[] = {
        {ArchiveBytes({0x00, 0x00, 0x00, 0x00}), 10, true, 0},
        {ArchiveBytes({0x02, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}), 4, true, 2},
        {ArchiveBytes({0x02, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7}), 4, false, 0},
        {ArchiveBytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}), 1, false, 0},
        {ArchiveBytes({0xFF, 0xFF, 0xFF, 0x7F}), 1, false, 0},
        {ArchiveBytes({0x01, 0x00}), 1, false, 0},
    };
    for (const Case& c : cases) {
        CArchive in(c.data);
        EXPECT_EQ(in.ReadCount(c.itemBytes), c.count);
        EXPECT_EQ(in.IsFailed(), !c.ok);
    }
}

} // namespace
