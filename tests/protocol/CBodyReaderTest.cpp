/*
 * Tests the reader that takes numbers, raw bytes and records from the front of a message body.
 * Each read either gets all its bytes or fails, and the first shortage makes later reads fail too.
 * The name given to the reader appears in its diagnostics, which the tests clear beforehand
 * because they are shared.
 */
#include "protocol/CBodyReader.h"

#include "platform/sys/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Made of single bytes, so it has no padding and takes exactly 3 bytes of a body.
struct Record {
    uint8_t bytes[3];
};

TEST(BodyReader, ReadsNetworkOrderFrontToBack)
{
    // In order: FF FE is -2 as a signed 16-bit number, then 0x1234, 0x80000001, 7 and "abc". The
    // final 9 is left unread.
    const std::vector<uint8_t> body = {0xFF, 0xFE, 0x12, 0x34, 0x80, 0x00, 0x00, 0x01, 0x07, 'a', 'b', 'c', 9};
    CBodyReader reader(body, "test");
    int16_t s = 0;
    uint16_t u = 0;
    int32_t l = 0;
    int8_t b = 0;
    char text[3] = {};
    EXPECT_TRUE(reader.Read(s));
    EXPECT_TRUE(reader.Read(u));
    EXPECT_TRUE(reader.Read(l));
    EXPECT_TRUE(reader.Read(b));
    EXPECT_TRUE(reader.ReadBytes(std::span(text)));
    EXPECT_EQ(s, -2);
    EXPECT_EQ(u, 0x1234);
    EXPECT_EQ(l, int32_t(0x80000001));
    EXPECT_EQ(b, 7);
    EXPECT_EQ(std::string(text, 3), "abc");
    EXPECT_EQ(reader.GetRemaining(), 1u);
    // Whole means that no read fell short. One byte is still unread here.
    EXPECT_TRUE(reader.IsWhole());
}

TEST(BodyReader, RejectsBodyShorterThanRecord)
{
    platform::ClearDiagnostics();
    // Exactly sized on the heap, so that a read past it would be caught.
    const std::vector<uint8_t> body = {1, 2};
    CBodyReader reader(body, "CTestMessage_FromServer");
    // Filled with sevens, which the body does not contain, so that a partial copy would show.
    Record record{{7, 7, 7}};
    EXPECT_FALSE(reader.ReadRecord(record));
    EXPECT_EQ(record.bytes[0], 7) << "target left as it was";
    EXPECT_FALSE(reader.IsWhole());
    EXPECT_TRUE(platform::DiagnosticsContain("CTestMessage_FromServer: body too short: 3 more bytes wanted at offset 0 of 2"));
}

TEST(BodyReader, ShortageIsReportedOnceAndEveryLaterReadFails)
{
    platform::ClearDiagnostics();
    const std::vector<uint8_t> body = {1, 2, 3};
    CBodyReader reader(body, "test");
    int32_t l = 0;
    uint8_t b = 0;
    // Wants 4 bytes of 3. The failure marks the body as short for good.
    EXPECT_FALSE(reader.Read(l));
    EXPECT_FALSE(reader.Read(b)) << "a byte is left, but the body is already known short";
    // Even skipping nothing fails now, whereas it succeeds on an empty body that has had no
    // shortage.
    EXPECT_FALSE(reader.Skip(0));
    EXPECT_EQ(platform::DiagnosticLines().size(), 1u);
}

TEST(BodyReader, EmptyReadsOfAnEmptyBodySucceed)
{
    CBodyReader reader({}, "test");
    // Zero bytes can always be had, so an empty body is not short until something is wanted from
    // it.
    EXPECT_TRUE(reader.Skip(0));
    EXPECT_TRUE(reader.ReadBytes(std::span<uint8_t>()));
    uint8_t b = 0;
    EXPECT_FALSE(reader.Read(b));
}

TEST(BodyReader, SkipsOverBytes)
{
    const std::vector<uint8_t> body = {0, 0, 0, 5};
    CBodyReader reader(body, "test");
    uint8_t b = 0;
    EXPECT_TRUE(reader.Skip(3));
    EXPECT_TRUE(reader.Read(b));
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(reader.Skip(1));
}

TEST(BodyReader, EntryCountIsWhatTheRestOfTheBodyBearsOut)
{
    struct Case {
        int16_t nDeclared;
        size_t nEntries;
        bool bDiagnostic;
    };
    // After the 2-byte count, 7 bytes are left: two whole entries of 3 bytes.
    const Case cases[] = {{2, 2, false}, {1, 1, false}, {0, 0, false}, {3, 2, true}, {-1, 0, true}, {INT16_MAX, 2, true}};
    // Dividing the 7 remaining bytes by 3 gives 2 entries. A declared 3 is therefore cut to 2, and
    // -1 becomes 0, both with a diagnostic; a declared 1 stays 1.
    const std::vector<uint8_t> body = {0, 0, 1, 2, 3, 4, 5, 6, 7};
    for (const Case& c : cases) {
        platform::ClearDiagnostics();
        CBodyReader reader(body, "CTestMessage_FromServer");
        // Steps over the count field, so that its own 2 bytes are not taken for entry data.
        ASSERT_TRUE(reader.Skip(2));
        EXPECT_EQ(reader.GetEntryCount(c.nDeclared, 3), c.nEntries) << c.nDeclared;
        EXPECT_EQ(platform::DiagnosticsContain("CTestMessage_FromServer: " + std::to_string(c.nDeclared) +
                                               " entries declared"),
                  c.bDiagnostic)
            << c.nDeclared;
        EXPECT_EQ(reader.GetRemaining(), 7u) << "counting reads nothing";
    }
}

} // namespace
