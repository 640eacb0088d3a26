/*
 * Tests the rules engine directly, without COM, through tables of card texts. The Analyse tests
 * check how cards are sorted into groups of equal value and chained into runs, and the legality
 * tests check which plays IsChuPai accepts. The legality tables pass through Judge, which sets up
 * a new engine for each row with a hand, a dealt count, a trick and, when following, the play to
 * beat.
 */
#include "rules/CRulesEngine.h"
#include "tests/rules/CardText.h"
#include "tests/rules/RecordingEvents.h"

#include <gtest/gtest.h>

namespace {

struct Grouping {
    const char* cards;
    std::vector<CardGroup> groups; // value, count and run of each group, in the final order
};

// Writes a group as (value,count,run), so a failure shows readable text. The colour is left out,
// which is why it has a test of its own.
std::string Describe(const std::vector<CardGroup>& groups)
{
    std::string text;
    for (const CardGroup& g : groups)
        text += "(" + std::to_string(g.m_nValue) + "," + std::to_string(g.m_nCount) + "," + std::to_string(g.m_nRun) + ")";
    return text;
}

// The run counts steps, not cards: 10 to A is five cards but a run of 4 with top 14. Groups come
// out by count, then run, then value, all from high to low. An ace counts low in A 2 3 4 5, but
// beside a king it stays high, so K A 2 3 4 splits into 2 3 4 and K A.
TEST(CRulesEngineAnalyse, GroupsEqualValuesAndChainsRunsWithTheAceOnEitherSide)
{
    const std::vector<std::pair<const char*, const char*>> cases{
        {"10 J Q K A", "(14,1,4)"},
        {"A 2 3 4 5", "(5,1,4)"},
        {"2 3 4 5 6 A", "(6,1,5)"},
        {"J Q K A 2", "(14,1,3)(2,1,0)"},
        {"K A 2 3 4", "(4,1,2)(14,1,1)"},
        {"A A A 2 2 2", "(2,3,1)"},
        {"A A 2 2 3 3", "(3,2,2)"},
        {"A A 2 2", "(2,2,1)"},
        {"K K A A 2 2", "(14,2,1)(2,2,0)"},
        {"3 3 3 4 4 4 5 5 6 6", "(4,3,1)(6,2,1)"},
        {"3 3 3 4 4 4 5 5 5 5", "(5,4,0)(4,3,1)"},
        {"5 5 5 5 6 6 6 6", "(6,4,1)"},
        {"SJ BJ", "(18,1,0)(17,1,0)"},
        {"9 SJ 10", "(10,1,1)(17,1,0)"},
        {"7 3 9 3", "(3,2,0)(9,1,0)(7,1,0)"},
    };
    CRulesEngine engine;
    for (const auto& [cards, groups] : cases) {
        std::vector<CardGroup> out;
        engine.Analyse(Cards(cards), out);
        EXPECT_EQ(Describe(out), groups) << cards;
    }
}

// Analyse does not clear the list, so a caller that wants one set of cards must pass an empty one.
TEST(CRulesEngineAnalyse, AppendsToWhatTheListAlreadyHolds)
{
    CRulesEngine engine;
    std::vector<CardGroup> out;
    engine.Analyse(Cards("5 5"), out);
    engine.Analyse(Cards("9"), out);
    EXPECT_EQ(Describe(out), "(5,2,0)(9,1,0)");
}

TEST(CRulesEngineAnalyse, RunTopTakesTheHigherCardsColour)
{
    CRulesEngine engine;
    std::vector<CardGroup> out;
    // A card is written as colour, then value. The input is out of order, and the run from 4 to 8
    // must still take its colour from the 8.
    engine.Analyse({{1, 5}, {3, 6}, {2, 4}, {0, 7}, {1, 8}}, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].m_nValue, 8);
    EXPECT_EQ(out[0].m_nColor, 1);
}

