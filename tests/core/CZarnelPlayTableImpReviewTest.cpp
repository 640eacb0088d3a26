#include "tests/core/LoopbackTableHost.h"
#include "tests/core/RecordingBoard.h"

#include "core/CArchive.h"
#include "core/CHandStorage.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/CFileDialog.h"
#include "tests/fixtures/GameBodies.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WholeGameScript.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace game::whole;

// A hand of two tricks against the scripted server, saved, then shown by a play table in
// review mode as the game manager makes it.
class ReviewRoundTrip : public LoopbackTableHost {
protected:
    void SetUpLobby() override
    {
        LoopbackTableHost::SetUpLobby();
        AddPerson(11, "wuser", "west", 4, 1);
        AddPerson(12, "nuser", "north", 4, 2);
        AddPerson(13, "euser", "east", 4, 3);
    }
    void TearDown() override
    {
        review.reset();
        reviewOwner.DestroyWindow();
        LoopbackTableHost::TearDown();
        g_bReview = 0;
    }
    void Play(card c) { Table().CheckAndSendCards(1, &c); }

    // The first trick: my three, the five of seat 1, a pass and the eight of seat 3, then my
    // nine that nobody beats (the last pass ends the trick and is no play). The second: my
    // four. The engine counts the first trick as 2: the hand's start opens one before it.
    void PlayTwoTricks()
    {
        server.Expect(3001).SessionStart(0x5EED, 100, 50).Expect(3011);
        server.Send(601, game::GameStart(1)).Expect(602);
        for (int seat = 0; seat < 4; ++seat) server.Send(602, game::Ready(seat));
        server.Send(606, game::Deal(0, {S3, S4, H9, D9, CK, H2})).Expect(611);
        server.Send(612, Played(0, {S3}, 1, 0, 5)).Send(612, Played(1, {C5}, 2, 0, 5));
        server.Send(612, Played(2, {}, 3, 0, 6)).Send(612, Played(3, {H8}, 0, 0, 5)).Expect(611);
        server.Send(612, Played(0, {H9}, 1, 0, 4)).Send(612, Played(1, {}, 2, 0, 5));
        server.Send(612, Played(2, {}, 3, 0, 6)).Send(612, Played(3, {}, 0, 1, 5)).Expect(611);
        server.Send(612, Played(0, {S4}, 1, 0, 3)).GoSilent();
        Table().SetShowBoard(&board);
        Start();
        ASSERT_TRUE(RunUntil([&] { return Control().StartButton(); }));
        Table().RequestDeal();
        ASSERT_TRUE(RunUntil([&] { return Table().IsInPlay() && Control().MyTurn(); }));
        Play(S3);
        ASSERT_TRUE(RunUntil([&] { return Steps() == 4 && Control().MyTurn(); }));
        Play(H9);
        ASSERT_TRUE(RunUntil([&] { return Steps() == 7 && Control().MyTurn(); }));
        Play(S4);
        ASSERT_TRUE(RunUntil([&] { return Steps() == 8; }));
    }
    void OpenReview(const std::string& path)
    {
        manager.reset();
        theApp.m_strReviewFileName = path;
        review = std::make_unique<CGameManager>();
        review->SetReviewFlag(1);
        reviewOwner.Create("review", WS_POPUP, RECT{0, 0, 800, 600}, nullptr);
        reviewOwner.pTable = &review->GetPlayTable();
        review->GetPlayTable().SetDialogs(std::make_unique<RecordingDialogs>(log, tableSeen));
        ASSERT_TRUE(review->CreateSocket(&reviewOwner, 4));
        ASSERT_TRUE(review->CreatePlayTable(&reviewOwner, &reviewOwner));
    }
    CZarnelPlayTableImp& Review() { return review->GetPlayTable(); }
    TableControlState Shown() { return TableControlState(Review().GetTable()); }
    // The cards shown as played at each location; -1 for a pass mark without cards.
    std::vector<int> SentCounts()
    {
        std::vector<int> counts;
        for (int16_t loc = 0; loc < 4; ++loc) {
            const int n = Shown().SentCount(loc);
            counts.push_back(n == 0 && Shown().Passed(loc) ? -1 : n);
        }
        return counts;
    }

