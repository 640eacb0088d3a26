/*
 * Builds packets under fixed settings and compares them byte for byte with stored vectors, then
 * feeds built packets, intact and damaged, to the trailer check. A packet is a 32-byte header, the
 * body and a 17-byte trailer. Encoding the header advances the global send counter and fills in
 * sequence and digest; a body builder then adds body and trailer, so a packet for sending needs
 * the encoding first. Builders and check share the settings, the counter and the session key as
 * globals, which is why the fixture sets them before a test and restores them after it.
 */
#include "protocol/CPacketBuffer.h"
#include "protocol/MessagePacket.h"
#include "protocol/PacketCounters.h"
#include "protocol/PacketHeader.h"
#include "protocol/PacketTrailer.h"
#include "protocol/ProtocolSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Values of the tests' own, so that the vectors below do not depend on the built-in ones.
constexpr ProtocolSettings kTestSettings{{'T', 's', 't', '1'}, 0x11223344, 0xA1B2C3D4, 0x55667788};
// Encoding raises the counter before using it, so the first packet after this start carries 1001,
// the 0x03E9 in the vectors.
constexpr uint32_t kSessionStartSequence = 1000;
constexpr uint32_t kSessionKey = 0x01020304;

class Packets : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProtocolSettings(kTestSettings);
        // The send counter then stands at 0, so the first packet encoded without a session start
        // carries sequence 1.
        ResetPacketCounters();
    }
    void TearDown() override
    {
        // The settings outlive the fixture. Without this, later tests in the same program would
        // run with the test salts.
        SetProtocolSettings(ProtocolSettings{});
        ResetPacketCounters();
    }

    // What the session start does to the counters.
    static void StartSession()
    {
        g_nSendSequence = kSessionStartSequence;
        g_nSessionKey = kSessionKey;
    }

    // Sets type and length in host order; Encode later adds sequence and digest and turns the
    // header to network order. The length counts what follows the header: 4 body bytes give 4 + 17
    // = 21, the 0x15 of the session vector.
    static PacketHeader HeaderFor(uint16_t nType, size_t nBody)
    {
        PacketHeader header;
        header.m_nType = nType;
        header.m_nLength = uint32_t(nBody) + kPacketTrailerSize;
        return header;
    }

    // The calling order of every sender: encode (the header-only buffer is dropped), then build.
    static Bytes Send(uint16_t nType, const Bytes& body, bool bPreSession)
    {
        PacketHeader header = HeaderFor(nType, body.size());
        {
            // Only the buffer ends with this scope. The encoded header lives on and carries its
            // sequence and digest into the builder below.
            CPacketBuffer headerOnly;
            header.Encode(headerOnly);
        }
        CPacketBuffer buffer;
        // The last argument asks for an owned copy. Without it SetBody leaves GetData null, and
        // Wire would have nothing to read.
        if (bPreSession)
            buffer.SetBodyPreSession(header, body, true);
        else
            buffer.SetBody(header, body, true);
        return Wire(buffer, body.size());
    }

    // Takes nBody + 49 bytes from the block, so nBody must be the size the packet was built with;
    // a larger one reads past the end. The zero lies one byte behind the packet and is not
    // returned: an empty body has it at index 49.
    static Bytes Wire(const CPacketBuffer& buffer, size_t nBody)
    {
        const uint8_t* p = buffer.GetData();
        EXPECT_EQ(p[nBody + kPacketFrameSize], 0) << "terminating zero";
        return Bytes(p, p + nBody + kPacketFrameSize);
    }

    // The receive path's view: header in host order, the bytes after it.
    static bool Verify(const Bytes& wire, uint32_t nSequence)
    {
        PacketHeader header;
        std::memcpy(&header, wire.data(), sizeof header);
        header.NetToHost();
        // Replaces the sequence read from the wire, so the check runs with the number the receiver
        // expects and a test can ask about a wrong one.
        header.m_nSequence = nSequence;
        return VerifyTrailer(header, std::span(wire).subspan(sizeof(PacketHeader)));
    }
};