// The arguments are colour and value of the first card, then of the second. The 2 is stored as 2
// but ranks above the ace, 14, and below SJ, 17, and BJ, 18, so values cannot be compared as plain
// numbers. Equal values do not beat each other.
TEST(CRulesEngineCompare, RanksTwoAboveAceAndJokersAboveAllWithoutRegardToColour)
{
    EXPECT_TRUE(CRulesEngine::CardBeats(0, 2, 3, 14));
    EXPECT_FALSE(CRulesEngine::CardBeats(3, 14, 0, 2));
    EXPECT_TRUE(CRulesEngine::CardBeats(4, 17, 0, 2));
    EXPECT_TRUE(CRulesEngine::CardBeats(5, 18, 4, 17));
    EXPECT_TRUE(CRulesEngine::CardBeats(0, 4, 3, 3));
    EXPECT_FALSE(CRulesEngine::CardBeats(3, 9, 0, 9));
    // Values outside the rank order beat nothing.
    EXPECT_FALSE(CRulesEngine::CardBeats(0, 1, 0, 3));
    EXPECT_FALSE(CRulesEngine::CardBeats(0, 19, 0, 3));
    EXPECT_FALSE(CRulesEngine::CardBeats(0, 99, 0, 1));
}

// One row: my hand, the play to beat (empty when I lead) and the proposed play. The hand
// "" is the play with four other cards beside it, so that no last-cards rule applies.
struct Row {
    const char* hand;
    const char* last;
    const char* play;
    bool legal;
};

// Seat 1 opens the trick. With a play to beat, seat 1 lays it and the turn goes to seat 0; without
// one, the proposed play is judged as a lead. No state passes from one row to the next.
bool Judge(const Row& row)
{
    CRulesEngine engine;
    RecordingEvents events;
    const std::string hand = *row.hand ? row.hand : std::string(row.play) + " 4 8 Q K";
    const auto cards = Cards(hand);
    engine.AddCardsToMyHand(cards);
    // The dealt count matches the hand, so the engine's count of cards left agrees with the cards
    // it holds.
    engine.SetDealNum(-1, static_cast<int16_t>(cards.size()));
    engine.StartOneTrick(1, events);
    if (*row.last)
        engine.SetRecvCards(1, 0, Cards(row.last), events);
    bool isShuaiPai = false;
    return engine.IsChuPai(Cards(row.play), isShuaiPai);
}

void ExpectVerdicts(const std::vector<Row>& rows)
{
    for (const Row& row : rows)
        EXPECT_EQ(Judge(row), row.legal) << "hand [" << row.hand << "] last [" << row.last << "] play [" << row.play << "]";
}

// Runs of singles need five cards, runs of pairs three pairs and runs of triples two triples. A
// triple may bring one pair and a four two cards of any kind, even both jokers; chained groups
// bring as many sets as they have links. Bringing some but not enough, as in 3 3 3 5, is refused.
TEST(CRulesEngineLegality, LeadsEveryShapeAndNothingElse)
{
    ExpectVerdicts({
        {"", "", "5", true},
        {"", "", "5 5", true},
        {"", "", "5 5 5", true},
        {"", "", "5 5 5 5", true},
        {"", "", "SJ", true},
        {"", "", "5 6", false},
        {"", "", "5 6 7 8", false},
        {"", "", "5 6 7 8 9", true},
        {"", "", "3 4 5 6 7 8 9 10 J Q K A", true},
        {"", "", "3 3 4 4", false},
        {"", "", "3 3 4 4 5 5", true},
        {"", "", "3 3 3 4 4 4", true},
        {"", "", "3 3 3 5 5", true},
        {"", "", "3 3 3 5", false},
        {"", "", "3 3 3 4 4 4 5 5 9 9", true},
        {"", "", "3 3 3 4 4 4 5 5 6 6", true},
        {"", "", "3 3 3 4 4 4 5 5", false},
        {"", "", "3 3 3 4 4 4 5 5 5 5", false},
        {"", "", "3 3 3 5 5 7 7", false},
        {"", "", "5 5 5 5 3 K", true},
        {"", "", "5 5 5 5 6 6", true},
        {"", "", "5 5 5 5 SJ BJ", true},
        {"", "", "5 5 5 5 6 6 7", false},
        {"", "", "5 5 5 5 6 6 6 6", false},
        {"", "", "5 5 5 5 6 6 6 6 3 9 J A", true},
        {"", "", "SJ BJ", false},
        {"", "", "5 9", false},
    });
}

