/*
 * Checks how a played hand is collected, stored in a file and loaded again. SmallHand() and
 * SmallHandFile() describe the same hand as an object and as bytes, so writing and reading are
 * each tested against fixed data, and a change to one needs the same change in the other. Later
 * tests damage those bytes and require that a refused load leaves the object as it was. The last
 * ones cover which persons are taken into a hand and what a failed save leaves behind.
 */
#include "core/CHandStorage.h"

#include "core/CArchive.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>

namespace {

// Bytes from hex pairs separated by blanks: "01 00 FF".
std::string Hex(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ')
            continue;
        bytes.push_back(static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        // Steps over the second digit, while the loop steps over the first. Each pair is taken as
        // two characters, so "00" directly followed by "06", as where two literals of
        // SmallHandFile() meet, still gives two bytes. A blank inside a pair would break this.
        ++i;
    }
    return bytes;
}

// Status 4 at desk 3 is what AddPlayerOfDesk() accepts when it is asked for desk 3; tests for
// other cases change these fields afterwards.
TablePerson Player(uint32_t id, const char* username, std::string_view nickname, int16_t seat) {
    TablePerson p;
    p.id = id;
    platform::WriteTextField(p.username, username);
    platform::WriteTextField(p.nickname, nickname);
    p.status = 4;
    p.deskno = 3;
    p.seatno = seat;
    return p;
}

// Two players at desk 3 and a hand of two tricks: a pair led and passed, then a single
// ace beaten by the big joker.
CHandStorage SmallHand() {
    CHandStorage hand;
    hand.m_nMyId = 1001;
    hand.m_strTableName = platform::gbk(u8"新手区");
    hand.m_nSubType = 2;
    hand.m_nSeatNum = 2;
    TablePerson alice = Player(1001, "alice", platform::gbk(u8"张三"), 0);
    // Stored with the low byte first, so the file holds 7F 00 00 01.
    alice.ip = 0x0100007F;
    alice.sex = 1;
    alice.headpicid = 3;
    alice.wealth = 500;
    alice.money = -100;
    alice.startgame_num = 20;
    alice.gamescore = 42;
    alice.watchno = -1;
    platform::WriteTextField(alice.m_sSRemark, "hi");
    hand.m_vecPersons = {alice, Player(1002, "bob", "bob", 1)};
    // The last member lists the cards, each as a pair of numbers. An empty list is a pass, which
    // the file keeps as a play with a card count of 0.
    hand.m_vecPlaySteps = {
        {1, 1, 0, {{0, 3}, {1, 3}}},
        {1, 1, 1, {}},
        {1, 2, 0, {{2, 14}}},
        {1, 2, 1, {{5, 18}}},
    };
    return hand;
}

const std::string& SmallHandFile() {
    // The offsets used by the corruption test come from this layout. The id, table name, sub-type
    // and seats take 4 + 7 + 4 = 15 bytes, so the person count starts at 15. The plays take 26 +
    // 10 + 18 + 18 = 72 bytes at the end.
    static const std::string file = Hex(
        "E9 03 00 00"                         // my id 1001
        "06 D0 C2 CA D6 C7 F8"                // table name
        "02 00 02 00"                         // sub-type, seats
        "02 00 00 00"                         // two persons
        // alice
        "05 61 6C 69 63 65 04 D5 C5 C8 FD"    // user name, nickname
        "7F 00 00 01 00 00 00 00 E9 03 00 00" // ip, proxy ip, id
        "01 00 00 00 00 00 03 00 00 00 00 00" // sex, priority, ban bits, head picture, member, level
        "F4 01 00 00 9C FF FF FF"             // wealth, money
        "00 00 00 00 00 00 00 00 00 00"       // three extras, group
        "00 00 00 00 00 00 00 00 00 00"       // speed, connections, disconnections
        "14 00 00 00 00 00 00 00 00 00 00 00" // started, forced exits, extra
        "00 00 2A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00"                   // watch permit, score, won, lost, drawn, score level, team
        "04 00 03 00 00 00 FF FF"             // status, desk, seat, watched seat
        "00 00 00 00 00 00 00 00"             // friend, dislike
        "02 68 69 00 00"                      // three remarks
        // bob
        "03 62 6F 62 03 62 6F 62"
        "00 00 00 00 00 00 00 00 EA 03 00 00"
        "00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00"
        "04 00 03 00 01 00 FF FF"
        "00 00 00 00 00 00 00 00"
        "00 00 00"
        "04 00 00 00"                                                 // four plays
        "01 00 01 00 00 00 02 00 00 00 00 00 00 00 03 00 00 00 01 00 00 00 03 00 00 00"
        "01 00 01 00 01 00 00 00 00 00"                               // a pass
        "01 00 02 00 00 00 01 00 00 00 02 00 00 00 0E 00 00 00"
        "01 00 02 00 01 00 01 00 00 00 05 00 00 00 12 00 00 00");
    return file;
}

// The serialized fields of the persons, as bytes: what the file can tell apart.
std::string PersonBytes(std::vector<TablePerson> persons) {
    // The persons are passed by value, so serializing them works on copies and leaves the compared
    // hands alone. Fields that Serialize() does not store cannot make two hands differ.
    CArchive ar;
    for (TablePerson& p : persons)
        p.Serialize(ar);
    return ar.Stored();
}

void ExpectSameHand(const CHandStorage& a, const CHandStorage& b) {
    EXPECT_EQ(a.m_nMyId, b.m_nMyId);
    EXPECT_EQ(a.m_strTableName, b.m_strTableName);
    EXPECT_EQ(a.m_nSubType, b.m_nSubType);
    EXPECT_EQ(a.m_nSeatNum, b.m_nSeatNum);
    EXPECT_EQ(PersonBytes(a.m_vecPersons), PersonBytes(b.m_vecPersons));
    EXPECT_EQ(a.m_vecPlaySteps, b.m_vecPlaySteps);
}

class CHandStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }

    TempFolder m_folder{"review"};
    std::string m_dir = m_folder.Path();
};