// EncodeEmpty does the encoding and the trailer in one call. With no body the length field is
// 0x11, the 17 trailer bytes, and the packet has 32 + 17 = 49 bytes.
TEST_F(Packets, HeartbeatAfterSessionStartIsFortyNineBytes)
{
    StartSession();
    PacketHeader header = HeaderFor(3011, 0);
    CPacketBuffer buffer;
    header.EncodeEmpty(buffer);
    const Bytes expected = {
        0x0B, 0xC3, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x03, 0xE9, 0x22, 0x8B, 0xB4, 0x1D,
        0x14, 0xCF, 0x7D, 0x88, 0x88, 0x0E, 0x8F, 0x70, 0x9D, 0x2D, 0xC9, 0xF3, 0x00, 0x00, 0x00, 0x00,
        0x51, 0x00, 0x25, 0xF8, 0xFD, 0xD5, 0x3C, 0x2F, 0x9E, 0x2D, 0xC3, 0x0B, 0x1B, 0x6D, 0xBB, 0x29,
        0x00,
    };
    EXPECT_EQ(Wire(buffer, 0), expected);
    EXPECT_EQ(g_nSendSequence, kSessionStartSequence + 1);
}

// Without a session start the reset counter yields sequence 1. The 8 body bytes give length 8 + 17
// = 25, or 0x19, and 57 bytes in all.
TEST_F(Packets, FirstPacketIsPreSessionWithSequenceOne)
{
    const Bytes body = {0x00, 0x05, 0x00, 0x02, 0x41, 0x42, 0x43, 0x00};
    const Bytes expected = {
        0x0B, 0xB9, 0x00, 0x00, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x01, 0xCE, 0x85, 0xAC, 0x49,
        0x84, 0xE7, 0x6E, 0x33, 0x45, 0xBA, 0xA1, 0xA6, 0x9B, 0x9F, 0xD0, 0x86, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x05, 0x00, 0x02, 0x41, 0x42, 0x43, 0x00, 0xEC, 0x2C, 0x93, 0xBF, 0x94, 0x42, 0x18, 0x1E,
        0x37, 0xB3, 0x03, 0x6C, 0xA6, 0x0E, 0x10, 0x62, 0x00,
    };
    EXPECT_EQ(Send(3001, body, true), expected);
}

// Ties both directions together: the same packet has to match the vector and pass the check with
// sequence 1001.
TEST_F(Packets, SessionPacketCarriesSequenceAndKeyOfSessionStart)
{
    StartSession();
    const Bytes body = {0x00, 0x02, 0x00, 0x01};
    const Bytes expected = {
        0x02, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x15, 0x00, 0x00, 0x03, 0xE9, 0x45, 0xDC, 0x54, 0xF4,
        0x36, 0x32, 0x15, 0xE9, 0xB1, 0xFA, 0x43, 0x82, 0xA0, 0x5B, 0x2C, 0x8E, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x01, 0xB8, 0x6D, 0xA4, 0x0A, 0xCD, 0x5F, 0xBA, 0xEA, 0x92, 0x64, 0xCB, 0x57,
        0x33, 0xE7, 0xEB, 0xF4, 0x00,
    };
    const Bytes wire = Send(612, body, false);
    EXPECT_EQ(wire, expected);
    EXPECT_TRUE(Verify(wire, kSessionStartSequence + 1));
}

TEST_F(Packets, TwoPartBodyIsSignedAsOne)
{
    // One below the sequence in the vector, since Encode raises it to 2.
    g_nSendSequence = 1;
    const Bytes first = {1, 2, 3}, second = {4, 5};
    PacketHeader header = HeaderFor(3009, first.size() + second.size());
    CPacketBuffer buffer;
    header.Encode(buffer);
    buffer.SetBody2PreSession(header, first, second, true);
    const Bytes expected = {
        0x0B, 0xC1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x02, 0x07, 0x89, 0xA2, 0xA3,
        0xC4, 0xB4, 0x0C, 0x5F, 0x88, 0xBD, 0xE6, 0xDA, 0xF0, 0xCF, 0xF3, 0x5C, 0x00, 0x00, 0x00, 0x00,
        0x01, 0x02, 0x03, 0x04, 0x05, 0xF4, 0xA6, 0xCC, 0x7F, 0xA1, 0x4F, 0x8A, 0x2B, 0x7B, 0x92, 0xA0,
        0xF3, 0xD3, 0x51, 0x14, 0xA7, 0x00,
    };
    EXPECT_EQ(Wire(buffer, 5), expected);

    // The same body in one part gives the same packet.
    g_nSendSequence = 1;
    EXPECT_EQ(Send(3009, {1, 2, 3, 4, 5}, true), expected);
}

// Type and length are equal, so the counter step between the two Encode calls is all that can make
// the digests differ.
TEST_F(Packets, HeaderDigestChangesWithSequenceAlone)
{
    PacketHeader first = HeaderFor(612, 4), second = HeaderFor(612, 4);
    CPacketBuffer buffer;
    first.Encode(buffer);
    second.Encode(buffer);
    EXPECT_NE(first.m_nSequence, second.m_nSequence);
    EXPECT_NE(std::memcmp(first.m_digest, second.m_digest, 16), 0);
}

