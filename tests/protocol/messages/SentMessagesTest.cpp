// Every record the client sends, as the exact bytes on the wire.

#include "protocol/CEnterDeskMessage_ToServer.h"
#include "protocol/CHeartbeatMessage.h"
#include "protocol/CLeaveAnswerMessage.h"
#include "protocol/CMagicActionMessage.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/CPersonIdMessage.h"
#include "protocol/CQorbChatMessage_InDesk.h"
#include "protocol/CQorbChatMessage_InDesk_OnStart.h"
#include "protocol/CRequestDealMessage.h"
#include "protocol/CSendPokeMessage_ToServer.h"
#include "protocol/CWatcherLeaveMessage.h"
#include "protocol/MessageTypes.h"
#include "protocol/PacketCounters.h"
#include "protocol/PacketHeader.h"
#include "protocol/PacketTrailer.h"
#include "protocol/ProtocolSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/Text.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The record's packet and the reference packet are both built under these settings, which is what
// lets a test compare the two whole.
constexpr ProtocolSettings kTestSettings{{'T', 's', 't', '1'}, 0x11223344, 0xA1B2C3D4, 0x55667788};
// The tests set the send counter to 999 before making a packet and expect one packet to leave it
// here, at 1000.
constexpr uint32_t kSequence = 1000;

// Checks a record in two ways: its body against bytes written out by hand, and the whole packet
// against one the packet layer builds from those same bytes. The first check catches a field of
// the wrong width, place or byte order, the second a wrong type, length or trailer. Both packets
// draw on global settings and counters, so the helpers must keep those in step.
class SentMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset runs before the counter and the session key are set, so that it cannot undo
        // them.
        SetProtocolSettings(kTestSettings);
        ResetPacketCounters();
        g_nSendSequence = kSequence;
        g_nSessionKey = 0x01020304;
    }
    void TearDown() override
    {
        // The settings and counters are global and outlive the fixture, so tests that run later in
        // the same process would otherwise inherit these values.
        SetProtocolSettings(ProtocolSettings{});
        ResetPacketCounters();
    }

    // The packet that the packet layer makes of the body at the same sequence: the record
    // must have produced exactly it, header, body and the trailer of its kind.
    static Bytes Reference(uint16_t nType, const Bytes& body, bool bPreSession)
    {
        // The caller's counter is put back at the end because the caller still checks it. Without
        // that, the reference packet's own step from 999 to 1000 would hide a record that failed
        // to advance the counter.
        const uint32_t nSaved = g_nSendSequence;
        g_nSendSequence = kSequence - 1;
        PacketHeader header;
        header.m_nType = nType;
        // The length covers body and trailer but not the header, and must be set before the header
        // is encoded.
        header.m_nLength = uint32_t(body.size()) + kPacketTrailerSize;
        CPacketBuffer buffer;
        header.Encode(buffer);
        if (bPreSession)
            buffer.SetBodyPreSession(header, body, true);
        else
            buffer.SetBody(header, body, true);
        g_nSendSequence = nSaved;
        return Bytes(buffer.GetData(), buffer.GetData() + body.size() + kPacketFrameSize);
    }

    // Runs the maker on a fresh buffer and copies the packet out before that local buffer is
    // destroyed. The result's size follows from nBody, not from the packet, so a body of another
    // length shows up as differing bytes.
    static Bytes Made(const std::function<CPacketBuffer&(CPacketBuffer&, PacketHeader&)>& make, size_t nBody)
    {
        CPacketBuffer buffer;
        PacketHeader header;
        const uint8_t* p = make(buffer, header).GetData();
        // This byte lies just past the packet, so the buffer must hold at least one byte more than
        // frame and body. A fatal assertion cannot be used in a function that returns a value.
        EXPECT_EQ(p[nBody + kPacketFrameSize], 0) << "terminating zero";
        return Bytes(p, p + nBody + kPacketFrameSize);
    }

    // For the heartbeat's empty body the two ends meet and the result is empty, which needs
    // kPacketFrameSize to be 32 plus kPacketTrailerSize.
    static Bytes BodyOf(const Bytes& wire) { return Bytes(wire.begin() + 32, wire.end() - kPacketTrailerSize); }
};

