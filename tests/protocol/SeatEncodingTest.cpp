/*
 * Checks how seats of a table map to locations counted from the local person, and how desk and
 * seat are converted for the wire. Both mappings walk round the table from the local seat, but
 * they treat empty and watched seats differently, so one does not always undo the other. Bad input
 * gives -1, reported through the message handler for a location and through the diagnostics for a
 * seat or a bad table. The handler and both records are global, and the fixture resets them.
 */
#include "protocol/ConversionMessage.h"
#include "protocol/SeatEncoding.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int16_t kPlaying = 4;
constexpr int16_t kWatching = 5;

std::vector<std::string> g_messages;

// The handler receives GBK text; it is stored as UTF-8 so that it can be compared with the
// literals in this file.
void RecordMessage(const std::string& text) { g_messages.push_back(platform::Utf8FromGbk(text)); }

class SeatEncoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_messages.clear();
        platform::ClearDiagnostics();
        SetConversionMessageHandler(RecordMessage);
    }
    // Takes the handler out again, so that later tests do not add to g_messages.
    void TearDown() override { SetConversionMessageHandler(nullptr); }
};

struct TableCase {
    const char* name;
    int16_t nSeatNum;
    int16_t nMySeat;
    std::vector<SeatOccupant> persons; // the local person among them
    std::vector<int16_t> seatOfLoc;    // for locations 0 to nSeatNum - 1
    std::vector<int16_t> locOfSeat;    // for seats 0 to nSeatNum - 1
};

const TableCase kTables[] = {
    {"four playing, me last", 4, 3, {{0, kPlaying}, {1, kPlaying}, {2, kPlaying}, {3, kPlaying}}, {3, 0, 1, 2}, {1, 2, 3, 0}},
    // Location 3 wraps back to my own seat; the empty seat 2 answers the seats visited before it.
    {"four with seat 2 empty", 4, 3, {{0, kPlaying}, {1, kPlaying}, {3, kPlaying}}, {3, 0, 1, 3}, {1, 2, 2, 0}},
    {"four, me watching seat 1", 4, 1, {{0, kPlaying}, {1, kWatching}, {2, kPlaying}, {3, kPlaying}}, {1, 2, 3, 0},
     {3, 0, 1, 2}},
    {"two playing", 2, 0, {{0, kPlaying}, {1, kPlaying}}, {0, 1}, {0, 1}},
    {"two, me alone", 2, 1, {{1, kPlaying}}, {1, 1}, {0, 0}},
    // A watcher at seat 1 is no player for the locations but counts as occupying the seat
    // on the way back.
    {"three with a watcher", 3, 0, {{0, kPlaying}, {1, kWatching}, {2, kPlaying}}, {0, 2, 0}, {0, 1, 2}},
    {"three, nobody playing", 3, 0, {{0, kWatching}}, {0, -1, -1}, {0, 0, 0}},
    {"one seat", 1, 0, {{0, kPlaying}}, {0}, {0}},
};