// The comparison with fixed bytes catches a mistake made alike in saving and loading, which a
// round trip would not notice.
TEST_F(CHandStorageTest, WritesSmallHandByteForByte) {
    CHandStorage hand = SmallHand();
    const std::string path = m_dir + "\\hand.rvw";
    ASSERT_TRUE(hand.SaveToFile(path));
    EXPECT_EQ(platform::ReadWholeFile(path), SmallHandFile());
}

TEST_F(CHandStorageTest, ReadsSmallHandBack) {
    const std::string path = m_dir + "\\hand.rvw";
    ASSERT_TRUE(platform::WriteFileAtomically(path, SmallHandFile()));
    CHandStorage loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    ExpectSameHand(loaded, SmallHand());
    // Fields the file does not hold keep their constructor values.
    EXPECT_EQ(loaded.m_vecPersons[0].m_nOption1, 1);
    EXPECT_EQ(loaded.m_vecPersons[0].m_nOption5, -1);
    EXPECT_EQ(loaded.m_vecPersons[0].school_name[0], '\0');
}

// The fixed seed gives the same 50 games on each run, so a failure can be repeated by its game
// number. Table names of up to 400 bytes cover both the one-byte and the 16-bit length prefix.
TEST_F(CHandStorageTest, RoundTripsRandomGames) {
    std::mt19937 random(20261218);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto text = [&](size_t maxBytes) {
        std::string s;
        for (int n = pick(0, static_cast<int>(maxBytes)); n > 0; --n)
            s.push_back(static_cast<char>(pick(0x20, 0x7E)));
        return s;
    };
    for (int game = 0; game < 50; ++game) {
        CHandStorage hand;
        hand.m_nMyId = pick(INT32_MIN, INT32_MAX);
        hand.m_strTableName = text(400);
        hand.m_nSubType = static_cast<int16_t>(pick(-5, 5));
        hand.m_nSeatNum = static_cast<int16_t>(pick(2, 4));
        for (int i = pick(0, 4); i > 0; --i) {
            // Both temporary texts live until the end of this statement, so the pointer from
            // c_str() stays valid while Player() copies from it.
            TablePerson p = Player(static_cast<uint32_t>(pick(1, INT32_MAX)), text(33).c_str(), text(33), static_cast<int16_t>(pick(0, 3)));
            p.wealth = pick(INT32_MIN, INT32_MAX);
            p.forbidtype = static_cast<int16_t>(pick(INT16_MIN, INT16_MAX));
            p.ismydislike = pick(0, 1);
            platform::WriteTextField(p.m_sCRemark, text(19));
            hand.m_vecPersons.push_back(p);
        }
        for (int i = pick(0, 60); i > 0; --i) {
            PlayStep step{static_cast<int16_t>(pick(1, 9)), static_cast<int16_t>(pick(1, 20)), static_cast<int16_t>(pick(0, 3)), {}};
            // The cards stay inside the pack, because the loader refuses a file with a card
            // outside it. An empty list, a pass, is drawn as well.
            for (int k = pick(0, 8); k > 0; --k)
                step.m_vecCards.push_back(card{pick(0, 3), pick(2, 14)});
            hand.m_vecPlaySteps.push_back(step);
        }
        const std::string path = m_dir + "\\game.rvw";
        ASSERT_TRUE(hand.SaveToFile(path));
        CHandStorage loaded;
        ASSERT_TRUE(loaded.LoadFromFile(path)) << game;
        ExpectSameHand(loaded, hand);
    }
}