// The type and the flag feed the reference packet alone. The maker does not read them, so a record
// that sends another type or trailer fails the comparison. Makers may hold references to records
// local to the test, so a case must not outlive them.
struct SentCase {
    const char* name;
    uint16_t nType;
    bool bPreSession;
    std::function<CPacketBuffer&(CPacketBuffer&, PacketHeader&)> make;
    Bytes body;
};

TEST_F(SentMessages, EveryFixedRecordGoesOutByteExact)
{
    CRequestDealMessage ready;
    ready.m_nSeat = 2;
    ready.m_nCode = CRequestDealMessage::kReadyCode;

    CSendPokeMessage_ToServer play;
    play.m_nSeat = 3;
    play.m_nCount = 2;
    play.m_cards = {5, 57};
    CSendPokeMessage_ToServer pass;
    // A pass sets neither count nor cards, so its expected zeros rest on the record's defaults.
    pass.m_nSeat = 1;

    CEnterDeskMessage_ToServer enter{0x01020304, 7, 5, -1, 0x0102, 0x0304, 0x0506};

    // One record type serves three messages, which is why its makers name the message type when
    // the packet is made.
    CPersonIdMessage leaveBeforeStart{100, 5, 0};
    CPersonIdMessage playerLeave{0x00ABCDEF, 2, 1};
    CPersonIdMessage leaveRequest{100, 2, 1};
    CWatcherLeaveMessage watcherLeave{200, 6, 2, 0, 0};
    CLeaveAnswerMessage answer{100, 1, 0, 0x12345678, 3, 1};

    CMagicActionMessage action;
    action.Init();
    action.m_nSeat = 1;
    action.m_nActionType = 2;
    action.m_nActionId = 0x0A0B;
    action.m_nToAll = 1;
    action.m_nSenderId = 100;
    action.m_nReceiverId = CMagicActionMessage::kEverybody;
    action.m_nValue = 7;
    action.SetNote("hi");
    Bytes actionBody = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x0A, 0x0B, 0x00, 0x01,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x07, 0x00, 0x02,
                        'h',  'i'};
    // The fields take 28 bytes, ending in the note length 2, and the note takes 200. The 198 bytes
    // after "hi" must go out as zeros.
    actionBody.resize(228, 0);

    // Numbers go out high byte first: the ready code 18 becomes 00 12 and the desk record's -1
    // becomes FF FF. A play has 4 bytes of seat and count and 16 card bytes, so a pass is as long
    // as a play.
    const SentCase cases[] = {
        {"602 ready", MSG_REQUEST_DEAL, false,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return ready.MakePacket(b, h); },
         {0x00, 0x02, 0x00, 0x12}},
        {"611 play", MSG_SEND_POKE, false,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return play.MakePacket(b, h); },
         {0x00, 0x03, 0x00, 0x02, 5, 57, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"611 pass", MSG_SEND_POKE, false,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return pass.MakePacket(b, h); },
         {0x00, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"3001 enter desk", MSG_ENTER_DESK, true,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return enter.MakePreSessionPacket(b, h); },
         {0x01, 0x02, 0x03, 0x04, 0x00, 0x07, 0x00, 0x05, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
        {"3005 leave before start", MSG_LEAVE_BEFORE_START, true,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& {
             return leaveBeforeStart.MakePreSessionPacket(b, h, MSG_LEAVE_BEFORE_START);
         },
         {0x00, 0x00, 0x00, 0x64, 0x00, 0x05, 0x00, 0x00}},
        {"3026 forced leave", MSG_PLAYER_LEAVE, false,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& {
             return playerLeave.MakePacket(b, h, MSG_PLAYER_LEAVE);
         },
         {0x00, 0xAB, 0xCD, 0xEF, 0x00, 0x02, 0x00, 0x01}},
        {"3031 leave request", MSG_LEAVE_REQUEST, false,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& {
             return leaveRequest.MakePacket(b, h, MSG_LEAVE_REQUEST);
         },
         {0x00, 0x00, 0x00, 0x64, 0x00, 0x02, 0x00, 0x01}},
        {"3027 watcher leave", MSG_WATCHER_LEAVE, false,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return watcherLeave.MakePacket(b, h); },
         {0x00, 0x00, 0x00, 0xC8, 0x00, 0x06, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00}},
        {"3032 leave answer", MSG_LEAVE_ANSWER, false,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return answer.MakePacket(b, h); },
         {0x00, 0x00, 0x00, 0x64, 0x00, 0x01, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78, 0x00, 0x03, 0x00, 0x01}},
        {"3040 magic action", MSG_MAGIC_ACTION, false,
         [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return action.MakePacket(b, h); }, actionBody},
        {"3011 heartbeat", MSG_HEARTBEAT, false,
         [](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return CHeartbeatMessage::MakePacket(b, h); },
         {}},
    };
    for (const SentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewound for each case, or the second packet would carry a later number than its
        // reference.
        g_nSendSequence = kSequence - 1;
        const Bytes wire = Made(c.make, c.body.size());
        EXPECT_EQ(BodyOf(wire), c.body);
        EXPECT_EQ(wire, Reference(c.nType, c.body, c.bPreSession));
        EXPECT_EQ(g_nSendSequence, kSequence) << "one sequence number per packet";
    }
}

