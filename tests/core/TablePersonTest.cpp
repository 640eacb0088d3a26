/*
 * Pins down how a TablePerson is filled from five server layouts, a referee record and a lobby
 * record, and how it is written to and read from a review file. For the server layouts, a table
 * gives the place of each number; WireEntry builds the bytes, Decode turns them into a host-order
 * record, and the layout's fill function copies that record into a person. The archive tests share
 * one person and one byte list, which must be changed together. Many tests preset fields with
 * unusual values to tell a field that was kept from one that was overwritten.
 */
#include "protocol/TablePerson.h"

#include "core/CArchive.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/CBodyReader.h"
#include "protocol/CPersonInfo228.h"
#include "protocol/CPersonInfo228B.h"
#include "protocol/CPersonInfo236.h"
#include "protocol/CPersonInfo256.h"
#include "protocol/CPersonInfo264.h"
#include "protocol/CRefereeInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::gbk;

// Gives a std::string, so comparisons look at the content up to the closing zero and not at
// addresses or leftover bytes behind it.
std::string Text(std::span<const char> field) { return platform::ReadTextField(field); }

// One number of a server entry: where it stands, its width, and the person field it fills.
struct Number {
    // Counted in bytes from the start of the entry.
    size_t nOffset;
    // Either 2 or 4; ValueAt and WireEntry::Put treat anything other than 2 as 4.
    int nWidth;
    // Widens to 64 bits, so signed and unsigned fields of different widths can be compared with
    // ValueAt without losing the sign.
    int64_t (*get)(const TablePerson&);
};

// The member pointer is a template argument, so each field gets an ordinary function whose address
// fits in Number::get.
template <auto Member>
int64_t Get(const TablePerson& person) { return person.*Member; }

// A distinct value for each place; 16-bit values are negative so that sign extension shows.
int64_t ValueAt(size_t nOffset, int nWidth) { return nWidth == 2 ? -int64_t(nOffset) - 1 : 0x01000000 + int64_t(nOffset); }

// A server entry as it arrives: big-endian numbers and texts at the places of its layout.
class WireEntry {
public:
    // Places that a test does not fill stay zero, which also ends any text put in front of them.
    explicit WireEntry(size_t nSize) : m_bytes(nSize, 0) {}
    // Values are cut to the width and stored high byte first: -73 at width 2 becomes FF B7. The
    // offset plus the width must lie within the entry, since nothing here checks it.
    void Put(size_t nOffset, int nWidth, int64_t value)
    {
        if (nWidth == 2)
            StoreNet16(&m_bytes[nOffset], uint16_t(value));
        else
            StoreNet32(&m_bytes[nOffset], uint32_t(value));
    }
    // No closing zero is written, so a text that fills its place completely arrives without one.
    // The caller keeps the text within the entry.
    void PutText(size_t nOffset, std::string_view text) { std::memcpy(&m_bytes[nOffset], text.data(), text.size()); }

    // Through the bounded reader and NetToHost, as the list handlers take an entry.
    template <class Info>
    Info Decode() const
    {
        Info info;
        CBodyReader reader(m_bytes, "test entry");
        // A failed read is reported, but the function still goes on and returns the record.
        EXPECT_TRUE(reader.ReadRecord(info));
        // The record holds network order until this call. It has to run exactly once, after the
        // read and before a fill function looks at the fields.
        info.NetToHost();
        return info;
    }

private:
    std::vector<uint8_t> m_bytes;
};

// Describes one layout: its plain numbers, the places that need their own check, and the function
// that decodes and copies it. The group stands apart because the person takes just half of it.
struct LayoutCase {
    const char* name;
    size_t nSize;
    std::vector<Number> numbers;
    size_t nGroupOffset;
    size_t nSchoolOffset;
    size_t nExtraTextOffset;
    // True if filling a person sets ismyfriend and ismydislike to 0; false if both keep their old
    // values.
    bool bClearsFriendMarks;
    // Decodes the entry as the layout's own record type and calls the matching method of
    // TablePerson. The lambdas capture nothing, so they convert to this plain pointer.
    void (*fill)(TablePerson&, const WireEntry&);
};

// The id stands at offset 0 in all five layouts.
const Number kId = {0, 4, Get<&TablePerson::id>};