    TempFolder folder{"review"};
    RecordingBoard board;
    TimerOwner reviewOwner;
    std::unique_ptr<CGameManager> review;
};

TEST_F(ReviewRoundTrip, AHandPlayedIsSavedLoadedSteppedAndReplayed)
{
    PlayTwoTricks();
    // The live trick display, from the newest trick back to the first record and forward.
    ASSERT_EQ(Table().GetTrickHistory().size(), 3u);
    board.lines.clear();
    Table().ShowNextTrick();
    Table().ShowPrevTrick();
    Table().ShowPrevTrick();
    Table().ShowPrevTrick();
    Table().ShowNextTrick();
    EXPECT_EQ(board.lines, (std::vector<std::string>{"clear", "title 1,2", "row Me 1", "row west 1", "row east 1",
                                                     "row Me 1", "clear", "title 1,1", "clear", "title 1,2",
                                                     "row Me 1", "row west 1", "row east 1", "row Me 1"}));

    const std::string path = folder.Path() + "/hand.rev";
    CFileDialog::ScriptAnswer(platform::GbkFromUtf8(path));
    log.clear();
    Table().SaveReview();
    EXPECT_EQ(log, (std::vector<std::string>{"message:保存成功"}));

    const std::vector<PlayStep> played = Table().GetPlaySteps();
    EXPECT_TRUE(server.Failures().empty());

    OpenReview(path);
    ASSERT_EQ(Review().GetPlaySteps(), played);
    EXPECT_EQ(Review().GetReviewPos(), 0);
    // Every seat's played cards in its hand.
    EXPECT_EQ(Shown().MyHandCount(), 3);
    EXPECT_EQ(Shown().HandPileCount(1), 1);
    EXPECT_EQ(Shown().HandPileCount(2), 0);
    EXPECT_EQ(Shown().HandPileCount(3), 1);

    // Forward through four plays: the pass shows its mark.
    for (int n = 0; n < 4; ++n) Review().ReviewStepForward();
    EXPECT_EQ(SentCounts(), (std::vector<int>{1, 1, -1, 1}));
    EXPECT_EQ(Review().GetReviewPos(), 4);
    EXPECT_EQ(Review().GetShownTrick(), 2);
    // Back: the seat of the play at the position, my nine, is cleared into a pass mark.
    Review().ReviewStepBack();
    EXPECT_EQ(SentCounts(), (std::vector<int>{-1, 1, -1, 1}));
    EXPECT_EQ(Review().GetReviewPos(), 3);

    // To the end: the second trick opens with my four. Past the end nothing is replayed and
    // the position stays on the last play.
    while (Review().GetReviewPos() < 8) Review().ReviewStepForward();
    EXPECT_EQ(Review().GetShownTrick(), 3);
    EXPECT_EQ(SentCounts(), (std::vector<int>{1, 0, 0, 0}));
    Review().ReviewStepForward();
    EXPECT_EQ(Review().GetReviewPos(), 7);
    Review().ReviewStepForward();
    EXPECT_EQ(Review().GetReviewPos(), 8);
    // Back right after the last play takes the last play back.
    Review().ReviewStepBack();
    EXPECT_EQ(Review().GetReviewPos(), 6);
    EXPECT_EQ(SentCounts(), (std::vector<int>{-1, 0, 0, 0}));
    // Back into the first trick shows the second trick's play again and goes to the first.
    Review().ReviewStepBack();
    EXPECT_EQ(Review().GetShownTrick(), 2);
    EXPECT_EQ(SentCounts(), (std::vector<int>{1, 0, 0, 0}));

    // Back before the first play, then forward again: the first play comes back.
    while (Review().GetReviewPos() >= 0) Review().ReviewStepBack();
    EXPECT_EQ(Review().GetReviewPos(), -1);
    Review().ReviewStepForward();
    EXPECT_EQ(Review().GetReviewPos(), 1);
    EXPECT_EQ(Shown().SentCount(0), 1);

    // The automatic replay: once a second to the end, then it stops.
    Review().StartAutoReview();
    Advance(999);
    EXPECT_EQ(Review().GetReviewPos(), 1);
    Advance(1);
    EXPECT_EQ(Review().GetReviewPos(), 2);
    Advance(6000);
    EXPECT_EQ(Review().GetReviewPos(), 8);
    Advance(1000);
    EXPECT_EQ(Review().GetReviewPos(), 7);
    Advance(5000);
    EXPECT_EQ(Review().GetReviewPos(), 7);
    // Started at the end, it starts over with the whole hands.
    Review().StartAutoReview();
    EXPECT_EQ(Review().GetReviewPos(), 0);
    EXPECT_EQ(Shown().MyHandCount(), 3);
    Advance(8000);
    EXPECT_EQ(Review().GetReviewPos(), 8);
    EXPECT_EQ(Shown().MyHandCount(), 0);
}

