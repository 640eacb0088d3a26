// The person, referee and avatar list messages of every variant, decoded to persons,
// avatar entries and the calls on the play table.

#include "protocol/MessageDispatch.h"
#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>

#include "platform/sys/Diagnostics.h"
#include "tests/protocol/messages/ReceivedMessageTest.h"
#include "tests/protocol/messages/BodyBuilder.h"

namespace {

using Calls = std::vector<std::string>;

// Where a layout keeps what these tests set: status, desk, seat and watched seat follow
// each other.
struct Layout {
    // Used in failure traces alone; no offset or size depends on it.
    const char* name;
    // Bytes in one entry. The list bodies built here carry no count, so the number of entries can
    // come only from dividing the body's length by this size.
    size_t nSize;
    // Byte offset of the 16-bit status. The desk lies two bytes further and the seat four, so 216
    // puts them at 218 and 220.
    size_t nStatusAt;
};
constexpr Layout k256{"CPersonInfo256", 256, 216};
constexpr Layout k264{"CPersonInfo264", 264, 224};
constexpr Layout k228{"CPersonInfo228", 228, 136};
constexpr Layout k236{"CPersonInfo236", 236, 142};
constexpr Layout k228B{"CPersonInfo228B", 228, 136};
// Indexed by variant k, which is also the distance of a message type from the first of its family
// in steps of 50. Variant 3, at +150, has the 264-byte layout, which is why tests sending a type +
// 150 build k264 entries. Reordering the array would pair types with the wrong record size.
constexpr Layout kVariants[kListVariants] = {k256, k256, k256, k264, k228, k236, k228B, k256, k256};

// Builds one person record by zeroing the whole layout and then writing at fixed offsets. The
// username is the nick with a "u" in front, so a test can tell if the two fields were swapped.
// Bytes that are not set stay zero, which also terminates both names.
std::vector<uint8_t> Entry(const Layout& layout, uint32_t id, const char* nick, int nStatus, int nDesk, int nSeat,
                           int nHeadPic = 0)
{
    BodyBuilder entry;
    entry.Zeros(layout.nSize);
    entry.At32(0, id).AtText(4, std::string("u") + nick).AtText(38, nick).At16(74, nHeadPic);
    entry.At16(layout.nStatusAt, nStatus).At16(layout.nStatusAt + 2, nDesk).At16(layout.nStatusAt + 4, nSeat);
    return entry.Bytes();
}

// Puts entries end to end with nothing between them, as a list body holds them.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> body;
    for (const auto& part : parts)
        body.insert(body.end(), part.begin(), part.end());
    return body;
}

// A person list ends by showing the four seats, even when it brought no entries, so these calls
// close the expected log of the person and referee list tests.
const Calls kSeatsShown = {"ShowPersonAtLocation(0)", "ShowPersonAtLocation(1)", "ShowPersonAtLocation(2)",
                           "ShowPersonAtLocation(3)"};

// Takes the first list by value, so shared constants such as kRetries are not changed by the
// append.
Calls Then(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Me (100) at seat 1 of desk 3 and Ann (1) at seat 0.
class ListMessages : public ReceivedMessageTest {
protected:
    ListMessages()
    {
        // The log is cleared after the setup, so the expected calls start with what the message
        // under test does.
        table.AddListed(1, "uAnn", "Ann", 4, 0);
        table.Calls().clear();
    }
};

// The table lives through the whole loop, so the ids include k: variant 3 sends 1003, then 2003,
// 3003 and 4003. With repeated ids, later variants would update known persons and no AppendPerson
// would be logged.
TEST_F(ListMessages, EveryPersonListVariantWithNoneOneAndManyEntries)
{
    // Both timers are stopped before any entry is handled, also for an empty list.
    const Calls kRetries = {"KillTimer(203)", "KillTimer(204)"};
    for (int k = 0; k < kListVariants; ++k) {
        const Layout& layout = kVariants[k];
        const uint16_t nType = uint16_t(MSG_PERSON_LIST + 50 * k);
        SCOPED_TRACE(testing::Message() << nType << " " << layout.name);

        table.Calls().clear();
        EXPECT_EQ(Offer(nType, {}), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), Then(kRetries, kSeatsShown));

        table.Calls().clear();
        // The entry says desk 9 but the expected call says 3: a person new to the table is put at
        // my desk, while the seat is taken from the entry. The last argument is 0 here and 1 for
        // referees.
        Offer(nType, Entry(layout, 1000 + k, "Neo", 4, 9, 2));
        EXPECT_EQ(table.Calls(), Then(Then(kRetries, {"AppendPerson(" + std::to_string(1000 + k) + ",3,2,0)"}), kSeatsShown));
        EXPECT_STREQ(table.persons.back()->nickname, "Neo");
        EXPECT_STREQ(table.persons.back()->username, "uNeo");
        EXPECT_EQ(table.persons.back()->status, 4);

        table.Calls().clear();
        // Entries are appended in the order they arrive. B and C share seat 3 with statuses 4 and
        // 5, and neither displaces the other.
        Offer(nType, Join({Entry(layout, 2000 + k, "A", 5, 3, 0), Entry(layout, 3000 + k, "B", 4, 3, 3),
                           Entry(layout, 4000 + k, "C", 5, 3, 3)}));
        EXPECT_EQ(table.Calls(),
                  Then(Then(kRetries, {"AppendPerson(" + std::to_string(2000 + k) + ",3,0,0)",
                                       "AppendPerson(" + std::to_string(3000 + k) + ",3,3,0)",
                                       "AppendPerson(" + std::to_string(4000 + k) + ",3,3,0)"}),
                       kSeatsShown));
    }
}

