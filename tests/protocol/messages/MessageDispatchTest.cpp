// The order in which the receive path offers a message: the generic dispatcher, the chat
// component, the game's own handlers.

#include "protocol/MessageDispatch.h"
#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>

#include "tests/fixtures/RecordingPlayTable.h"
#include "tests/protocol/messages/BodyBuilder.h"

namespace {

using Calls = std::vector<std::string>;

// A chat component that claims the one type it is given and records every offer.
class ClaimingChat : public IQorbChat {
public:
    // The log is the table's own, so offers to the chat and calls on the table fall into one list
    // and their order can be compared.
    ClaimingChat(fixtures::CallLog& log, uint16_t nClaimed) : m_log(log), m_nClaimed(nClaimed) {}
    BOOL OnGameMessage(uint16_t nType, uint32_t, std::span<const uint8_t>) override
    {
        // Recorded before the decision, so a declined offer shows in the log as well.
        m_log.Record("Chat.Offered", nType);
        return nType == m_nClaimed;
    }
    void ShowChatLine(const ChatLineFormat&, const std::string&) override {}
    void ShowSystemMessage(const SystemLineRecord&) override {}
    void SendChat(const ChatLineFormat&, int32_t, std::string_view) override {}

private:
    // A reference: the table must outlive the chat, which the tests ensure by declaring the table
    // first.
    fixtures::CallLog& m_log;
    uint16_t m_nClaimed;
};

// The chat would claim this type, but it is not even asked: the log has no Chat.Offered.
TEST(MessageDispatch, PlatformHandlersComeBeforeTheChat)
{
    fixtures::RecordingPlayTable table;
    ClaimingChat chat(table.log, MSG_PERSON_OFFLINE);
    EXPECT_EQ(DispatchReceivedMessage(table, chat, MSG_PERSON_OFFLINE, BodyBuilder().S32(1).S32(0).Bytes()),
              MessageResult::Handled);
    EXPECT_EQ(table.Calls(), (Calls{"OnPersonOffline(1)"}));
}

// The body is a complete start message, so OnGameStart is missing because the chat claimed the
// type, not because the body was rejected.
TEST(MessageDispatch, ChatComesBeforeTheGamesHandlers)
{
    fixtures::RecordingPlayTable table;
    ClaimingChat chat(table.log, MSG_GAME_START);
    EXPECT_EQ(DispatchReceivedMessage(table, chat, MSG_GAME_START, BodyBuilder().S16(0).S16(1).S16(1).Bytes()),
              MessageResult::Handled);
    EXPECT_EQ(table.Calls(), (Calls{"Chat.Offered(601)"}));
}

// The same body as above with a chat that claims another type: the offer is logged first and the
// game's calls follow.
TEST(MessageDispatch, GameMessagesReachTheGameAfterTheChatDeclines)
{
    fixtures::RecordingPlayTable table;
    ClaimingChat chat(table.log, 1);
    DispatchReceivedMessage(table, chat, MSG_GAME_START, BodyBuilder().S16(0).S16(1).S16(1).Bytes());
    EXPECT_EQ(table.Calls(), (Calls{"Chat.Offered(601)", "OnGameStart(1,1)", "SetInPlay(0)"}));
}

// A type without a handler still passes through the chat. The 300 zero bytes exceed the largest
// single record used in these tests, 264, so a short body cannot be the cause of the result.
TEST(MessageDispatch, TypesNobodyHandlesAreNotTaken)
{
    fixtures::RecordingPlayTable table;
    ClaimingChat chat(table.log, 1);
    // 611 and 3001 only go out; 3108 is no family member; 3556 would be a tenth variant.
    for (uint16_t nType : {0, 600, 611, 633, 3001, 3005, 3108, 3556, 3557, 3560, 3561, 3818, 65535}) {
        SCOPED_TRACE(nType);
        table.Calls().clear();
        EXPECT_EQ(DispatchReceivedMessage(table, chat, nType, std::vector<uint8_t>(300, 0)), MessageResult::NotTaken);
        EXPECT_EQ(table.Calls(), (Calls{"Chat.Offered(" + std::to_string(nType) + ")"}));
    }
}

// A variant is the distance from the family's first type divided by 50, valid from 0 to 8. The
// last three checks cover a distance of 450, one that is no multiple of 50, and a negative one;
// each gives -1.
TEST(MessageDispatch, ListFamiliesHaveNineVariants)
{
    for (uint16_t nFirst : {MSG_PERSON_LIST, MSG_PERSON_ENTER, MSG_AVATAR_LIST, MSG_AVATAR_ITEM}) {
        for (int k = 0; k < kListVariants; ++k)
            EXPECT_EQ(ListVariant(uint16_t(nFirst + 50 * k), nFirst), k);
        EXPECT_EQ(ListVariant(uint16_t(nFirst + 50 * kListVariants), nFirst), -1);
        EXPECT_EQ(ListVariant(uint16_t(nFirst + 1), nFirst), -1);
        EXPECT_EQ(ListVariant(uint16_t(nFirst - 50), nFirst), -1);
    }
}

} // namespace