// Tests below pick layouts by index, 0 for "256" and 2 for "228", so new ones belong at the end.
// Size does not identify a layout: "228" and "228B" are equally long, but offset 116 is m_nOption4
// in the first and is_permit_watch in the second. Width also depends on the layout: forceexit_num
// and break_num take 4 bytes in "256" and 2 in "236".
const LayoutCase kLayouts[] = {
    {"256", 256,
     {kId, {72, 2, Get<&TablePerson::sex>}, {74, 2, Get<&TablePerson::headpicid>}, {76, 2, Get<&TablePerson::ismember>},
      {78, 2, Get<&TablePerson::level>}, {80, 2, Get<&TablePerson::priority>}, {82, 2, Get<&TablePerson::forbidtype>},
      {84, 4, Get<&TablePerson::money>}, {88, 4, Get<&TablePerson::wealth>}, {144, 4, Get<&TablePerson::ip>},
      {160, 4, Get<&TablePerson::proxyip>}, {164, 2, Get<&TablePerson::networkspeed>},
      {168, 4, Get<&TablePerson::link_num>}, {172, 4, Get<&TablePerson::break_num>},
      {176, 4, Get<&TablePerson::startgame_num>}, {180, 4, Get<&TablePerson::forceexit_num>},
      {188, 2, Get<&TablePerson::is_permit_watch>}, {192, 4, Get<&TablePerson::gamescore>},
      {196, 4, Get<&TablePerson::winnum>}, {200, 4, Get<&TablePerson::losenum>}, {204, 4, Get<&TablePerson::equalnum>},
      {208, 2, Get<&TablePerson::score_level>}, {212, 4, Get<&TablePerson::teamid>}, {216, 2, Get<&TablePerson::status>},
      {218, 2, Get<&TablePerson::deskno>}, {220, 2, Get<&TablePerson::seatno>}, {222, 2, Get<&TablePerson::watchno>},
      {224, 4, Get<&TablePerson::m_nExtra6>}, {228, 4, Get<&TablePerson::m_nExtra5>},
      {232, 4, Get<&TablePerson::m_nExtra7>}},
     92, 96, 236, false,
     [](TablePerson& p, const WireEntry& e) { auto info = e.Decode<CPersonInfo256>(); p.FromPersonInfo256(&info); }},
    {"264", 264,
     {kId, {72, 2, Get<&TablePerson::sex>}, {74, 2, Get<&TablePerson::headpicid>}, {76, 2, Get<&TablePerson::ismember>},
      {78, 2, Get<&TablePerson::level>}, {80, 2, Get<&TablePerson::priority>}, {82, 2, Get<&TablePerson::forbidtype>},
      {84, 4, Get<&TablePerson::money>}, {88, 4, Get<&TablePerson::wealth>}, {92, 2, Get<&TablePerson::m_nExtra1>},
      {94, 2, Get<&TablePerson::m_nExtra2>}, {96, 2, Get<&TablePerson::m_nExtra3>}, {152, 4, Get<&TablePerson::ip>},
      {168, 4, Get<&TablePerson::proxyip>}, {172, 2, Get<&TablePerson::networkspeed>},
      {176, 4, Get<&TablePerson::link_num>}, {180, 4, Get<&TablePerson::break_num>},
      {184, 4, Get<&TablePerson::startgame_num>}, {188, 4, Get<&TablePerson::forceexit_num>},
      {192, 4, Get<&TablePerson::m_nExtra4>}, {196, 2, Get<&TablePerson::is_permit_watch>},
      {200, 4, Get<&TablePerson::gamescore>}, {204, 4, Get<&TablePerson::winnum>}, {208, 4, Get<&TablePerson::losenum>},
      {212, 4, Get<&TablePerson::equalnum>}, {216, 2, Get<&TablePerson::score_level>},
      {220, 4, Get<&TablePerson::teamid>}, {224, 2, Get<&TablePerson::status>}, {226, 2, Get<&TablePerson::deskno>},
      {228, 2, Get<&TablePerson::seatno>}, {230, 2, Get<&TablePerson::watchno>}, {232, 4, Get<&TablePerson::m_nExtra6>},
      {236, 4, Get<&TablePerson::m_nExtra5>}, {240, 4, Get<&TablePerson::m_nExtra7>}},
     100, 104, 244, true,
     [](TablePerson& p, const WireEntry& e) { auto info = e.Decode<CPersonInfo264>(); p.FromPersonInfo264(&info); }},
    {"228", 228,
     {kId, {72, 2, Get<&TablePerson::sex>}, {74, 2, Get<&TablePerson::headpicid>}, {88, 4, Get<&TablePerson::ip>},
      {104, 4, Get<&TablePerson::proxyip>}, {108, 2, Get<&TablePerson::networkspeed>},
      {110, 2, Get<&TablePerson::m_nOption1>}, {112, 2, Get<&TablePerson::m_nOption2>},
      {114, 2, Get<&TablePerson::m_nOption3>}, {116, 2, Get<&TablePerson::m_nOption4>},
      {118, 2, Get<&TablePerson::is_permit_watch>}, {120, 4, Get<&TablePerson::gamescore>},
      {124, 4, Get<&TablePerson::winnum>}, {128, 4, Get<&TablePerson::losenum>}, {132, 4, Get<&TablePerson::equalnum>},
      {136, 2, Get<&TablePerson::status>}, {138, 2, Get<&TablePerson::deskno>}, {140, 2, Get<&TablePerson::seatno>},
      {142, 2, Get<&TablePerson::watchno>}, {144, 4, Get<&TablePerson::m_nExtra6>},
      {148, 4, Get<&TablePerson::m_nExtra5>}, {152, 4, Get<&TablePerson::m_nExtra7>}},
     176, 180, 156, true,
     [](TablePerson& p, const WireEntry& e) { auto info = e.Decode<CPersonInfo228>(); p.FromPersonInfo228(&info); }},
    {"236", 236,
     {kId, {72, 2, Get<&TablePerson::sex>}, {74, 2, Get<&TablePerson::headpicid>}, {88, 4, Get<&TablePerson::ip>},
      {104, 4, Get<&TablePerson::proxyip>}, {108, 2, Get<&TablePerson::networkspeed>},
      {110, 2, Get<&TablePerson::m_nOption5>}, {112, 2, Get<&TablePerson::m_nOption1>},
      {114, 2, Get<&TablePerson::m_nOption2>}, {116, 2, Get<&TablePerson::m_nOption3>},
      {118, 2, Get<&TablePerson::is_permit_watch>}, {120, 4, Get<&TablePerson::gamescore>},
      {124, 4, Get<&TablePerson::winnum>}, {128, 4, Get<&TablePerson::losenum>}, {132, 4, Get<&TablePerson::equalnum>},
      {136, 2, Get<&TablePerson::m_nOption6>}, {138, 2, Get<&TablePerson::forceexit_num>},
      {140, 2, Get<&TablePerson::break_num>}, {142, 2, Get<&TablePerson::status>}, {144, 2, Get<&TablePerson::deskno>},
      {146, 2, Get<&TablePerson::seatno>}, {148, 2, Get<&TablePerson::watchno>}, {152, 4, Get<&TablePerson::m_nExtra6>},
      {156, 4, Get<&TablePerson::m_nExtra5>}, {160, 4, Get<&TablePerson::m_nExtra7>}},
     184, 188, 164, true,
     [](TablePerson& p, const WireEntry& e) { auto info = e.Decode<CPersonInfo236>(); p.FromPersonInfo236(&info); }},
    {"228B", 228,
     {kId, {72, 2, Get<&TablePerson::sex>}, {74, 2, Get<&TablePerson::headpicid>}, {88, 4, Get<&TablePerson::ip>},
      {104, 4, Get<&TablePerson::proxyip>}, {108, 2, Get<&TablePerson::networkspeed>},
      {110, 2, Get<&TablePerson::m_nOption1>}, {112, 2, Get<&TablePerson::m_nOption2>},
      {114, 2, Get<&TablePerson::m_nOption3>}, {116, 2, Get<&TablePerson::is_permit_watch>},
      {120, 4, Get<&TablePerson::gamescore>}, {124, 4, Get<&TablePerson::winnum>}, {128, 4, Get<&TablePerson::losenum>},
      {132, 4, Get<&TablePerson::equalnum>}, {136, 2, Get<&TablePerson::status>}, {138, 2, Get<&TablePerson::deskno>},
      {140, 2, Get<&TablePerson::seatno>}, {142, 2, Get<&TablePerson::watchno>}, {144, 4, Get<&TablePerson::m_nExtra6>},
      {148, 4, Get<&TablePerson::m_nExtra5>}, {152, 4, Get<&TablePerson::m_nExtra7>},
      {214, 2, Get<&TablePerson::ismember>}, {216, 2, Get<&TablePerson::level>}, {220, 4, Get<&TablePerson::money>},
      {224, 4, Get<&TablePerson::wealth>}},
     176, 180, 156, true,
     [](TablePerson& p, const WireEntry& e) { auto info = e.Decode<CPersonInfo228B>(); p.FromPersonInfo228B(&info); }},
};