// 600 bytes hold two entries of 256 and a rest of 88. The rest is filled with 0xEE, so reading it
// as a third person would add another AppendPerson to the log.
TEST_F(ListMessages, OnlyWholeEntriesAreRead)
{
    std::vector<uint8_t> body = Join({Entry(k256, 7, "A", 4, 3, 2), Entry(k256, 8, "B", 4, 3, 3)});
    body.resize(600, 0xEE);
    Offer(MSG_PERSON_LIST, body);
    EXPECT_EQ(table.Calls(), Then({"KillTimer(203)", "KillTimer(204)", "AppendPerson(7,3,2,0)", "AppendPerson(8,3,3,0)"},
                                  kSeatsShown));
}

// Ann is found by her id, so she gets the new nickname without an AppendPerson. Eve is unknown and
// lands at desk 3, although both entries say desk 8.
TEST_F(ListMessages, KnownPersonIsUpdatedAndTheNewOneAdded)
{
    Offer(MSG_PERSON_LIST + 150, Join({Entry(k264, 1, "Anna", 4, 8, 2), Entry(k264, 5, "Eve", 4, 8, 2)}));
    EXPECT_EQ(table.Calls(), Then({"KillTimer(203)", "KillTimer(204)", "AppendPerson(5,3,2,0)"}, kSeatsShown));
    const TablePerson* pAnn = table.FindPersonById(1);
    EXPECT_STREQ(pAnn->nickname, "Anna");
    EXPECT_EQ(pAnn->deskno, 8) << "a listed person takes the entry's desk as it is";
}

// With 10 icons, picture 23 wraps to 3, the remainder of the division. With no icons there is
// nothing to divide by, and 23 is kept as sent. The second message uses another id because it has
// to add a new person too.
TEST_F(ListMessages, NewPersonsHeadPictureIsWithinTheSkinsHeadIcons)
{
    table.nHeadIcons = 10;
    Offer(MSG_PERSON_LIST, Entry(k256, 7, "A", 4, 3, 2, 23));
    table.nHeadIcons = 0;
    Offer(MSG_PERSON_LIST, Entry(k256, 8, "B", 4, 3, 3, 23));
    EXPECT_EQ(table.FindPersonById(7)->headpicid, 3);
    EXPECT_EQ(table.FindPersonById(8)->headpicid, 23);
}

// 130 entries of 256 bytes make 33280, which as a signed 16-bit number is -32256. No entry is read
// then, but the timers are still stopped and the seats still shown. 127 entries, 32512 bytes,
// would be the most that still fit.
TEST_F(ListMessages, ListLongerThan32767BytesCountsAsNegative)
{
    std::vector<uint8_t> body;
    for (int i = 0; i < 130; ++i) {
        const auto entry = Entry(k256, 5000 + i, "X", 4, 3, 2);
        body.insert(body.end(), entry.begin(), entry.end());
    }
    ASSERT_GT(body.size(), 32767u);
    Offer(MSG_PERSON_LIST, body);
    EXPECT_EQ(table.Calls(), Then({"KillTimer(203)", "KillTimer(204)"}, kSeatsShown));
    EXPECT_TRUE(platform::DiagnosticsContain("too long, no entries read"));
}