// The top card decides between runs. A 2 3 4 5 has top 5 and loses to 2 3 4 5 6, but A A A 2 2 2
// has top 2, which outranks the ace, so K K K A A A cannot beat it.
TEST(CRulesEngineLegality, CountsTheAceLowBesideATwoButNeverWrapsKingAceTwo)
{
    ExpectVerdicts({
        {"", "", "A 2 3 4 5", true},
        {"", "", "2 3 4 5 6", true},
        {"", "", "10 J Q K A", true},
        {"", "", "J Q K A 2", false},
        {"", "", "K A 2 3 4", false},
        {"", "", "A A 2 2", false},
        {"", "", "A A 2 2 3 3", true},
        {"", "", "K K A A 2 2", false},
        {"", "", "A A A 2 2 2", true},
        {"", "2 3 4 5 6", "10 J Q K A", true},
        {"", "A 2 3 4 5", "2 3 4 5 6", true},
        {"", "2 3 4 5 6", "A 2 3 4 5", false},
        {"", "A 2 3 4 5", "3 4 5 6 7", true},
        {"", "A A 2 2 3 3", "3 3 4 4 5 5", true},
        {"", "K K K A A A", "A A A 2 2 2", true},
        {"", "A A A 2 2 2", "K K K A A A", false},
        {"", "A A A 2 2 2", "3 3 3 4 4 4", false},
    });
}

TEST(CRulesEngineLegality, JokersNeverChainAndPlayOnlyAsSingles)
{
    ExpectVerdicts({
        {"", "", "SJ BJ", false},
        {"", "", "10 J Q K A SJ", false},
        {"", "", "K A SJ BJ 2", false},
        {"", "2", "SJ", true},
        {"", "SJ", "BJ", true},
        {"", "BJ", "SJ", false},
        {"", "5 6", "SJ BJ", false},
    });
}

// The main group alone decides and the cards it brings do not count: 4 4 4 5 5 5 with 6 6 7 7
// beats 3 3 3 4 4 4 with 7 7 9 9. A four that brings cards is an ordinary shape and cannot beat a
// run of triples.
TEST(CRulesEngineLegality, FollowsWithTheSameSizeAndShapeAndAStrictlyHigherTop)
{
    ExpectVerdicts({
        {"", "A", "2", true},
        {"", "2", "A", false},
        {"", "5", "5", false},
        {"", "5", "6 6", false},
        {"", "5 5", "6 6", true},
        {"", "6 6", "5 5", false},
        {"", "5 5", "6 7", false},
        {"", "5 5 5", "2 2 2", true},
        {"", "5 6 7 8 9", "6 7 8 9 10", true},
        {"", "6 7 8 9 10", "5 6 7 8 9", false},
        {"", "5 6 7 8 9", "6 7 8 9 10 J", false},
        {"", "3 3 4 4 5 5", "4 4 5 5 6 6", true},
        {"", "3 3 3 4 4 4", "4 4 5 5 6 6", false},
        {"", "3 3 3 5 5", "4 4 4 6 6", true},
        {"", "4 4 4 5 5", "3 3 3 6 6", false},
        {"", "3 3 3 4 4 4", "4 4 4 6 6", false},
        {"", "3 3 3 4 4 4 5 5 6 6", "4 4 4 5 5 5 7 7 9 9", true},
        {"", "3 3 3 4 4 4 7 7 9 9", "4 4 4 5 5 5 6 6 7 7", true},
        {"", "5 5 5 5 K A", "6 6 6 6 3 4", true},
        {"", "3 3 3 3 4 5", "4 4 4 4 5 5", true},
        {"", "6 6 6 6 3 4", "5 5 5 5 K A", false},
        {"", "3 3 3 4 4 4", "6 6 6 6 3 4", false},
        {"", "5 5 5 6 6", "6 7 8 9 10", false},
        {"", "5 5 5 5 6 6 6 6 3 9 J A", "7 7 7 7 8 8 8 8 3 4 5 6", true},
    });
}