TEST_F(CHandStorageTest, StoresLongTableNameWithWordPrefix) {
    CHandStorage hand;
    hand.m_strTableName = std::string(300, 'n');
    CArchive ar;
    hand.Serialize(ar);
    // The id takes the first 4 bytes, so the name's prefix starts at offset 4. Its length is 300 =
    // 0x012C, too long for a single byte, hence FF and then 2C 01.
    EXPECT_EQ(ar.Stored().substr(4, 3), Hex("FF 2C 01"));
}

// The hand is cut at each possible length, from empty to one byte short. The persons and plays
// held before equal those in the file, so the changed table name is what would reveal a partly
// applied load.
TEST_F(CHandStorageTest, RejectsEveryTruncationAndKeepsWhatItHeld) {
    const std::string& file = SmallHandFile();
    for (size_t length = 0; length < file.size(); ++length) {
        CHandStorage held = SmallHand();
        held.m_strTableName = "held";
        EXPECT_FALSE(held.LoadFrom(std::span(file.data(), length))) << length;
        EXPECT_EQ(held.m_strTableName, "held");
        EXPECT_EQ(held.m_vecPersons.size(), 2u);
        EXPECT_EQ(held.m_vecPlaySteps.size(), 4u);
    }
}

TEST_F(CHandStorageTest, RejectsCorruptedFiles) {
    struct Case {
        const char* what;
        size_t offset;
        std::string bytes;
    };
    // Counted from the end: 72 bytes of plays and the 4 bytes of their count. In the first play, 4
    // + 6 = 10 bytes from here lead to its card count and 14 to its first card.
    const size_t plays = SmallHandFile().size() - 72 - 4;
    const Case cases[] = {
        {"negative person count", 15, Hex("FF FF FF FF")},
        {"person count beyond the data", 15, Hex("00 00 01 00")},
        {"wide text marker in the table name", 4, Hex("FF FE FF")},
        {"negative play count", plays, Hex("FE FF FF FF")},
        {"play count beyond the data", plays, Hex("05 00 00 00")},
        {"card count beyond the data", plays + 10, Hex("03 00 00 00")},
        {"card outside the pack", plays + 14, Hex("07 00 00 00")},
    };
    // Guards the offset above: if the sample hand changes without it, the test stops here and does
    // not damage some other field.
    ASSERT_EQ(SmallHandFile().substr(plays, 4), Hex("04 00 00 00"));
    for (const Case& c : cases) {
        std::string file = SmallHandFile();
        // The replacement is as long as what it replaces, so only the field's value changes and
        // the rest stays in place.
        file.replace(c.offset, c.bytes.size(), c.bytes);
        CHandStorage loaded;
        EXPECT_FALSE(loaded.LoadFrom(file)) << c.what;
        EXPECT_TRUE(loaded.m_vecPersons.empty() && loaded.m_vecPlaySteps.empty()) << c.what;
    }
}

// A complete hand is not enough: the data has to end where the hand ends. A single zero byte
// counts as extra data too.
TEST_F(CHandStorageTest, RefusesBytesAfterTheStoredHand) {
    for (const std::string& junk : {std::string(1, '\0'), std::string("trailing text")}) {
        CHandStorage held = SmallHand();
        held.m_strTableName = "held";
        platform::ClearDiagnostics();
        EXPECT_FALSE(held.LoadFrom(SmallHandFile() + junk)) << junk.size();
        EXPECT_EQ(held.m_strTableName, "held");
        EXPECT_TRUE(platform::DiagnosticsContain("bytes after the stored hand"));
    }
}

TEST_F(CHandStorageTest, RefusesAFileFarLargerThanAnyHand) {
    const std::string path = m_dir + "\\huge.rvw";
    // 2 << 20 adds 2 MiB of zero bytes to a valid hand. The bound must also hold while reading,
    // since a device such as /dev/zero has no end and does not announce its size.
    ASSERT_TRUE(platform::WriteFileAtomically(path, SmallHandFile() + std::string(2 << 20, '\0')));
    CHandStorage loaded;
    platform::ClearDiagnostics();
    EXPECT_FALSE(loaded.LoadFromFile(path));
    EXPECT_TRUE(platform::DiagnosticsContain("refused"));
    // A device that never ends is refused at the same bound.
    EXPECT_FALSE(loaded.LoadFromFile("/dev/zero"));
}

TEST_F(CHandStorageTest, MissingFileIsReported) {
    CHandStorage loaded;
    platform::ClearDiagnostics();
    EXPECT_FALSE(loaded.LoadFromFile(m_dir + "\\none.rvw"));
    EXPECT_TRUE(platform::DiagnosticsContain("cannot open"));
}