TEST_F(SentMessages, RecordIsLeftInHostOrderAfterMakePacket)
{
    // If MakePacket swapped the fields in place, a little-endian host would read 2 back as 512 and
    // 18 as 4608, and sending the record again would put wrong bytes on the wire.
    CRequestDealMessage ready{2, 18};
    CPacketBuffer buffer;
    PacketHeader header;
    ready.MakePacket(buffer, header);
    EXPECT_EQ(ready.m_nSeat, 2);
    EXPECT_EQ(ready.m_nCode, 18);
}

// Builds the 48-byte chat head by hand: 8 bytes of ids, a 20-byte font name padded with zeros up
// to byte 28, then 20 bytes from colour to the closing zeros. A watch number of -1 gives FF FF,
// and a length of 399 gives 01 8F.
Bytes ChatHead(int32_t id, int16_t seat, int16_t watch, int16_t length)
{
    Bytes head = {uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id),
                  uint8_t(seat >> 8), uint8_t(seat), uint8_t(watch >> 8), uint8_t(watch),
                  0xCB, 0xCE, 0xCC, 0xE5}; // 宋体
    head.resize(28, 0);
    const Bytes rest = {0x00, 0x00, 0x00, 0xFF,  // colour
                        0x00, 0x0A,              // size
                        0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, // flags
                        uint8_t(length >> 8), uint8_t(length), 0x00, 0x00};
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

// Sets the values ChatHead spells out, except the font name, which comes from the record's
// defaults, and the length, which SetText fills in.
void FillChat(CQorbChatMessage_InDesk& chat, std::string_view text)
{
    chat.m_head.m_nSenderId = 100;
    chat.m_head.m_nWireSeat = 5;
    chat.m_head.m_nWatchNo = -1;
    chat.m_head.m_nColor = 0xFF;
    chat.m_head.m_nSize = 10;
    chat.m_head.m_nFlag[0] = 1;
    chat.SetText(text);
}