// Both directions are compared with lists of their own, because a round trip can fail: in the
// table with a watcher, seat 2 gives location 2, but location 2 gives seat 0.
TEST_F(SeatEncoding, LocationsAndSeatsOfEveryTable)
{
    for (const TableCase& t : kTables) {
        const SeatContext context{t.nSeatNum, false, t.nMySeat, t.persons};
        for (int16_t nLoc = 0; nLoc < t.nSeatNum; ++nLoc)
            EXPECT_EQ(GetSeatNoFromLoc(context, nLoc), t.seatOfLoc[nLoc]) << t.name << ", location " << nLoc;
        for (int16_t nSeat = 0; nSeat < t.nSeatNum; ++nSeat)
            EXPECT_EQ(GetLocFromSeatNo(context, nSeat), t.locOfSeat[nSeat]) << t.name << ", seat " << nSeat;
    }
    // Locations inside the table must not raise a message, even where the answer is -1.
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(SeatEncoding, LocationOutsideTheTableIsShownAndGivesNoSeat)
{
    const std::vector<SeatOccupant> persons = {{0, kPlaying}, {1, kPlaying}};
    const SeatContext context{2, false, 0, persons};
    EXPECT_EQ(GetSeatNoFromLoc(context, -1), -1);
    EXPECT_EQ(GetSeatNoFromLoc(context, 2), -1);
    EXPECT_EQ(g_messages, (std::vector<std::string>{"GetSeatNoFromLoc: 无效loc:-1", "GetSeatNoFromLoc: 无效loc:2"}));
}

// The seat count is judged first: with 0 seats the local seat 0 is outside as well, yet the
// diagnostic says that there are no seats.
TEST_F(SeatEncoding, BadTablesGiveNoSeatWithADiagnostic)
{
    const std::vector<SeatOccupant> persons = {{0, kPlaying}, {1, kPlaying}};
    struct Case {
        const char* name;
        SeatContext context;
        const char* diagnostic;
    } cases[] = {
        {"no seats", {0, false, 0, persons}, "no seats"},
        {"negative seat count", {-4, false, 0, persons}, "no seats"},
        {"no local person", {2, false, std::nullopt, persons}, "no local person"},
        {"local seat outside", {2, false, 5, persons}, "local seat 5 outside 2 seats"},
        {"negative local seat", {2, false, -1, persons}, "local seat -1 outside 2 seats"},
    };
    for (const Case& c : cases) {
        platform::ClearDiagnostics();
        EXPECT_EQ(GetLocFromSeatNo(c.context, 1), -1) << c.name;
        EXPECT_TRUE(platform::DiagnosticsContain(std::string("GetLocFromSeatNo: ") + c.diagnostic)) << c.name;
        EXPECT_EQ(GetSeatNoFromLoc(c.context, 0), -1) << c.name;
    }
}

TEST_F(SeatEncoding, SeatOutsideTheTableGivesNoLocation)
{
    const std::vector<SeatOccupant> persons = {{0, kPlaying}, {1, kPlaying}};
    const SeatContext context{2, false, 0, persons};
    for (int16_t nSeat : {int16_t(-1), int16_t(2), int16_t(300)}) {
        // The expected text is the same for the three seats, so each needs an empty record.
        platform::ClearDiagnostics();
        EXPECT_EQ(GetLocFromSeatNo(context, nSeat), -1) << nSeat;
        EXPECT_TRUE(platform::DiagnosticsContain("outside 2 seats")) << nSeat;
    }
}

// A doubled table puts two desks on one wire desk, and the odd one takes the upper seats: desk 5,
// seat 2 becomes wire desk 5 / 2 = 2 and wire seat 4 + 2 = 6. A negative desk or seat makes both
// results -1.
TEST_F(SeatEncoding, WireDeskAndSeat)
{
    struct Case {
        bool bDouble;
        int16_t nDesk, nSeat, nWireDesk, nWireSeat;
    } cases[] = {
        {false, 5, 2, 5, 2}, {true, 5, 2, 2, 6},   {true, 4, 3, 2, 3},    {true, 0, 0, 0, 0},
        {true, -1, 2, -1, -1}, {false, 3, -1, -1, -1}, {false, -1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        const SeatContext context{4, c.bDouble, 0, {}};
        EXPECT_EQ(EncodeWireDesk(context, c.nDesk, c.nSeat), c.nWireDesk) << c.nDesk << "/" << c.nSeat;
        EXPECT_EQ(EncodeWireSeat(context, c.nDesk, c.nSeat), c.nWireSeat) << c.nDesk << "/" << c.nSeat;
        // Decoding takes the original desk, not the wire desk, as its parity tells which half the
        // seat is in. Rows with -1 have no seat to get back.
        if (c.nWireSeat >= 0) {
            EXPECT_EQ(DecodeWireSeat(context, c.nDesk, c.nWireSeat), c.nSeat);
        }
    }
    const SeatContext single{4, false, 0, {}};
    // Without doubling the wire seat passes through unchanged, even 6 at a table of 4 seats.
    EXPECT_EQ(DecodeWireSeat(single, 2, 6), 6);
    const SeatContext doubled{4, true, 0, {}};
    EXPECT_EQ(DecodeWireSeat(doubled, -1, 6), -1);
    EXPECT_EQ(DecodeWireSeat(doubled, 2, -1), -1);
}

// Pairs begin at an even desk, so 4 and 5 both give 4 and 5.
TEST_F(SeatEncoding, DeskPairs)
{
    struct Case {
        int16_t nDesk, nFirst, nSecond;
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {4, 4, 5}, {5, 4, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(PairFirstDesk(c.nDesk), c.nFirst) << c.nDesk;
        EXPECT_EQ(PairSecondDesk(c.nDesk), c.nSecond) << c.nDesk;
    }
}

} // namespace