// Random buffers and mutations of a good file: the loader never reads past the data and
// either takes the whole file or keeps what it held.
TEST_F(CHandStorageTest, SurvivesRandomAndMutatedBuffers) {
    // A fixed seed makes each run use the same 400 buffers, so a failing round can be repeated.
    std::mt19937 random(7);
    auto pick = [&](size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random); };
    for (int round = 0; round < 400; ++round) {
        std::string data;
        // A quarter of the rounds use pure noise. The others start from the valid file, so that
        // the damage also reaches the parts behind the first count.
        if (round % 4 == 0) {
            for (size_t n = pick(0, 600); n > 0; --n)
                data.push_back(static_cast<char>(pick(0, 255)));
        } else {
            data = SmallHandFile();
            for (size_t n = pick(1, 6); n > 0; --n) {
                // The subtraction needs data that is not empty. At most six erasures of 8 bytes,
                // 48 in all, cannot use up the sample file. Near the end, erase() removes only
                // what is there.
                const size_t at = pick(0, data.size() - 1);
                switch (pick(0, 2)) {
                case 0: data[at] = static_cast<char>(pick(0, 255)); break;
                case 1: data.erase(at, pick(1, 8)); break;
                default: data.insert(at, std::string(pick(1, 4), static_cast<char>(pick(0, 255)))); break;
                }
            }
        }
        CHandStorage held;
        held.m_strTableName = "held";
        // A successful load is allowed, because a changed byte in a field such as the ip still
        // leaves a valid hand. Only a refusal has something to check: the old name must still be
        // there.
        if (!held.LoadFrom(data)) {
            EXPECT_EQ(held.m_strTableName, "held");
        }
    }
}

// Both the desk and status 4 must match. The referee sits in seat 0, which is also passed as my
// seat, yet is not kept and so must not become the saver either.
TEST_F(CHandStorageTest, KeepsOnlyThePlayersOfMyDesk) {
    struct Case {
        const char* what;
        int16_t status, desk, seat;
        bool kept;
    };
    const Case cases[] = {
        {"player at my desk", 4, 3, 1, true},
        {"watcher at my desk", 5, 3, 1, false},
        {"referee at my desk", 6, 3, 0, false},
        {"player at another desk", 4, 2, 1, false},
    };
    for (const Case& c : cases) {
        CHandStorage hand;
        TablePerson p = Player(7, "p", "p", c.seat);
        p.status = c.status;
        p.deskno = c.desk;
        hand.AddPlayerOfDesk(p, 3, 0);
        EXPECT_EQ(hand.m_vecPersons.size(), c.kept ? 1u : 0u) << c.what;
        EXPECT_EQ(hand.m_nMyId, 0) << c.what;
    }
}

// The saver's id is copied when a kept player's seat equals my seat: with seat 1 that is the
// player with id 12. An id of 0 means that no saver was found.
TEST_F(CHandStorageTest, SaverIsThePlayerInMySeat) {
    CHandStorage hand;
    hand.AddPlayerOfDesk(Player(11, "a", "a", 0), 3, 1);
    hand.AddPlayerOfDesk(Player(12, "b", "b", 1), 3, 1);
    EXPECT_EQ(hand.m_nMyId, 12);

    // Without a local person my seat is -1 and nobody is the saver.
    CHandStorage alone;
    alone.AddPlayerOfDesk(Player(11, "a", "a", 0), 3, -1);
    EXPECT_EQ(alone.m_nMyId, 0);
    EXPECT_EQ(alone.m_vecPersons.size(), 1u);
}

TEST_F(CHandStorageTest, FailedSaveKeepsTheOldFile) {
    const std::string path = m_dir + "\\hand.rvw";
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));

    // A write that the file system refuses part-way: the limit on file size stands in for a
    // full disk, which no permission bit can make fail for every user.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    rlimit small = old;
    // The sample hand is longer than 64 bytes, so its file cannot be completed. With SIGXFSZ
    // ignored, the write returns an error and the process is not ended by the signal.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CHandStorage hand = SmallHand();
    // The result is kept and checked later, because a fatal assertion at this point would leave
    // the test with the low limit and the ignored signal still in place for those that follow.
    const bool saved = hand.SaveToFile(path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved);
    EXPECT_EQ(platform::ReadWholeFile(path), "old");
    // The old file must be the only entry, so a failed save may not leave a partly written
    // temporary file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1);

    // A folder that does not exist.
    platform::ClearDiagnostics();
    // Saving does not create folders: a path into a missing one fails and is reported.
    EXPECT_FALSE(hand.SaveToFile(m_dir + "\\missing\\hand.rvw"));
    EXPECT_TRUE(platform::DiagnosticsContain("cannot save"));
}

} // namespace