// The values show a missing or an extra swap: 0x1234 left alone would read 0x3412, and 0xBEEF
// swapped would read 0xEFBE. The length is 3 + 17 = 20.
TEST_F(Packets, NetToHostLeavesDigestAndReservedBytes)
{
    PacketHeader header = HeaderFor(0x1234, 3);
    CPacketBuffer buffer;
    header.Encode(buffer);
    header.m_nReserved = 0xBEEF;
    const PacketHeader encoded = header;
    header.NetToHost();
    EXPECT_EQ(header.m_nType, 0x1234);
    EXPECT_EQ(header.m_nLength, 20u);
    EXPECT_EQ(header.m_nSequence, 1u);
    EXPECT_EQ(header.m_nReserved, 0xBEEF);
    EXPECT_EQ(std::memcmp(header.m_digest, encoded.m_digest, 16), 0);
}

// Encode has to make room for the whole packet from the length field, or the builder would need
// another block. The three bodies give packets of 49, 69 and 77 bytes.
TEST_F(Packets, EncodingPutsTheHeaderIntoTheBlockThatTheBuilderFills)
{
    for (const size_t nBody : {size_t(0), size_t(20), size_t(28)}) {
        SCOPED_TRACE(nBody);
        const Bytes body(nBody, 0x5A);
        PacketHeader header = HeaderFor(611, nBody);
        CPacketBuffer buffer;
        header.Encode(buffer);
        const uint8_t* block = buffer.GetData();
        EXPECT_EQ(std::memcmp(block, &header, sizeof header), 0);
        buffer.SetBody(header, body, true);
        EXPECT_EQ(buffer.GetData(), block) << "one allocation for the whole packet";
        // The same bytes as a packet built in a buffer of its own.
        CPacketBuffer separate;
        // An encoded header can be used twice: building takes no sequence number, so both packets
        // carry the same one.
        separate.SetBody(header, body, true);
        EXPECT_EQ(Wire(buffer, nBody), Wire(separate, nBody));
    }
}

// Each build uses up a sequence number, so the session is started anew before both of them.
// Otherwise the second would carry 1002 and differ in header and digests.
TEST_F(Packets, MessagePacketIsTheSenderCallingOrderInOneBlock)
{
    const Bytes first = {0x00, 0x02, 0x00, 0x01}, second = {'h', 'i', 0};
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    for (const TrailerKind kind : {TrailerKind::Session, TrailerKind::PreSession}) {
        SCOPED_TRACE(int(kind));
        StartSession();
        const Bytes expected = Send(3021, both, kind == TrailerKind::PreSession);
        StartSession();
        CPacketBuffer buffer;
        PacketHeader header;
        MakeMessagePacket(buffer, header, 3021, first, second, kind);
        EXPECT_EQ(Wire(buffer, both.size()), expected);
        EXPECT_EQ(g_nSendSequence, kSessionStartSequence + 1) << "one sequence number";
        EXPECT_EQ(std::memcmp(buffer.GetData(), &header, sizeof header), 0) << "the header as sent";
    }
}

// A reused block must not keep bytes of the earlier packet. That packet has 32 + 20 + 17 = 69
// bytes, so with the terminating zero 38 bytes from offset 32 have to be 0.
TEST_F(Packets, HeaderOnlyBlockUsedAgainHoldsOnlyTheHeader)
{
    const Bytes body(20, 0x5A);
    PacketHeader header = HeaderFor(611, body.size());
    CPacketBuffer buffer;
    buffer.SetBody(header, body, true);
    const uint8_t* block = buffer.GetData();
    const size_t nPacket = sizeof header + header.m_nLength;
    buffer.SetHeaderOnly(header, nPacket, true);
    // Asserted, because the next line reads through the old pointer, which would dangle if the
    // block had been replaced.
    ASSERT_EQ(buffer.GetData(), block);
    EXPECT_EQ(Bytes(block + sizeof header, block + nPacket + 1), Bytes(nPacket + 1 - sizeof header, 0));
}

// Without the copy flag a header-only or empty packet points at the caller's header, which must
// outlive that use. Header and body lie in separate memory, and for them GetData gives null.
TEST_F(Packets, BuildersWithoutCopyFlagOwnNothing)
{
    PacketHeader header = HeaderFor(612, 4);
    CPacketBuffer buffer;
    buffer.SetHeaderOnly(header, sizeof header, false);
    EXPECT_EQ(buffer.GetData(), reinterpret_cast<const uint8_t*>(&header));
    buffer.SetEmptyBody(header, false);
    EXPECT_EQ(buffer.GetData(), reinterpret_cast<const uint8_t*>(&header));
    const Bytes body = {1, 2, 3, 4};
    buffer.SetBody(header, body, false);
    EXPECT_EQ(buffer.GetData(), nullptr);
}