TEST_F(SentMessages, ChatLineGoesOutWithHeadTextAndZero)
{
    CQorbChatMessage_InDesk chat;
    FillChat(chat, "ok");
    Bytes body = ChatHead(100, 5, -1, 2);
    body.insert(body.end(), {'o', 'k', 0});
    // 48 bytes of head, 2 of text and the closing zero; the length field in the head counts the
    // text without the zero.
    ASSERT_EQ(chat.GetSize(), 51u);
    g_nSendSequence = kSequence - 1;
    const Bytes wire = Made([&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return chat.MakePacket(b, h); },
                            body.size());
    EXPECT_EQ(BodyOf(wire), body);
    EXPECT_EQ(wire, Reference(MSG_CHAT_INDESK, body, false));
}

TEST_F(SentMessages, ChatLineBeforeStartCarriesPreSessionTrailer)
{
    // Filled like the ordinary chat line and expected to have the same body, so just the message
    // type and the trailer set the two packets apart.
    CQorbChatMessage_InDesk_OnStart chat;
    FillChat(chat, "ok");
    Bytes body = ChatHead(100, 5, -1, 2);
    body.insert(body.end(), {'o', 'k', 0});
    g_nSendSequence = kSequence - 1;
    const Bytes wire = Made(
        [&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return chat.MakePreSessionPacket(b, h); },
        body.size());
    EXPECT_EQ(wire, Reference(MSG_CHAT_ONSTART, body, true));
}

TEST_F(SentMessages, LongChatLineIsCutTo399BytesAndItsZero)
{
    CQorbChatMessage_InDesk chat;
    FillChat(chat, std::string(450, 'a'));
    // The text is cut to 399 bytes so that with its zero it fills 400, which makes a body of 448.
    EXPECT_EQ(chat.m_head.m_nLength, 399);
    EXPECT_EQ(chat.GetSize(), 48u + 400u);
    g_nSendSequence = kSequence - 1;
    const Bytes wire =
        Made([&](CPacketBuffer& b, PacketHeader& h) -> CPacketBuffer& { return chat.MakePacket(b, h); }, 448);
    const Bytes body = BodyOf(wire);
    EXPECT_EQ(Bytes(body.begin(), body.begin() + 48), ChatHead(100, 5, -1, 399));
    EXPECT_EQ(std::string(body.begin() + 48, body.end() - 1), std::string(399, 'a'));
    EXPECT_EQ(body.back(), 0);
}

TEST_F(SentMessages, ChatCutNeverSplitsADoubleByteCharacter)
{
    CQorbChatMessage_InDesk chat;
    // 200 two-byte characters: a cut at 399 bytes would end inside the last one.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xB0\xA1";
    chat.SetText(text);
    // The 400 bytes exceed the limit by one. Since byte 399 is the first half of the last
    // character, that character goes whole, leaving 199 characters or 398 bytes.
    EXPECT_EQ(chat.m_head.m_nLength, 398);
    EXPECT_EQ(chat.GetText(), text.substr(0, 398));
}

TEST_F(SentMessages, MagicActionNoteIsCutAt199BytesOnACharacterBoundary)
{
    CMagicActionMessage action;
    action.Init();
    std::string note;
    for (int i = 0; i < 150; ++i)
        note += "\xB0\xA1";
    action.SetNote(note);
    // 150 characters make 300 bytes. The limit of 199 is odd, so the cut falls back to 198, or 99
    // characters, and both bytes left in the field must be zero.
    EXPECT_EQ(action.m_nNoteLength, 198);
    EXPECT_EQ(std::string(action.m_szNote), note.substr(0, 198));
    EXPECT_EQ(action.m_szNote[198], 0);
    EXPECT_EQ(action.m_szNote[199], 0);

    // Single-byte text can use all 199 bytes. It overwrites the shorter note in the same record,
    // and reading it back as a C string relies on the zero in the last byte.
    action.SetNote(std::string(300, 'x'));
    EXPECT_EQ(action.m_nNoteLength, 199);
    EXPECT_EQ(std::string(action.m_szNote), std::string(199, 'x'));
}

} // namespace