// A single person entering is also added to the person list and announced in the chat, which the
// list message does not do. The watcher sits behind seat 0, so the line names Ann, who plays
// there.
TEST_F(ListMessages, EveryPersonEnterVariant)
{
    for (int k = 0; k < kListVariants; ++k) {
        const Layout& layout = kVariants[k];
        const uint16_t nType = uint16_t(MSG_PERSON_ENTER + 50 * k);
        SCOPED_TRACE(testing::Message() << nType << " " << layout.name);
        const uint32_t id = 600 + uint32_t(k);
        const std::string sId = std::to_string(id);

        table.Calls().clear();
        EXPECT_EQ(Offer(nType, Entry(layout, id, "Wat", 5, 3, 0)), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), (Calls{"AppendPerson(" + sId + ",3,0,0)", "PersonList.AddPerson(" + sId + ")",
                                        "ShowChatLine(0,Wat(uWat[旁观<Ann>])进入牌桌)"}));

        table.Calls().clear();
        // The same entry a second time finds the id already listed, so neither another person nor
        // another chat line results.
        Offer(nType, Entry(layout, id, "Wat", 5, 3, 0));
        EXPECT_TRUE(table.Calls().empty()) << "a listed person changes nothing";
    }
}

// Nobody plays seat 2, so the watcher's label is left without the name in angle brackets. Type +
// 150 needs the 264-byte layout.
TEST_F(ListMessages, WatcherOfASeatNobodyPlaysEntersNameless)
{
    Offer(MSG_PERSON_ENTER + 150, Entry(k264, 77, "Wat", 5, 3, 2));
    EXPECT_EQ(table.Calls(), (Calls{"AppendPerson(77,3,2,0)", "PersonList.AddPerson(77)",
                                    "ShowChatLine(0,Wat(uWat[旁观])进入牌桌)"}));
}

// Each name fills its 34 bytes without a zero. The last byte gives way to the terminator, leaving
// 33 characters; otherwise the username would run on into the nickname that follows it at offset
// 38.
TEST_F(ListMessages, UnterminatedNamesAreCutWithinTheirFields)
{
    BodyBuilder entry;
    // Desk and seat stay zero, so this is a watcher of seat 0 and the expected line names Ann.
    entry.Zeros(256).At32(0, 88).AtText(4, std::string(34, 'u')).AtText(38, std::string(34, 'n')).At16(216, 5);
    Offer(MSG_PERSON_ENTER, entry);
    const TablePerson* p = table.FindPersonById(88);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p->username), std::string(33, 'u'));
    EXPECT_EQ(std::string(p->nickname), std::string(33, 'n'));
    EXPECT_EQ(table.Calls().back(),
              "ShowChatLine(0," + std::string(33, 'n') + "(" + std::string(33, 'u') + "[旁观<Ann>])进入牌桌)");
}

// A 48-byte referee record with the kind at offset 38, behind the id and a 34-byte name. The 9 and
// 2 near its end differ on purpose from the desk 3 and seat 0 that the tests expect, which shows
// that those come from the handler.
std::vector<uint8_t> Referee(uint32_t id, const char* name, int nKind)
{
    return BodyBuilder().S32(id).Text(name, 34).S16(nKind).S16(5).S16(9).S16(2).S16(0).Bytes();
}

// Id 1 is Ann, who is already listed, so the third entry adds nothing. The other two are added
// both to the table and to the person list.
TEST_F(ListMessages, RefereeListAddsRefereesToThePersonList)
{
    EXPECT_EQ(Offer(MSG_REFEREE_LIST, {}), MessageResult::Handled);
    table.Calls().clear();
    Offer(MSG_REFEREE_LIST, Join({Referee(300, "chief", 1), Referee(301, "second", 2), Referee(1, "ann", 2)}));
    EXPECT_EQ(table.Calls(), Then({"KillTimer(203)", "KillTimer(204)", "AppendPerson(300,3,0,1)",
                                   "PersonList.AddPerson(300)", "AppendPerson(301,3,0,1)", "PersonList.AddPerson(301)"},
                                  kSeatsShown));
    // The nickname comes from the kind, 1 or 2, and not from the name sent. It is stored in GBK
    // and has to be converted before it is compared with this file's UTF-8 text.
    EXPECT_EQ(platform::Utf8FromGbk(table.FindPersonById(300)->nickname), "主裁判");
    EXPECT_EQ(platform::Utf8FromGbk(table.FindPersonById(301)->nickname), "副裁判");
}