TEST_F(Packets, TrailerCheckFailsOnOneFlippedBodyByte)
{
    StartSession();
    Bytes wire = Send(612, {0x00, 0x02, 0x00, 0x01}, false);
    wire[sizeof(PacketHeader) + 2] ^= 0x01;
    EXPECT_FALSE(Verify(wire, kSessionStartSequence + 1));
}

// Changes one input at a time: sequence 1002 for 1001, then the key with the right sequence. The
// key is no argument; VerifyTrailer takes the global as it stands at the call.
TEST_F(Packets, TrailerCheckUsesTheSequenceGivenAndTheSessionKey)
{
    StartSession();
    const Bytes wire = Send(612, {0x00, 0x02, 0x00, 0x01}, false);
    EXPECT_FALSE(Verify(wire, kSessionStartSequence + 2));
    g_nSessionKey = kSessionKey + 1;
    EXPECT_FALSE(Verify(wire, kSessionStartSequence + 1));
}

// Of the 17 trailer bytes the first 16 decide. The byte changed here is the last of 32 + 4 + 17 =
// 53.
TEST_F(Packets, TrailerCheckIgnoresItsLastByte)
{
    StartSession();
    Bytes wire = Send(612, {0x00, 0x02, 0x00, 0x01}, false);
    wire.back() = 0xA5;
    EXPECT_TRUE(Verify(wire, kSessionStartSequence + 1));
}

// Exempt are 13 single types and four series of nine in steps of 50, such as 3106 to 3506: 13 + 4
// * 9 = 49. They pass whatever the length and the bytes are.
TEST_F(Packets, ExemptTypesPassWithGarbageTrailers)
{
    std::vector<uint16_t> exempt = {3002, 3003, 3004, 3009, 3010, 3011, 3016, 3027, 3033, 3806, 3817, 3819, 3821};
    for (uint16_t base : {3106, 3107, 3110, 3111})
        for (int k = 0; k < 9; ++k)
            exempt.push_back(uint16_t(base + 50 * k));
    ASSERT_EQ(exempt.size(), 49u);

    const Bytes garbage(5 + kPacketTrailerSize, 0xCC);
    for (uint16_t nType : exempt) {
        PacketHeader header = HeaderFor(nType, 5);
        EXPECT_TRUE(VerifyTrailer(header, garbage)) << nType;
        // Even a length that the bytes cannot hold.
        header.m_nLength = 3;
        EXPECT_TRUE(VerifyTrailer(header, {})) << nType;
    }
    // Mostly neighbours of the exempt numbers: 3105 and 3108 lie beside the first series, and 3556
    // = 3106 + 9 * 50 is one step past its end.
    for (uint16_t nType : {3001, 3005, 3105, 3108, 3109, 3112, 3556, 3557, 3560, 3561, 612, 3811})
        EXPECT_FALSE(VerifyTrailer(HeaderFor(nType, 5), garbage)) << nType;
}

// The header announces 21 bytes, so even 20 received ones are too few, and the check has to fail
// before it reads.
TEST_F(Packets, TrailerCheckNeverReadsPastTheReceivedBytes)
{
    StartSession();
    const Bytes wire = Send(612, {0x00, 0x02, 0x00, 0x01}, false);
    PacketHeader header;
    std::memcpy(&header, wire.data(), sizeof header);
    header.NetToHost();
    header.m_nSequence = kSessionStartSequence + 1;
    const std::span<const uint8_t> received = std::span(wire).subspan(sizeof(PacketHeader));

    // Exactly sized copies on the heap, so that a read past them is caught.
    for (size_t nReceived : {size_t(0), size_t(16), received.size() - 1}) {
        const Bytes shortened(received.begin(), received.begin() + nReceived);
        EXPECT_FALSE(VerifyTrailer(header, shortened)) << nReceived;
    }
    // Each is less than the trailer alone. Taking 17 from an unsigned 16 would wrap to 4294967295,
    // so the length needs its own lower limit.
    for (uint32_t nLength : {0u, 1u, 16u}) {
        header.m_nLength = nLength;
        EXPECT_FALSE(VerifyTrailer(header, received)) << nLength;
    }
}

} // namespace