// A person already listed, with values that no server layout carries.
TablePerson KnownPerson()
{
    // The remark, the level name and the two marks are set to values that differ from an empty
    // person, so a fill that resets the whole record is noticed.
    TablePerson person;
    platform::WriteTextField(person.m_sSRemark, "remark");
    platform::WriteTextField(person.level_name, "lv");
    person.ismyfriend = 1;
    person.ismydislike = 1;
    return person;
}

TEST(TablePersonFromServer, EveryLayoutFillsItsFieldsFromItsPlaces)
{
    // Every layout gets a new entry and a new person, so a value left by one cannot hide a missing
    // field in the next.
    for (const LayoutCase& layout : kLayouts) {
        WireEntry entry(layout.nSize);
        // The value follows from the place, so a field read from the wrong offset shows a wrong
        // number. Offset 72 at width 2 holds -73, and offset 84 at width 4 holds 0x01000054.
        // Reading the first without its sign would give 65463.
        for (const Number& n : layout.numbers)
            entry.Put(n.nOffset, n.nWidth, ValueAt(n.nOffset, n.nWidth));
        // The two halves differ on purpose: the low half FFFE is -2 as a signed 16-bit number, and
        // the high half 0012 must not reach groupid.
        entry.Put(layout.nGroupOffset, 4, 0x0012FFFE);
        // The user name at 4 and the nickname at 38 have the same place in all five layouts; the
        // school and the extra text move.
        entry.PutText(4, "user");
        entry.PutText(38, "nick");
        entry.PutText(layout.nSchoolOffset, "school");
        entry.PutText(layout.nExtraTextOffset, "extra");

        TablePerson person = KnownPerson();
        layout.fill(person, entry);
        // Runs after the group and the texts were put in, so it would also notice if one of them
        // overlapped a number.
        for (const Number& n : layout.numbers)
            EXPECT_EQ(n.get(person), ValueAt(n.nOffset, n.nWidth))
                << layout.name << " offset " << n.nOffset;
        EXPECT_EQ(person.groupid, -2) << layout.name << ": the low 16 bits of the group";
        EXPECT_EQ(Text(person.username), "user") << layout.name;
        EXPECT_EQ(Text(person.nickname), "nick") << layout.name;
        EXPECT_EQ(Text(person.school_name), "school") << layout.name;
        EXPECT_EQ(Text(person.m_szExtraText), "extra") << layout.name;
        // No layout brings a remark or a level name, so the values from KnownPerson have to
        // survive.
        EXPECT_EQ(Text(person.m_sSRemark), "remark") << layout.name;
        EXPECT_EQ(Text(person.level_name), "lv") << layout.name;
        EXPECT_EQ(person.ismyfriend, layout.bClearsFriendMarks ? 0 : 1) << layout.name;
        EXPECT_EQ(person.ismydislike, layout.bClearsFriendMarks ? 0 : 1) << layout.name;
    }
}