// This power belongs to fours without side cards. Top value decides, not length: 7 7 7 7 beats 5 5
// 5 5 6 6 6 6, which in turn fails against K K K K. The double four is accepted here as an answer
// although it may not lead.
TEST(CRulesEngineLegality, FourBeatsAnyOtherPlayAndOtherFoursByTopValue)
{
    ExpectVerdicts({
        {"", "2", "3 3 3 3", true},
        {"", "A A A 2 2 2", "3 3 3 3", true},
        {"", "5 6 7 8 9", "3 3 3 3", true},
        {"", "5 5 5 5 K A", "3 3 3 3", true},
        {"", "4 4 4 4", "K K K K", true},
        {"", "K K K K", "4 4 4 4", false},
        {"", "K K K K", "K K K K", false},
        {"", "2", "5 5 5 5 6 6 6 6", true},
        {"", "K K K K", "5 5 5 5 6 6 6 6", false},
        {"", "5 5 5 5 6 6 6 6", "3 3 3 3", false},
        {"", "5 5 5 5 6 6 6 6", "7 7 7 7", true},
        {"", "5 5 5 5 6 6 6 6", "7 7 7 7 8 8 8 8", true},
    });
}

// Two or more cards may not empty the hand together, not even a four. A play of other cards may
// not leave just jokers behind: from SJ BJ 5 the 5 is refused, even when it would win the trick,
// and a joker must go first.
TEST(CRulesEngineLegality, PlaysTheLastCardsOneByOneAndNeverStrandsTheJokers)
{
    ExpectVerdicts({
        {"SJ BJ 5", "", "5", false},
        {"SJ BJ 5", "", "BJ", true},
        {"SJ 5", "", "5", false},
        {"SJ 5", "", "SJ", true},
        {"SJ BJ", "", "SJ", true},
        {"5 5", "", "5 5", false},
        {"5 5", "", "5", true},
        {"SJ BJ 5 5 5", "", "5 5 5", false},
        {"SJ 9 9", "", "9 9", false},
        {"SJ BJ 5 5 6", "", "6", true},
        {"SJ BJ 9", "8", "9", false},
        {"SJ BJ 9", "8", "BJ", true},
        {"3 3 3 3", "2", "3 3 3 3", false},
    });
}

// An empty play is refused when following as well as when leading, so a pass must not be put to
// IsChuPai.
TEST(CRulesEngineLegality, RejectsAnEmptyPlayAndCardsWithoutRank)
{
    ExpectVerdicts({
        {"5 6 7", "", "", false},
        {"5 6 7", "4", "", false},
        {"1 6 7", "3", "1", false},
    });
}

TEST(CRulesEngineLegality, MarksASingleOfMyHighestValue)
{
    struct Case {
        const char* play;
        bool legal;
        bool isShuaiPai;
    };
    for (const Case& c : {Case{"A", true, false}, Case{"2", true, true}, Case{"9", true, false}, Case{"9 A", false, false}}) {
        CRulesEngine engine;
        engine.AddCardsToMyHand(Cards("9 A 2"));
        engine.SetDealNum(-1, 3);
        // Preset to true so that IsChuPai has to write false itself, also for the refused play of
        // 9 A.
        bool isShuaiPai = true;
        EXPECT_EQ(engine.IsChuPai(Cards(c.play), isShuaiPai), c.legal) << c.play;
        EXPECT_EQ(isShuaiPai, c.isShuaiPai) << c.play;
    }
}

// Cards of equal value keep the order they were added in, so the three 2s stay in colours 0, 3, 1.
// A sort that is not stable could swap them.
TEST(CRulesEngineLegality, SortsMyHandHighestFirstKeepingEqualValuesInOrder)
{
    CRulesEngine engine;
    engine.AddCardsToMyHand(std::vector<card>{{0, 2}, {1, 5}, {3, 2}, {5, 18}, {2, 14}, {1, 2}, {4, 17}});
    bool isShuaiPai = false;
    engine.IsChuPai(Cards("5"), isShuaiPai);
    const std::vector<card> sorted{{5, 18}, {4, 17}, {0, 2}, {3, 2}, {1, 2}, {2, 14}, {1, 5}};
    EXPECT_EQ(engine.MyHand(), sorted);
}

} // namespace