// The same steps as for a list entry, but without timers or seats and with a chat line that gives
// no name.
TEST_F(ListMessages, RefereeOfKindTwoEntersAsAssistantAtSeatZeroOfMyDesk)
{
    Offer(MSG_REFEREE_ENTER, Referee(301, "second", 2));
    EXPECT_EQ(table.Calls(), (Calls{"AppendPerson(301,3,0,1)", "PersonList.AddPerson(301)", "ShowChatLine(128,裁判进入牌桌)"}));
    const TablePerson* p = table.FindPersonById(301);
    EXPECT_EQ(platform::Utf8FromGbk(p->nickname), "副裁判");
    EXPECT_EQ(p->seatno, 0);
    EXPECT_EQ(p->deskno, 3);
}

// One 176-byte avatar entry with the person's id at 0 and the picture's file name at 100. It
// serves all nine variants, which do not differ in layout here.
std::vector<uint8_t> Avatar(int32_t id, std::string_view file)
{
    BodyBuilder entry;
    entry.Zeros(176).At32(0, id).AtText(100, file);
    return entry.Bytes();
}

// Bob (2) watches; Cy (3) plays.
class AvatarLists : public ListMessages {
protected:
    AvatarLists()
    {
        table.AddListed(2, "ubob", "Bob", 5, 0);
        table.AddListed(3, "ucy", "Cy", 4, 2);
        table.Calls().clear();
    }
};

// Unlike a person list, an avatar list shows no seats afterwards, so an empty one leaves just the
// two timer calls.
TEST_F(AvatarLists, EveryVariantWithNoneOneAndManyEntries)
{
    const Calls kRetries = {"KillTimer(203)", "KillTimer(204)"};
    for (int k = 0; k < kListVariants; ++k) {
        const uint16_t nType = uint16_t(MSG_AVATAR_LIST + 50 * k);
        SCOPED_TRACE(nType);

        table.Calls().clear();
        EXPECT_EQ(Offer(nType, {}), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), kRetries);

        table.Calls().clear();
        Offer(nType, Avatar(1, "cat.gif"));
        EXPECT_EQ(table.Calls(), Then(kRetries, {"Avatars.AddListedAvatar(1,cat.gif)"}));

        table.Calls().clear();
        // Bob only watches, yet his entry is passed on: the handler checks that the id is listed
        // and leaves the choice of players to the catalogue. Id 77 is dropped before that call.
        Offer(nType, Join({Avatar(1, "cat.gif"), Avatar(2, "dog.gif"), Avatar(77, "cat.gif"), Avatar(100, "me.gif")}));
        EXPECT_EQ(table.Calls(), Then(kRetries, {"Avatars.AddListedAvatar(1,cat.gif)", "Avatars.AddListedAvatar(2,dog.gif)",
                                                 "Avatars.AddListedAvatar(100,me.gif)"}))
            << "an id nobody has is skipped; the catalogue keeps entries of players only";
    }
}

// 175 extra bytes are one short of a third entry, the closest a partial entry can come to being
// read.
TEST_F(AvatarLists, OnlyWholeEntriesAreRead)
{
    std::vector<uint8_t> body = Join({Avatar(1, "cat.gif"), Avatar(3, "cy.gif")});
    body.resize(body.size() + 175, 0x01);
    Offer(MSG_AVATAR_LIST, body);
    EXPECT_EQ(table.Calls(), (Calls{"KillTimer(203)", "KillTimer(204)", "Avatars.AddListedAvatar(1,cat.gif)",
                                    "Avatars.AddListedAvatar(3,cy.gif)"}));
}

// The 72 characters fill the name field completely, and "tail" takes the last four bytes of the
// record. The name must stop at the field's end without losing a character, unlike the person
// names, which give up their last byte.
TEST_F(AvatarLists, UnterminatedPictureNameIsReadWithinItsField)
{
    Offer(MSG_AVATAR_LIST, Avatar(1, std::string(72, 'p') + "tail"));
    EXPECT_EQ(table.Calls(), (Calls{"KillTimer(203)", "KillTimer(204)",
                                    "Avatars.AddListedAvatar(1," + std::string(72, 'p') + ")"}));
}

// Id 1 is listed, so the absence of calls is due to the message type and not to an unknown person.
TEST_F(AvatarLists, AvatarItemIsDecodedAndIgnored)
{
    for (int k = 0; k < kListVariants; ++k) {
        table.Calls().clear();
        EXPECT_EQ(Offer(uint16_t(MSG_AVATAR_ITEM + 50 * k), Avatar(1, "cat.gif")), MessageResult::Handled);
        EXPECT_TRUE(table.Calls().empty());
    }
}

} // namespace