TEST(TablePersonFromServer, ShortLayoutsKeepWhatTheyDoNotCarry)
{
    // The entry is all zeros, so a field wrongly taken from it would turn from its preset value to
    // 0.
    WireEntry entry(228);
    TablePerson person;
    person.priority = 1;
    person.startgame_num = 40;
    person.wealth = 9;
    person.m_nOption5 = 3;
    // Index 2 is "228", whose table has no place for the four fields preset above.
    kLayouts[2].fill(person, entry);
    EXPECT_EQ(person.priority, 1);
    EXPECT_EQ(person.startgame_num, 40);
    EXPECT_EQ(person.wealth, 9);
    EXPECT_EQ(person.m_nOption5, 3);
}

// Texts from the server are cut on a character boundary with room for the zero.
TEST(TablePersonFromServer, LongTextsAreCutToTheirFields)
{
    WireEntry entry(256);
    const std::string fullWidth = std::string(16, 'n') + "\xD6\xF7";  // 18 bytes
    // Fills the nickname's place, 38 to 71, to the last byte, so the copy meets no closing zero
    // and has to stop at the field's width.
    entry.PutText(38, std::string(34, 'x'));
    entry.PutText(236, fullWidth + "zz");                              // fills all 20 bytes
    entry.PutText(96, std::string(32, 's') + "\xD6\xF7" + "tail");     // 38 bytes, the cut inside a character
    TablePerson person;
    kLayouts[0].fill(person, entry);
    // Of 34 bytes 33 remain, and the last one is given up for the zero.
    EXPECT_EQ(Text(person.nickname), std::string(33, 'x'));
    // Here the cut falls behind a whole character: 16 letters, the two-byte character and one z
    // make 19 bytes, and the second z gives way to the zero.
    EXPECT_EQ(Text(person.m_szExtraText), fullWidth.substr(0, 16) + "\xD6\xF7" + "z");
    // The cut would leave the first byte of the two-byte character alone, so that byte goes too
    // and 32 letters remain.
    EXPECT_EQ(Text(person.school_name), std::string(32, 's'));
}