// A review-mode play table without a server, loading the file the set-up names.
class ReviewFile : public PlayTableHost {
protected:
    void SetUp() override
    {
        PlayTableHost::SetUp();
        for (int16_t seat = 1; seat < 4; ++seat)
            theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(10 + seat, "p", "p", 4, 3, seat)));
        g_bReview = 1;
        ASSERT_TRUE(table.Create(&owner, &owner));
    }
    void TearDown() override
    {
        g_bReview = 0;
        PlayTableHost::TearDown();
    }
    // Two plays of each seat, the fourth seat passing.
    static std::string WholeFile()
    {
        CHandStorage storage;
        storage.m_nSeatNum = 4;
        const card cards[] = {S3, S4, H9, D9, CK, H2};
        for (int16_t seat = 0; seat < 3; ++seat) {
            storage.m_vecPlaySteps.push_back({1, 1, seat, {cards[seat]}});
            storage.m_vecPlaySteps.push_back({1, 2, seat, {cards[seat + 3]}});
        }
        storage.m_vecPlaySteps.push_back({1, 2, 3, {}});
        CArchive ar;
        storage.Serialize(ar);
        return std::string(ar.Stored());
    }
    void Load(const std::string& path)
    {
        theApp.m_strReviewFileName = path;
        table.LoadReview();
    }
    TableControlState Shown() { return TableControlState(table.GetTable()); }

    TempFolder folder{"reviewfile"};
};