// A referee record is much smaller than a player's, so the person gets fixed values for a number
// of fields, while some others are left as they were.
TEST(TablePersonFromReferee, ChiefAndAssistant)
{
    struct Case {
        int16_t kind;
        const char8_t* nickname;
        // Kind 1 is the chief with priority 2. Kinds 2 and 0 both give the assistant with priority
        // 3, so the assistant does not depend on the value 2.
        int16_t priority;
    } cases[] = {{1, u8"主裁判", 2}, {2, u8"副裁判", 3}, {0, u8"副裁判", 3}};
    for (const Case& c : cases) {
        WireEntry entry(48);
        entry.Put(0, 4, 77);
        entry.PutText(4, "ref");
        // The kind itself is not copied; it decides the nickname and the priority.
        entry.Put(38, 2, c.kind);
        entry.Put(40, 2, 5);
        entry.Put(42, 2, 6);
        entry.Put(44, 2, 2);
        CRefereeInfo info = entry.Decode<CRefereeInfo>();

        TablePerson person = KnownPerson();
        // Preset so that the reset shows: the score has to go from 500 to 0 and the seat from 3 to
        // 0.
        person.gamescore = 500;
        person.seatno = 3;
        person.m_nExtra5 = 8;
        person.FromRefereeInfo(&info);
        EXPECT_EQ(person.id, 77u);
        EXPECT_EQ(Text(person.username), "ref");
        EXPECT_EQ(Text(person.nickname), gbk(c.nickname));
        EXPECT_EQ(person.priority, c.priority);
        EXPECT_EQ(person.status, 5);
        EXPECT_EQ(person.deskno, 6);
        EXPECT_EQ(person.watchno, 2);
        EXPECT_EQ(person.seatno, 0);
        // Sex, picture and link count are fixed at 1; the entry built above has no values for
        // them.
        EXPECT_EQ(person.sex, 1);
        EXPECT_EQ(person.headpicid, 1);
        EXPECT_EQ(person.link_num, 1);
        EXPECT_EQ(person.gamescore, 0);
        EXPECT_EQ(person.ismyfriend, 0);
        EXPECT_EQ(person.m_nOption1, 1);
        // The constructor gives 0 here, so -1 shows that the referee path sets this field itself.
        EXPECT_EQ(person.m_nOption4, -1);
        EXPECT_EQ(person.m_nExtra5, 8) << "not supplied by the referee record";
        EXPECT_EQ(Text(person.m_sSRemark), "remark");
    }
}

TEST(TablePersonFromPERSON, CopiesTheLobbyRecord)
{
    PERSON lobby;
    // The top bit is set to show that the id stays unsigned on the way.
    lobby.id = 0x80000001;
    platform::WriteTextField(lobby.username, "lobbyuser");
    // The copy must end at the field's width by itself, leaving 33 letters and a zero.
    std::memset(lobby.nickname, 'k', sizeof lobby.nickname); // no zero at all
    lobby.sex = 1;
    lobby.priority = 1;
    lobby.forbidtype = 0x9000;
    lobby.headpicid = 12;
    lobby.ismember = 1;
    lobby.level = 3;
    lobby.wealth = 1000;
    lobby.money = -50;
    lobby.groupid = -3;
    lobby.ip = 0x0A000001;
    lobby.networkspeed = 2;
    lobby.startgame_num = 100;
    lobby.forceexit_num = 3;
    lobby.is_permit_watch = 1;
    lobby.gamescore = -7;
    lobby.status = 5;
    lobby.deskno = 9;
    lobby.seatno = 2;
    lobby.watchno = 1;
    platform::WriteTextField(lobby.m_sSRemark, "s");
    platform::WriteTextField(lobby.school_name, gbk(u8"门派"));
    platform::WriteTextField(lobby.level_name, gbk(u8"新手"));
    // A mark of -1 has to arrive as -1 and not be turned into 1.
    lobby.ismyfriend = -1;

    TablePerson person;
    // The lobby record set up here gives no value for this field, so 4 must still be there after
    // the copy.
    person.m_nExtra7 = 4;
    person.FromPERSON(&lobby);
    EXPECT_EQ(person.id, 0x80000001u);
    EXPECT_EQ(Text(person.username), "lobbyuser");
    EXPECT_EQ(Text(person.nickname), std::string(33, 'k'));
    EXPECT_EQ(person.headpicid, 12);
    EXPECT_EQ(person.priority, 1);
    // The field is a signed 16-bit number, in which 0x9000 reads as -28672; the cast makes the
    // comparison one of bits.
    EXPECT_EQ(uint16_t(person.forbidtype), 0x9000);
    EXPECT_EQ(person.wealth, 1000);
    EXPECT_EQ(person.money, -50);
    EXPECT_EQ(person.groupid, -3);
    EXPECT_EQ(person.ip, 0x0A000001);
    EXPECT_EQ(person.gamescore, -7);
    EXPECT_EQ(person.status, 5);
    EXPECT_EQ(person.deskno, 9);
    EXPECT_EQ(person.seatno, 2);
    EXPECT_EQ(person.watchno, 1);
    EXPECT_EQ(Text(person.m_sSRemark), "s");
    EXPECT_EQ(Text(person.school_name), gbk(u8"门派"));
    EXPECT_EQ(Text(person.level_name), gbk(u8"新手"));
    EXPECT_EQ(person.ismyfriend, -1);
    EXPECT_EQ(person.m_nExtra7, 4);
    // Follows from the copied values: 0x9000 contains the bit 0x8000, and priority is 1.
    EXPECT_TRUE(person.IsChatForbidden());
    EXPECT_TRUE(person.IsAdministrator());
}

TEST(TablePersonRecord, ConstructorValues)
{
    const TablePerson person;
    // Desk, seat and watch place start at -1, which keeps a person without a place apart from one
    // at number 0.
    EXPECT_EQ(person.deskno, -1);
    EXPECT_EQ(person.seatno, -1);
    EXPECT_EQ(person.watchno, -1);
    EXPECT_EQ(person.m_nOption1, 1);
    EXPECT_EQ(person.m_nOption2, 1);
    EXPECT_EQ(person.m_nOption3, 1);
    EXPECT_EQ(person.m_nOption4, 0);
    EXPECT_EQ(person.m_nOption5, -1);
    EXPECT_EQ(person.m_nOption6, -1);
    EXPECT_EQ(person.status, 0);
    EXPECT_EQ(Text(person.username), "");
}

TEST(TablePersonRecord, Predicates)
{
    // With 100 games, three forced exits still allow another and four do not. The bit 0x1000
    // forbids it whatever the counts say, as the second 100 and 3 case shows. A person with no
    // games, or a negative count, is refused too.
    struct Case {
        int32_t startgame_num, forceexit_num;
        uint16_t forbidtype;
        bool bForceExitForbidden;
    } cases[] = {
        {0, 0, 0, true},
        {100, 3, 0, false},
        {100, 3, 0x1000, true},
        {100, 4, 0, true},
        {-100, 0, 0, true},
        // Beyond 32 bits the product and the sum must not wrap.
        {INT32_MAX, 0, 0, false},
        {1000, INT32_MAX, 0, true},
    };
    for (const Case& c : cases) {
        TablePerson person;
        person.startgame_num = c.startgame_num;
        person.forceexit_num = c.forceexit_num;
        // Values such as 0x8000 do not fit the signed field as numbers, so the case holds them
        // unsigned and the cast keeps the bits.
        person.forbidtype = int16_t(c.forbidtype);
        EXPECT_EQ(person.IsForceExitForbidden(), c.bForceExitForbidden) << c.startgame_num << "/" << c.forceexit_num;
    }

    TablePerson person;
    // 0x7FFF has every bit but the top one and still allows chat, so the answer depends on 0x8000
    // alone.
    for (auto [forbid, chat] : {std::pair{0x8000, true}, {0x9000, true}, {0x7FFF, false}, {0, false}}) {
        person.forbidtype = int16_t(forbid);
        EXPECT_EQ(person.IsChatForbidden(), chat) << forbid;
    }
    // Exactly 1 counts. Priority 2, which a chief referee gets, does not make an administrator.
    for (auto [priority, admin] : {std::pair{1, true}, {2, false}, {0, false}}) {
        person.priority = int16_t(priority);
        EXPECT_EQ(person.IsAdministrator(), admin) << priority;
    }
}