TEST_F(ReviewFile, AFileThatCannotBeReadGivesAnEmptyReview)
{
    const std::string whole = WholeFile();
    CHandStorage tooLong;
    tooLong.m_vecPlaySteps.assign(size_t(CZarnelPlayTableImp::kMaxReviewSteps) + 1, PlayStep{1, 1, 0, {}});
    CArchive ar;
    tooLong.Serialize(ar);
    struct Case {
        const char* name;
        std::optional<std::string> content; // none: no file
        size_t steps;
        int16_t myCards;
    };
    const Case cases[] = {
        {"missing", std::nullopt, 0, 0},
        {"truncated", whole.substr(0, whole.size() - 5), 0, 0},
        {"garbage", std::string("\xFF\xFF\xFF\x7F garbage that is no review file", 34), 0, 0},
        {"more plays than a position counts", std::string(ar.Stored()), 0, 0},
        {"whole", whole, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path() + "/" + c.name + ".rev";
        if (c.content) {
            ASSERT_TRUE(platform::WriteFileAtomically(path, *c.content));
        }
        platform::ClearDiagnostics();
        Load(path);
        EXPECT_EQ(table.GetPlaySteps().size(), c.steps);
        EXPECT_EQ(table.GetReviewPos(), 0);
        EXPECT_EQ(Shown().MyHandCount(), c.myCards);
        for (int16_t loc = 1; loc < 4; ++loc) EXPECT_EQ(Shown().HandPileCount(loc), c.steps ? 2 - (loc == 3) * 2 : 0);
        EXPECT_EQ(platform::DiagnosticsContain("the review is empty"), c.steps == 0);
    }
}

// Nobody else seats the players in review; without them the seats would have no place for
// the hands. A player at a seat the table does not have is left out.
TEST_F(ReviewFile, TheFilesPlayersTakeTheirSeats)
{
    CHandStorage storage;
    storage.m_nSeatNum = 4;
    storage.m_vecPlaySteps.push_back({1, 1, 2, {S3}});
    for (int16_t seat : {0, 1, 2, 3, 9})
        storage.m_vecPersons.push_back(ListedPerson(20 + seat, "u", seat == 2 ? "north" : "p", 4, 3, seat));
    const std::string path = folder.Path() + "/players.rev";
    ASSERT_TRUE(storage.SaveToFile(path));
    platform::ClearDiagnostics();
    Load(path);
    EXPECT_TRUE(Shown().ReviewStyle());
    for (int16_t loc = 0; loc < 4; ++loc) ASSERT_NE(Shown().PersonAt(loc), nullptr) << loc;
    EXPECT_STREQ(Shown().PersonAt(2)->nickname, "north");
    EXPECT_EQ(Shown().HandPileCount(2), 1);
    EXPECT_TRUE(platform::DiagnosticsContain("review: a player at seat 9, not seated"));

    // A file without players loaded after it leaves no seat with the players of the first.
    const std::string empty = folder.Path() + "/empty.rev";
    ASSERT_TRUE(CHandStorage{}.SaveToFile(empty));
    Load(empty);
    for (int16_t loc = 0; loc < 4; ++loc) EXPECT_EQ(Shown().PersonAt(loc), nullptr) << loc;
}

TEST_F(ReviewFile, TheTrickForwardShowsTheShownTricksPlaysAndMovesOn)
{
    const std::string path = folder.Path() + "/whole.rev";
    ASSERT_TRUE(platform::WriteFileAtomically(path, WholeFile()));
    Load(path);
    // No play is of trick 0: the first play's trick is shown next.
    table.ReviewTrickForward();
    EXPECT_EQ(table.GetShownTrick(), 1);
    EXPECT_EQ(Shown().SentCount(1), 0);
    table.ReviewTrickForward();
    EXPECT_EQ(table.GetShownTrick(), 2);
    for (int16_t loc = 0; loc < 3; ++loc) EXPECT_EQ(Shown().SentCount(loc), 1) << loc;
    EXPECT_EQ(table.GetReviewPos(), 0);
}

TEST_F(ReviewFile, AReviewWithoutPlaysStepsToMinusOneAndBackToZero)
{
    const std::string path = folder.Path() + "/empty.rev";
    CHandStorage storage;
    ASSERT_TRUE(storage.SaveToFile(path));
    Load(path);
    EXPECT_EQ(Shown().MyHandCount(), 0);
    table.ReviewStepForward();
    EXPECT_EQ(table.GetReviewPos(), -1);
    table.ReviewStepBack();
    EXPECT_EQ(table.GetReviewPos(), 0);
    table.ReviewStepBack();
    EXPECT_EQ(table.GetReviewPos(), 0);
}

TEST_F(ReviewFile, SavingIsForTheLiveGameAndTellsWhetherTheFileWasWritten)
{
    // Review mode saves nothing, even with a file name ready.
    CFileDialog::ScriptAnswer(platform::GbkFromUtf8(folder.Path() + "/hand.rev"));
    log.clear();
    table.SaveReview();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(platform::FileExists(folder.Path() + "/hand.rev"));
    CFileDialog::ClearScriptedAnswers();
    g_bReview = 0;
    struct Case {
        const char* name;
        std::optional<std::string> path;
        std::vector<std::string> notices;
        bool written;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, {}, false},
        {"a folder that is not there", folder.Path() + "/absent/hand.rev", {"message:保存失败"}, false},
        {"written", folder.Path() + "/hand.rev", {"message:保存成功"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileDialog::ScriptAnswer(c.path ? std::optional(platform::GbkFromUtf8(*c.path)) : std::nullopt);
        log.clear();
        table.SaveReview();
        EXPECT_EQ(log, c.notices);
        if (c.path) {
            EXPECT_EQ(platform::FileExists(*c.path), c.written);
        }
    }
    // The saved file holds the players of my desk, me as the saver.
    CHandStorage saved;
    ASSERT_TRUE(saved.LoadFromFile(folder.Path() + "/hand.rev"));
    EXPECT_EQ(saved.m_nMyId, 7);
    EXPECT_EQ(saved.m_vecPersons.size(), 4u);
    EXPECT_EQ(saved.m_nSeatNum, 4);
}

} // namespace