// The values are mostly small and different from one another, so two swapped fields change the
// bytes. Any change here needs the same change in kSerializedBytes.
TablePerson SerializedPerson()
{
    TablePerson p;
    platform::WriteTextField(p.username, "ab");
    platform::WriteTextField(p.nickname, "\xD6\xF7");
    p.ip = 0x01020304;
    p.proxyip = 5;
    p.id = 0x11223344;
    p.sex = 1;
    p.priority = 2;
    p.forbidtype = 0x1000;
    p.headpicid = 3;
    p.ismember = 1;
    p.level = 4;
    p.wealth = 100;
    p.money = -1;
    p.m_nExtra1 = 7;
    p.m_nExtra2 = 8;
    p.m_nExtra3 = 9;
    p.groupid = 10;
    p.networkspeed = 11;
    p.link_num = 12;
    p.break_num = 13;
    p.startgame_num = 14;
    p.forceexit_num = 15;
    p.m_nExtra4 = 16;
    p.is_permit_watch = 1;
    p.gamescore = -20;
    p.winnum = 21;
    p.losenum = 22;
    p.equalnum = 23;
    p.score_level = 24;
    p.teamid = 25;
    p.status = 4;
    p.deskno = 5;
    p.seatno = 2;
    p.watchno = -1;
    p.ismyfriend = 1;
    p.ismydislike = 0;
    platform::WriteTextField(p.m_sSRemark, "s");
    platform::WriteTextField(p.m_sCRemark, "c");
    // Not part of the review file.
    platform::WriteTextField(p.school_name, "school");
    // These are set although they are not stored, so that extra bytes would appear in the result
    // if Serialize began to write them.
    platform::WriteTextField(p.level_name, "level");
    p.m_nOption1 = 5;
    p.m_nExtra7 = 6;
    return p;
}

// The file's order is low byte first, unlike the server entries: -20 is EC FF FF FF. Short texts
// have a length byte in front and no closing zero. The desk, seat and similar numbers take 2
// bytes, the two marks 4 each. A zero byte stands between the two remarks. The whole record has
// 115 bytes.
const std::vector<uint8_t> kSerializedBytes = {
    0x02, 'a', 'b',                 // username
    0x02, 0xD6, 0xF7,               // nickname
    0x04, 0x03, 0x02, 0x01,         // ip
    0x05, 0x00, 0x00, 0x00,         // proxyip
    0x44, 0x33, 0x22, 0x11,         // id
    0x01, 0x00, 0x02, 0x00,         // sex, priority
    0x00, 0x10, 0x03, 0x00,         // forbidtype, headpicid
    0x01, 0x00, 0x04, 0x00,         // ismember, level
    0x64, 0x00, 0x00, 0x00,         // wealth
    0xFF, 0xFF, 0xFF, 0xFF,         // money
    0x07, 0x00, 0x08, 0x00, 0x09, 0x00, // extras 1 to 3
    0x0A, 0x00, 0x00, 0x00,         // groupid
    0x0B, 0x00,                     // networkspeed
    0x0C, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, // link, break
    0x0E, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, // games started, forced exits
    0x10, 0x00, 0x00, 0x00,         // extra 4
    0x01, 0x00,                     // is_permit_watch
    0xEC, 0xFF, 0xFF, 0xFF,         // gamescore
    0x15, 0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, // win, lose, draw
    0x18, 0x00,                     // score_level
    0x19, 0x00, 0x00, 0x00,         // teamid
    0x04, 0x00, 0x05, 0x00, 0x02, 0x00, 0xFF, 0xFF, // status, desk, seat, watch
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // friend, dislike
    0x01, 's', 0x00, 0x01, 'c',     // remarks
};

// An archive made without input stores and one made from a span loads; the same Serialize serves
// both, so the order of fields has one source.
TEST(TablePersonArchive, StoresTheReviewFileOrder)
{
    TablePerson person = SerializedPerson();
    CArchive ar;
    person.Serialize(ar);
    // The archive collects plain chars; they are copied to unsigned bytes for the comparison,
    // where 0xD6 would otherwise be negative on many platforms.
    const std::string& stored = ar.Stored();
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()), kSerializedBytes);
}

TEST(TablePersonArchive, LoadsWhatWasStored)
{
    const std::vector<char> bytes(kSerializedBytes.begin(), kSerializedBytes.end());
    CArchive ar{std::span<const char>(bytes)};
    TablePerson loaded;
    loaded.Serialize(ar);
    EXPECT_FALSE(ar.IsFailed());
    // Nothing may be left over, since a following record in the same file would then be read from
    // the wrong place.
    EXPECT_EQ(ar.BytesLeft(), 0u);

    // Stored again it gives the same bytes, so every stored field came back.
    CArchive again;
    // Comparing bytes covers the stored fields at once; the checks on single fields below help to
    // find which one is wrong.
    loaded.Serialize(again);
    EXPECT_EQ(std::vector<uint8_t>(again.Stored().begin(), again.Stored().end()), kSerializedBytes);
    EXPECT_EQ(loaded.id, 0x11223344u);
    EXPECT_EQ(Text(loaded.nickname), "\xD6\xF7");
    EXPECT_EQ(loaded.money, -1);
    EXPECT_EQ(loaded.watchno, -1);
    EXPECT_EQ(Text(loaded.m_sCRemark), "c");
    // What the file does not hold keeps the constructor values.
    EXPECT_EQ(Text(loaded.school_name), "");
    EXPECT_EQ(Text(loaded.level_name), "");
    // SerializedPerson had 5 here. The loaded person shows the constructor's 1, so the value did
    // not travel through the file.
    EXPECT_EQ(loaded.m_nOption1, 1);
    EXPECT_EQ(loaded.m_nOption5, -1);
    EXPECT_EQ(loaded.m_nExtra7, 0);
}

TEST(TablePersonArchive, LoadedTextsAreCutToTheirFields)
{
    TablePerson person;
    CArchive store;
    platform::WriteTextField(person.username, "u");
    person.Serialize(store);
    // A copy is taken because the bytes are edited before they are loaded again.
    std::string bytes = store.Stored();
    // Replace the last remark (one empty text, the final byte) with a 300-byte one.
    bytes.pop_back();
    // One length byte cannot express 300, so FF announces a longer length in the next two bytes.
    bytes += "\xFF";
    // Low byte first: 2C 01 is 0x012C, which is 300.
    bytes += std::string("\x2C\x01", 2);
    bytes += std::string(300, 'r');
    CArchive load{std::span<const char>(bytes.data(), bytes.size())};
    TablePerson loaded;
    loaded.Serialize(load);
    // A text that is too long for its field is not an error of the archive; it is read and then
    // cut.
    EXPECT_FALSE(load.IsFailed());
    // The field keeps 19 letters and the closing zero; the other 281 letters are dropped.
    EXPECT_EQ(Text(loaded.m_sCRemark), std::string(19, 'r'));
}

TEST(TablePersonArchive, TruncatedRecordFailsTheArchive)
{
    // The first 40 bytes reach exactly to the end of m_nExtra1. The cut lies between two fields,
    // so the failure has to come from the next read finding nothing, not from half a number.
    const std::vector<char> bytes(kSerializedBytes.begin(), kSerializedBytes.begin() + 40);
    CArchive ar{std::span<const char>(bytes)};
    TablePerson loaded;
    loaded.Serialize(ar);
    EXPECT_TRUE(ar.IsFailed());
}

TEST(PersonListCaptions, FourFixedTexts)
{
    char captions[4][15];
    // Filling with x removes any zeros that happen to be there, so each caption has to bring its
    // own. The longest has four characters, 8 bytes in GBK, and fits the 15-byte field.
    std::memset(captions, 'x', sizeof captions);
    FillPersonListCaptions(captions);
    EXPECT_EQ(Text(captions[0]), gbk(u8"用户名"));
    EXPECT_EQ(Text(captions[1]), gbk(u8"昵称"));
    EXPECT_EQ(Text(captions[2]), gbk(u8"性别"));
    EXPECT_EQ(Text(captions[3]), gbk(u8"是否会员"));
}

} // namespace
