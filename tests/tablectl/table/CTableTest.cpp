/*
 * Drives the table control through its ITable interface and then looks into the table window
 * object behind it to see what each call left there. The fixture creates the control in a parent
 * window, and SetUpLikeHost then makes the calls in the order the other methods need: the table
 * first, then the card layout, then the trump. Most state is read straight from fields, seats and
 * piles, and running clocks are recognised by their timers in the message loop. The card order
 * lives in globals shared by the whole process, so it is reset before and after every test.
 */
#include "tablectl/CTable.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tablectl/hand/CardOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <functional>
#include <vector>

namespace {

// A handle made from a number, with no bitmap behind it. It suits calls that only keep the handle
// for comparison, and it serves as the unreadable face in one SetCardBitmap case.
HBITMAP FakeBitmap(uintptr_t n) { return reinterpret_cast<HBITMAP>(n); }
// Compared by address only; the tests never read through it.
const TablePerson* FakePerson(uintptr_t n) { return reinterpret_cast<const TablePerson*>(n); }

// A magic action the control plays; its movie window is made on the first play.
CActionItem* Action()
{
    // Static, so the pointer stays valid for as long as a control may hold it; every flash case
    // shares this one item.
    static CActionItem item;
    return &item;
}

// Each card is colour, then value. The order is unsorted on purpose, and the set holds two nines,
// an ace, a 2 and a joker, so that a change of level visibly moves cards.
const std::vector<card> kDealt = {{0, 9}, {3, 14}, {1, 2}, {2, 9}, {4, 17}};

// A control made as its class factory makes it, set up as the host sets it up.
class TableTest : public ::testing::Test {
protected:
    // A new object starts without references, so AddRef takes the fixture's own before the window
    // is created. The parent must exist first because the control's window is made inside it.
    void SetUp() override
    {
        ResetOrder();
        ASSERT_TRUE(m_parent.Create("table window", WS_VISIBLE, {0, 0, 800, 600}, nullptr));
        m_object = new CComObject<CTable>(nullptr);
        m_object->AddRef();
        ASSERT_EQ(m_object->CreateControlWindow(&m_parent, {0, 0, 800, 600}, 1), S_OK);
    }
    // The control is released while its parent window still exists, and the pump then handles what
    // the destruction left in the queue. EveryMethodKeepsWhatItSets also calls this directly
    // between its cases.
    void TearDown() override
    {
        m_object->Release();
        m_parent.DestroyWindow();
        platform::headless::Pump();
        ResetOrder();
    }
    // Gives the period in milliseconds, or nothing when no such timer runs. The seat clocks use
    // the seat number as their timer id, so TimerOf(p, 2) asks about seat 2's clock.
    static std::optional<uint32_t> TimerOf(CVeskPokeTable& p, UINT_PTR id)
    {
        const std::optional<int64_t> period = platform::MessageLoop::Main().TimerPeriod(&p.Window(), id);
        if (!period) return std::nullopt;
        return static_cast<uint32_t>(*period);
    }
    // Looks at the window's own style bit, so the answer doesn't depend on whether its parent is
    // visible.
    static bool Shown(const CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
    // SetTrump writes to these globals and they outlive the control. Without the reset, a case
    // that sets level 9 would change the card order expected by the next one.
    static void ResetOrder()
    {
        g_nLevelValue = 2;
        g_nTrumpColour = -1;
        g_bSortWithColour = 1;
    }
    // InitPoke and SetTrump have no effect before a table exists, so InitTable_Avact comes first.
    // The raise of 25 and the colour 0x00112233 are the values that later cases compare against.
    void SetUpLikeHost(int16_t isplay = 1)
    {
        ASSERT_EQ(Table().InitTable_Avact(4, isplay, 2, "C:\\game"), S_OK);
        ASSERT_EQ(Table().InitPoke(15, 15, 25, 0, 0x00112233), S_OK);
        ASSERT_EQ(Table().SetTrump(2, 0), S_OK);
    }
    ITable& Table() { return *m_object; }
    // PokeTable() is null until InitTable or InitTable_Avact has run, so this may only be used
    // after one of them.
    CVeskPokeTable& Poke() { return *m_object->PokeTable(); }
    // Copies the cards in the order the hand keeps them, so comparing the result checks the
    // sorting as well as the contents.
    std::vector<card> MyCards()
    {
        std::vector<card> out;
        for (int16_t i = 0; i < Poke().MyHand().GetCount(); ++i) out.push_back(*Poke().MyHand().Poke()->CardAt(i));
        return out;
    }
    static std::vector<card> CardsOf(const CPokeHand& hand)
    {
        std::vector<card> out;
        for (int16_t i = 0; i < hand.GetCount(); ++i) out.push_back(*hand.Poke()->CardAt(i));
        return out;
    }

    CWnd m_parent;
    // Kept alive by the single reference taken in SetUp and given up in TearDown.
    CComObject<CTable>* m_object = nullptr;
};

// One row of the table below. The call may first bring the control into a state where the effect
// can be seen, and returns the result of the method under test; the check then examines the
// control and its table. The name appears in the trace of a failure.
struct MethodCase {
    const char* name;
    std::function<HRESULT(ITable&)> call;
    std::function<void(CTable&, CVeskPokeTable&)> check;
};

// Cases that expect something to be cleared, hidden or stopped first set it, since on a new table
// the check would pass without the call doing anything.
TEST_F(TableTest, EveryMethodKeepsWhatItSets)
{
    SCORE_INFO row;
    std::snprintf(row.name, sizeof(row.name), "%s", "player");
    row.values[1] = 120;
    // 32 bytes without a terminator: 30 letters and a Chinese character in the last two.
    SCORE_INFO wideName;
    // The 30 letters and the two-byte character fill the array to its last byte, so a reader that
    // trusts a terminator would run past it. A copy that needs room for one can't keep the whole
    // character and has to drop both its bytes.
    std::memset(wideName.name, 'n', 30);
    std::memcpy(wideName.name + 30, platform::gbk(u8"中").data(), 2);
    // One more handle than the control keeps, with an empty place among them to show that the
    // later ones don't move up.
    const HBITMAP jiao[6] = {FakeBitmap(11), nullptr, FakeBitmap(13), FakeBitmap(14), FakeBitmap(15), FakeBitmap(16)};
    const card played[2] = {{1, 9}, {3, 9}};
    // A real bitmap, because SetCardBitmap reads its size: 130 / 13 gives a card 10 wide and 60 /
    // 5 gives one 12 high. The back of 30 x 12 then holds three designs of that width.
    const HBITMAP face = CreateCompatibleBitmap(nullptr, 130, 60);
    const HBITMAP back = CreateCompatibleBitmap(nullptr, 30, 12);
    // These must be real too, since the case later asks whether the handles still lead to a
    // bitmap.
    const std::array<HBITMAP, 3> titles = {CreateCompatibleBitmap(nullptr, 4, 4), CreateCompatibleBitmap(nullptr, 4, 4),
                                           CreateCompatibleBitmap(nullptr, 4, 4)};

    // Several rows capture the local cards, bitmaps and score rows by reference, so the list must
    // not outlive this function.
    const std::vector<MethodCase> cases = {
        {"InitPoke", [](ITable& t) { return t.InitPoke(13, 18, 20, 0, 0x00445566); },
         [](CTable& c, CVeskPokeTable& p) {
             EXPECT_EQ(c.BackColour(), 0x00445566u);
             EXPECT_EQ(p.m_bPokeInit, 1);
             EXPECT_EQ(p.m_nXInter, 13);
             EXPECT_EQ(p.m_nYInter, 18);
             EXPECT_EQ(p.m_nRaise, 20);
             // The raise applies to the hand, where cards can be picked; the cards already played
             // lie flat.
             EXPECT_EQ(p.MyHand().Poke()->Raise(), 20);
             EXPECT_EQ(p.Seat(1).SentPoke().Poke()->Raise(), 0);
         }},
        {"AddPersonInOtherDesk", [](ITable& t) { return t.AddPersonInOtherDesk(2, FakePerson(0x40)); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.Seat(2).OtherPerson(), FakePerson(0x40)); }},
        {"SetTimerOut", [](ITable& t) { return t.SetTimerOut(500, 20); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_nTimerInterval, 500u);
             EXPECT_EQ(p.m_nTimerCount, 20);
             // The saved count is set along with the running one; the next turn's countdown is
             // taken from it.
             EXPECT_EQ(p.m_nSavedCount, 20);
         }},
        {"StartChoice local", [](ITable& t) { return t.StartChoice(0); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_bMyTurn, 1);
             // Only the local seat gets a time to count from, 30 when SetTimerOut hasn't been
             // called. Another seat starts at 0, but its clock ticks every second all the same.
             EXPECT_EQ(p.Seat(0).Countdown(), 30);
             EXPECT_EQ(TimerOf(p, 0), 1000u);
         }},
        {"StartChoice other seat", [](ITable& t) { return t.StartChoice(2); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.Seat(2).Countdown(), 0);
             EXPECT_EQ(TimerOf(p, 2), 1000u);
         }},
        {"ShowButtons", [](ITable& t) { return t.ShowButtons(); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_TRUE(Shown(p.SendButton()));
             // Showing the buttons leaves them disabled; LightSend and LightGuoPai enable them
             // separately.
             EXPECT_FALSE(p.SendButton().IsWindowEnabled());
             EXPECT_TRUE(Shown(p.GuoButton()));
             EXPECT_FALSE(p.GuoButton().IsWindowEnabled());
         }},
        {"HideButtons", [](ITable& t) { t.ShowButtons(); return t.HideButtons(); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_FALSE(Shown(p.SendButton()));
             EXPECT_FALSE(Shown(p.GuoButton()));
         }},
        {"StartGame seat", [](ITable& t) { return t.StartGame(3); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_TRUE(p.Seat(3).StartSign());
             EXPECT_FALSE(p.Seat(0).StartSign());
         }},
        {"StartGame local empties the hands",
         [](ITable& t) {
             // Both the hand and the other seats' piles are filled first, so the check proves that
             // a start by the local player empties them.
             t.AddCardsToMyHandWithSort(static_cast<int16_t>(kDealt.size()), kDealt.data());
             t.SetDealNum(-1, 13);
             return t.StartGame(0);
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_TRUE(p.Seat(0).StartSign());
             EXPECT_EQ(p.MyHand().GetCount(), 0);
             for (int16_t i = 1; i < 4; ++i) EXPECT_EQ(p.VeskSeat(i).HandPile()->GetCount(), 0) << i;
         }},
        {"StartGame -1 clears every sign",
         [](ITable& t) {
             t.StartGame(1);
             t.StartGame(2);
             return t.StartGame(-1);
         },
         [](CTable&, CVeskPokeTable& p) {
             for (int16_t i = 0; i < 4; ++i) EXPECT_FALSE(p.Seat(i).StartSign()) << i;
         }},
        {"HideStartButton stops the start time-out",
         [](ITable& t) {
             // StartDeal shows the button and starts its time-out, which gives this call something
             // to hide and to stop.
             t.StartDeal();
             return t.HideStartButton();
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_FALSE(Shown(p.StartButton()));
             EXPECT_FALSE(TimerOf(p, TIMER_START_TIMEOUT).has_value());
         }},
        {"ClearAllSend",
         [&played](ITable& t) {
             // The running clock and the played cards belong to different seats, so the call has
             // to go through all of them and not just the seat whose turn it is.
             t.StartChoice(1);
             t.SetRecvCards(2, 2, played, 0, 1, 0, 0);
             return t.ClearAllSend();
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.Seat(2).SentPoke().GetCount(), 0);
             EXPECT_FALSE(TimerOf(p, 1).has_value());
         }},
        {"SetTrickNo", [](ITable& t) { t.LightSend(1); return t.SetTrickNo(4); },
         [](CTable&, CVeskPokeTable& p) {
             // A new number ends the local turn that LightSend began. Setting the number already
             // in force, 0 in the next case, leaves the turn alone, so a repeated call can't take
             // it away from the player.
             EXPECT_EQ(p.m_nTrickNo, 4);
             EXPECT_EQ(p.m_bMyTurn, 0);
         }},
        {"SetTrickNo with the current number", [](ITable& t) { t.LightSend(1); return t.SetTrickNo(0); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.m_bMyTurn, 1); }},
        {"SetAdvUrl", [](ITable& t) { return t.SetAdvUrl("http://example.test/adv"); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_strAdvUrl, "http://example.test/adv");
             EXPECT_EQ(TimerOf(p, TIMER_ADV_URL), 5000u);
         }},
        {"SetPokeSeparater", [](ITable& t) { return t.SetPokeSeparater(1); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_TRUE(p.MyHand().Poke()->Separator()); }},
        {"SetPokeSeparater other than 1", [](ITable& t) { t.SetPokeSeparater(1); return t.SetPokeSeparater(2); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_FALSE(p.MyHand().Poke()->Separator()); }},
        {"HideStartSign", [](ITable& t) { t.StartGame(1); return t.HideStartSign(); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_FALSE(p.Seat(1).StartSign()); }},
        {"AddCardsToMyHandWithSort",
         [](ITable& t) {
             // The score list is opened first, to show that dealing cards to the hand hides it.
             t.ShowScoreInfo(1);
             return t.AddCardsToMyHandWithSort(static_cast<int16_t>(kDealt.size()), kDealt.data());
         },
         [this](CTable&, CVeskPokeTable& p) {
             // Highest first: the joker, then the 2 because it is the level, then the ace and the
             // nines. The two nines are ordered by colour, 2 before 0.
             EXPECT_EQ(MyCards(), (std::vector<card>{{4, 17}, {1, 2}, {3, 14}, {2, 9}, {0, 9}}));
             EXPECT_FALSE(Shown(p.ScoreList()));
             EXPECT_EQ(p.MyHand().Poke()->Raise(), 25);
         }},
        {"SetRecvCards of the local player takes the cards from the hand",
         [&played](ITable& t) {
             // The hand holds the two played cards and one more, so exactly the 5 of colour 0 must
             // remain. The played pile is sorted as well: the nines were passed as colours 1, 3
             // and come out as 3, 1.
             const card hand[3] = {{1, 9}, {3, 9}, {0, 5}};
             t.AddCardsToMyHandWithSort(3, hand);
             t.StartChoice(0);
             return t.SetRecvCards(0, 2, played, 1, 1, 1, 1);
         },
         [this](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(MyCards(), (std::vector<card>{{0, 5}}));
             EXPECT_EQ(CardsOf(p.Seat(0).SentPoke()), (std::vector<card>{{3, 9}, {1, 9}}));
             EXPECT_EQ(p.m_bMyTurn, 0);
             EXPECT_FALSE(TimerOf(p, 0).has_value());
         }},
        {"SetRecvCards with no cards is a pass",
         [](ITable& t) {
             // A count of 0 with a null pointer is valid and means a pass, while a count above 0
             // with null is ignored, as IgnoresArgumentsOutOfRange shows. The clock is started
             // first so that its stop can be seen.
             t.StartChoice(3);
             return t.SetRecvCards(3, 0, nullptr, 0, 1, 0, 0);
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.VeskSeat(3).Status(), 1);
             EXPECT_EQ(p.Seat(3).SentPoke().GetCount(), 0);
             EXPECT_FALSE(TimerOf(p, 3).has_value());
         }},
        {"StartOneTrick",
         [](ITable& t) {
             // The pass recorded here must be gone once the new trick starts, or the seat would
             // still show it.
             t.SetRecvCards(2, 0, nullptr, 0, 1, 0, 0);
             return t.StartOneTrick(2);
         },
         [](CTable&, CVeskPokeTable& p) {
             // The trick number goes from 0 to 1, and the clock of the seat that leads starts by
             // itself. Since that is seat 2, the local player has no turn.
             EXPECT_EQ(p.m_nTrickNo, 1);
             EXPECT_EQ(p.VeskSeat(2).Status(), 0);
             EXPECT_EQ(p.m_bMyTurn, 0);
             EXPECT_EQ(TimerOf(p, 2), 1000u);
         }},
        {"AddCardsToMyHandWithoutSort",
         [](ITable& t) { return t.AddCardsToMyHandWithoutSort(static_cast<int16_t>(kDealt.size()), kDealt.data()); },
         [this](CTable&, CVeskPokeTable&) { EXPECT_EQ(MyCards(), kDealt); }},
        {"DeleteAllFromMyHand",
         [](ITable& t) {
             t.AddCardsToMyHandWithSort(static_cast<int16_t>(kDealt.size()), kDealt.data());
             return t.DeleteAllFromMyHand();
         },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.MyHand().GetCount(), 0); }},
        {"DeleteAllFromSend",
         [&played](ITable& t) {
             // Two seats have cards on the table, so the check can tell emptying one seat from
             // emptying all.
             t.SetRecvCards(1, 2, played, 0, 0, 0, 0);
             t.SetRecvCards(2, 2, played, 0, 0, 0, 0);
             return t.DeleteAllFromSend(1);
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.Seat(1).SentPoke().GetCount(), 0);
             EXPECT_EQ(p.Seat(2).SentPoke().GetCount(), 2);
         }},
        {"StartDeal",
         [](ITable& t) {
             t.StartGame(2);
             // The time-out has to be set before StartDeal, which starts the timer with the period
             // known at that moment.
             t.SetStartTimerOut(60000);
             return t.StartDeal();
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_FALSE(p.Seat(2).StartSign());
             EXPECT_TRUE(Shown(p.StartButton()));
             EXPECT_FALSE(p.SendButton().IsWindowEnabled());
             EXPECT_FALSE(p.GuoButton().IsWindowEnabled());
             EXPECT_EQ(TimerOf(p, TIMER_START_TIMEOUT), 60000u);
         }},
        {"SetPersonLocation", [](ITable& t) { return t.SetPersonLocation(1, 7, FakePerson(0x80)); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.Seat(1).Person(), FakePerson(0x80));
             EXPECT_EQ(p.VeskSeat(1).Icon(), 7);
         }},
        {"SetBkColor after the table exists colours only the hand", [](ITable& t) { return t.SetBkColor(0x00778899); },
         [](CTable& c, CVeskPokeTable& p) {
             EXPECT_EQ(c.BackColour(), 0x00778899u);
             EXPECT_EQ(p.MyHand().Poke()->BkColor(), 0x00778899u);
             // The table keeps the colour that InitPoke gave it. To change the table's background
             // as well once it exists, the colour has to go through InitPoke.
             EXPECT_EQ(p.m_clrBack, 0x00112233u);
         }},
        {"SetMyCardBitmap", [](ITable& t) { return t.SetMyCardBitmap(FakeBitmap(1), FakeBitmap(2)); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_hMyCardFace, FakeBitmap(1));
             EXPECT_EQ(p.m_hMyCardBack, FakeBitmap(2));
         }},
        {"SetCardBitmap", [&face, &back](ITable& t) { return t.SetCardBitmap(face, back); },
         [&face, &back](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_hCardFace, face);
             EXPECT_EQ(p.m_hCardBack, back);
             EXPECT_EQ(p.m_nCardWidth, 10);
             EXPECT_EQ(p.m_nCardHeight, 12);
             // The back is a strip of three designs: a pile shows one.
             EXPECT_EQ(p.m_sizeBackCard, (SIZE{10, 12}));
         }},
        {"SetCardBitmap forgets a face it cannot read", [](ITable& t) { return t.SetCardBitmap(FakeBitmap(3), FakeBitmap(4)); },
         [](CTable&, CVeskPokeTable& p) {
             // The size can't be read from such a handle, so the face is dropped and the width
             // becomes 0; the table isn't left with a face of unknown size.
             EXPECT_EQ(p.m_hCardFace, nullptr);
             EXPECT_EQ(p.m_nCardWidth, 0);
         }},
        {"SetUpPass", [](ITable& t) { return t.SetUpPass(3); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.m_nUpPass, 3); }},
        {"StartOneHand",
         [](ITable& t) {
             // The trick number becomes 1 here and seat 2 gets its start sign, so the zero and the
             // missing sign afterwards come from StartOneHand.
             t.StartOneTrick(1);
             t.StartGame(2);
             t.SetTimerOut(1000, 24);
             return t.StartOneHand();
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_nTrickNo, 0);
             EXPECT_FALSE(p.Seat(2).StartSign());
             EXPECT_EQ(p.m_bTimedOut, 0);
             // The time allowed for a turn belongs to the whole game, so a new hand keeps the 24
             // set above.
             EXPECT_EQ(p.m_nSavedCount, 24);
         }},
        {"ResetTable empties only the played cards",
         [&played](ITable& t) {
             // Cards go both to the hand and to a played pile, to show that only the second is
             // emptied.
             t.AddCardsToMyHandWithSort(static_cast<int16_t>(kDealt.size()), kDealt.data());
             t.SetRecvCards(2, 2, played, 0, 0, 0, 0);
             return t.ResetTable();
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.Seat(2).SentPoke().GetCount(), 0);
             EXPECT_EQ(p.MyHand().GetCount(), kDealt.size());
         }},
        {"SetTrump re-sorts the hands",
         [](ITable& t) {
             t.AddCardsToMyHandWithSort(static_cast<int16_t>(kDealt.size()), kDealt.data());
             return t.SetTrump(9, 1);
         },
         [this](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_nTrump, 9);
             // With level 9 the two nines move up behind the joker, and the 2, no longer the level
             // card, falls to the end. The level is written to the global too, which is why every
             // case starts with ResetOrder.
             EXPECT_EQ(g_nLevelValue, 9);
             EXPECT_EQ(MyCards(), (std::vector<card>{{4, 17}, {2, 9}, {0, 9}, {3, 14}, {1, 2}}));
         }},
        {"SetReviewStyle", [](ITable& t) { return t.SetReviewStyle(1); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.m_bReview, 1); }},
        {"SetLeftCards", [&played](ITable& t) { return t.SetLeftCards(2, 2, played); },
         [this](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(CardsOf(*p.VeskSeat(2).LeftPile()), (std::vector<card>{{3, 9}, {1, 9}}));
             EXPECT_EQ(p.VeskSeat(2).HandPile()->GetCount(), 0);
         }},
        {"SetBkBitmap", [](ITable& t) { return t.SetBkBitmap(FakeBitmap(9)); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_bBkBitmap, 1);
             EXPECT_EQ(p.m_hBkBitmap, FakeBitmap(9));
             // The flag is set together with the handle, so the new pattern gets drawn even though
             // the window keeps its size.
             EXPECT_EQ(p.m_bDirty, 1);
         }},
        {"AddCardsToMyHandWithSort_InDeal",
         [](ITable& t) { return t.AddCardsToMyHandWithSort_InDeal(static_cast<int16_t>(kDealt.size()), kDealt.data()); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.MyHand().GetCount(), kDealt.size()); }},
        {"ResetSound", [](ITable& t) { return t.ResetSound(0); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.m_bSound, 0); }},
        {"ResetSound 1", [](ITable& t) { t.ResetSound(0); return t.ResetSound(1); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.m_bSound, 1); }},
        {"LightGuoPai", [](ITable& t) { t.ShowButtons(); return t.LightGuoPai(1); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_TRUE(p.GuoButton().IsWindowEnabled()); }},
        {"LightSend on", [](ITable& t) { return t.LightSend(1); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_TRUE(p.SendButton().IsWindowEnabled());
             EXPECT_EQ(p.m_bMyTurn, 1);
             // Unlocking goes with the turn: the button, the turn flag and the lock change
             // together in both directions.
             EXPECT_EQ(p.m_bSendLocked, 0);
         }},
        {"LightSend off", [](ITable& t) { t.LightSend(1); return t.LightSend(2); },
         [](CTable&, CVeskPokeTable& p) {
             // The argument 2 shows that only 1 switches sending on; any other value used here
             // switches it off.
             EXPECT_FALSE(p.SendButton().IsWindowEnabled());
             EXPECT_EQ(p.m_bMyTurn, 0);
             EXPECT_EQ(p.m_bSendLocked, 1);
         }},
        {"AfterSendCard", [](ITable& t) { t.StartChoice(0); return t.AfterSendCard(); },
         [](CTable&, CVeskPokeTable& p) {
             // Sending stops the local clock and ends the turn but leaves the countdown at the
             // value it had, 30 here because no second has passed.
             EXPECT_FALSE(TimerOf(p, 0).has_value());
             EXPECT_EQ(p.m_bMyTurn, 0);
             EXPECT_EQ(p.Seat(0).Countdown(), 30);
         }},
        {"SetDealNum every seat",
         [&played](ITable& t) {
             // Left cards are laid down first because a new deal has to clear them away.
             t.SetLeftCards(1, 2, played);
             return t.SetDealNum(-1, 13);
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.MyHand().GetCount(), 0);
             // The count goes to seats 1 to 3 only. The local hand stays empty, as its cards
             // arrive by their own calls, and seat 0 has no such pile.
             for (int16_t i = 1; i < 4; ++i) {
                 EXPECT_EQ(p.VeskSeat(i).HandPile()->GetCount(), 13) << i;
                 EXPECT_EQ(p.VeskSeat(i).LeftPile()->GetCount(), 0) << i;
             }
             EXPECT_EQ(*p.VeskSeat(2).HandPile()->Poke()->CardAt(12), (card{10, 0}));
         }},
        {"SetDealNum one seat", [](ITable& t) { return t.SetDealNum(2, 5); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.VeskSeat(2).HandPile()->GetCount(), 5);
             EXPECT_EQ(p.VeskSeat(1).HandPile()->GetCount(), 0);
         }},
        {"SetRecvCardsInRecover",
         [&played](ITable& t) {
             // The clock is started first to show that restoring played cards stops it, as a
             // normal SetRecvCards does.
             t.StartChoice(1);
             return t.SetRecvCardsInRecover(1, 2, played);
         },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.Seat(1).SentPoke().GetCount(), 2);
             EXPECT_EQ(p.VeskSeat(1).Status(), 0);
             EXPECT_FALSE(TimerOf(p, 1).has_value());
         }},
        {"AddCardsToHandInReview", [&played](ITable& t) { return t.AddCardsToHandInReview(3, 2, played); },
         [this](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(CardsOf(*p.VeskSeat(3).HandPile()), (std::vector<card>{{3, 9}, {1, 9}}));
         }},
        {"SetAutoSend on", [](ITable& t) { t.ShowButtons(); t.LightSend(1); t.LightGuoPai(1); return t.SetAutoSend(1); },
         [](CTable&, CVeskPokeTable& p) {
             // Both buttons were enabled just before, so it is the switch to automatic sending
             // that disables them.
             EXPECT_EQ(p.m_bAutoSend, 1);
             EXPECT_FALSE(p.SendButton().IsWindowEnabled());
             EXPECT_FALSE(p.GuoButton().IsWindowEnabled());
         }},
        {"SetAutoSend off leaves the buttons", [](ITable& t) { t.SetAutoSend(1); return t.SetAutoSend(0); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_bAutoSend, 0);
             // Switching back doesn't enable the button again; that takes another LightSend.
             EXPECT_FALSE(p.SendButton().IsWindowEnabled());
         }},
        {"StartChoice local with automatic sending", [](ITable& t) { t.SetAutoSend(1); return t.StartChoice(0); },
         [](CTable&, CVeskPokeTable& p) {
             // With automatic sending the countdown is 1 instead of 30, and the player isn't given
             // the turn.
             EXPECT_EQ(p.Seat(0).Countdown(), 1);
             EXPECT_EQ(p.m_bMyTurn, 0);
         }},
        {"SetScoreInfo", [&row](ITable& t) { return t.SetScoreInfo(4, 2, &row); },
         [](CTable&, CVeskPokeTable& p) {
             // The size is asserted before the row is read, because a missing row would be read
             // past the end. The first argument is the row count and the second the row index.
             ASSERT_EQ(p.ScoreList().Rows().size(), 4u);
             EXPECT_STREQ(p.ScoreList().Rows()[2].name, "player");
             EXPECT_EQ(p.ScoreList().Rows()[2].values[1], 120);
         }},
        {"SetScoreInfo ignores a row it does not have",
         [&row](ITable& t) {
             // The first call fixes the list at two rows. Row 3 is then outside it even though
             // this call announces four, and -1 is refused as well.
             t.SetScoreInfo(2, 0, &row);
             t.SetScoreInfo(4, 3, &row);
             return t.SetScoreInfo(4, -1, &row);
         },
         [](CTable&, CVeskPokeTable& p) {
             ASSERT_EQ(p.ScoreList().Rows().size(), 2u);
             EXPECT_STREQ(p.ScoreList().Rows()[1].name, "");
         }},
        {"SetScoreInfo cuts a full name on a character boundary",
         [&wideName](ITable& t) { return t.SetScoreInfo(1, 0, &wideName); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(std::string(p.ScoreList().Rows()[0].name), std::string(30, 'n')); }},
        {"SetScoreInfo keeps the first row count", [&row](ITable& t) { t.SetScoreInfo(2, 0, &row); return t.SetScoreInfo(4, 1, &row); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.ScoreList().Rows().size(), 2u); }},
        {"ShowScoreInfo", [](ITable& t) { return t.ShowScoreInfo(1); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_TRUE(Shown(p.ScoreList())); }},
        {"SetJiaoBitmap keeps five places", [&jiao](ITable& t) { return t.SetJiaoBitmap(6, jiao); },
         [](CTable&, CVeskPokeTable& p) {
             EXPECT_EQ(p.m_hJiaoBitmaps, (std::array<HBITMAP, 5>{FakeBitmap(11), nullptr, FakeBitmap(13), FakeBitmap(14), FakeBitmap(15)}));
         }},
        {"SetStartTimerOut", [](ITable& t) { return t.SetStartTimerOut(30000); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.m_nStartTimeout, 30000u); }},
        {"SetListBitmap owns the title bar's bitmaps",
         [&titles](ITable& t) {
             // The first call hands the three bitmaps over and the second replaces them with
             // nothing, which must delete them. The test therefore may not delete them itself.
             t.SetListBitmap(titles[0], titles[1], titles[2]);
             return t.SetListBitmap(nullptr, nullptr, nullptr);
         },
         [&titles](CTable&, CVeskPokeTable&) {
             BITMAP info;
             for (HBITMAP bitmap : titles) EXPECT_FALSE(GetObject(bitmap, &info));
         }},
        {"PlayFlash at the receiver",
         [](ITable& t) { return t.PlayFlash(1, 2, Action(), "tip"); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(TimerOf(p, TIMER_SEAT_FLASH_HIDE + 2), 8000u); }},
        {"PlayFlash at the sender without a text",
         [](ITable& t) { return t.PlayFlash(3, -1, Action(), nullptr); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(TimerOf(p, TIMER_SEAT_FLASH_HIDE + 3), 8000u); }},
        {"PlayFlash in the centre",
         [](ITable& t) { return t.PlayFlash(5, -1, Action(), nullptr); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(TimerOf(p, TIMER_SEAT_FLASH_HIDE + 4), 8000u); }},
        {"SetStatusInOneTrick", [](ITable& t) { return t.SetStatusInOneTrick(1, 1); },
         [](CTable&, CVeskPokeTable& p) { EXPECT_EQ(p.VeskSeat(1).Status(), 1); }},
    };
    // EXPECT and not ASSERT on the result, so one failing method doesn't hide the rest. An ASSERT
    // inside a check leaves only that check.
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The control made by the test framework, or left by the previous case, is taken down and
        // a new one is built, so no case sees another's state. The last control is removed by the
        // framework's own TearDown.
        TearDown();
        SetUp();
        SetUpLikeHost();
        EXPECT_EQ(c.call(Table()), S_OK);
        c.check(*m_object, Poke());
    }
}

TEST_F(TableTest, AcceptedAndIgnoredMethodsChangeNothing)
{
    SetUpLikeHost();
    // All of these run on one control, one after another, and each must report success although
    // nothing happens, since a host may treat another result as a failure.
    const std::vector<std::function<HRESULT(ITable&)>> calls = {
        [](ITable& t) { return t.Update(-1); },
        [](ITable& t) { return t.EnableSend(1); },
        [](ITable& t) { return t.Setup(); },
        [](ITable& t) { return t.SetDlgTimeOut(10); },
        [](ITable& t) { return t.SetDlgString("text"); },
        [](ITable& t) { return t.ShowControlButtons(1); },
        [](ITable& t) { return t.SetSubType(3); },
        [](ITable& t) { return t.SetSortLoc(1, 2); },
        [](ITable& t) { return t.SetControlButtonVisible(0); },
        [](ITable& t) { return t.SetAvactItem(1, nullptr); },
        [](ITable& t) { return t.put_BackColor(0x123456); },
        [](ITable& t) { return t.put_ForeColor(0x123456); },
    };
    for (const auto& call : calls) EXPECT_EQ(call(Table()), S_OK);
    // The start value of 7 shows that the getter really writes its result. It gives 0 although
    // put_BackColor was called with another colour, so that colour isn't kept.
    OLE_COLOR colour = 7;
    EXPECT_EQ(Table().get_BackColor(&colour), S_OK);
    EXPECT_EQ(colour, 0u);
    colour = 7;
    EXPECT_EQ(Table().get_ForeColor(&colour), S_OK);
    EXPECT_EQ(colour, 0u);
    EXPECT_EQ(Poke().m_nTrickNo, 0);
    EXPECT_EQ(Poke().MyHand().GetCount(), 0);
}

TEST_F(TableTest, IgnoresArgumentsOutOfRange)
{
    SetUpLikeHost();
    const card cards[1] = {{0, 9}};
    // Valid seats are 0 to 3, so 4, 7, 9 and negative numbers are refused, except that -1 means
    // every seat in StartGame and SetDealNum. Seat 0 is refused by SetLeftCards, SetDealNum and
    // AddCardsToHandInReview, which serve the other players' piles. Null is refused wherever data
    // is needed. Refusal is silent: the result stays S_OK.
    const std::vector<std::function<HRESULT(ITable&)>> calls = {
        [](ITable& t) { return t.AddPersonInOtherDesk(4, FakePerson(1)); },
        [](ITable& t) { return t.StartGame(4); },
        [](ITable& t) { return t.StartGame(-2); },
        [](ITable& t) { return t.SetAdvUrl(nullptr); },
        [](ITable& t) { return t.AddCardsToMyHandWithSort(3, nullptr); },
        [](ITable& t) { return t.AddCardsToMyHandWithoutSort(-1, nullptr); },
        [&cards](ITable& t) { return t.SetRecvCards(4, 1, cards, 0, 1, 0, 0); },
        [](ITable& t) { return t.SetRecvCards(1, 2, nullptr, 0, 1, 0, 0); },
        [](ITable& t) { return t.DeleteAllFromSend(-1); },
        [](ITable& t) { return t.SetPersonLocation(9, 0, FakePerson(1)); },
        [&cards](ITable& t) { return t.SetLeftCards(0, 1, cards); },
        [&cards](ITable& t) { return t.SetLeftCards(4, 1, cards); },
        [](ITable& t) { return t.SetBkBitmap(nullptr); },
        [](ITable& t) { return t.SetDealNum(0, 13); },
        [](ITable& t) { return t.SetDealNum(7, 13); },
        [&cards](ITable& t) { return t.SetRecvCardsInRecover(-3, 1, cards); },
        [&cards](ITable& t) { return t.AddCardsToHandInReview(0, 1, cards); },
        [](ITable& t) { return t.SetScoreInfo(4, 0, nullptr); },
        [](ITable& t) { return t.SetJiaoBitmap(5, nullptr); },
        [](ITable& t) { return t.PlayFlash(1, 2, nullptr, nullptr); },
        [](ITable& t) { return t.SetStatusInOneTrick(4, 1); },
        [](ITable& t) { return t.GetHandNum(nullptr); },
        [](ITable& t) { return t.get_BackColor(nullptr); },
        [](ITable& t) { return t.get_Picture(nullptr); },
    };
    // The state is checked once after all the calls, so a failure below doesn't tell which call
    // caused it; run them one at a time to find out.
    for (const auto& call : calls) EXPECT_EQ(call(Table()), S_OK);
    CVeskPokeTable& p = Poke();
    EXPECT_EQ(p.MyHand().GetCount(), 0);
    EXPECT_EQ(p.m_bBkBitmap, 0);
    EXPECT_TRUE(p.m_strAdvUrl.empty());
    EXPECT_TRUE(p.ScoreList().Rows().empty());
    for (int16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.Seat(i).Person(), nullptr) << i;
        EXPECT_EQ(p.Seat(i).SentPoke().GetCount(), 0) << i;
        EXPECT_FALSE(p.Seat(i).StartSign()) << i;
        EXPECT_EQ(p.VeskSeat(i).Status(), 0) << i;
        // A flash hides by a timer whose id is this base plus its place: 0 to 3 for a seat and 4
        // for the centre. None may run, as the PlayFlash call above had no action to play.
        EXPECT_FALSE(TimerOf(p, TIMER_SEAT_FLASH_HIDE + static_cast<uint32_t>(i)).has_value()) << i;
    }
    // Starts at 1 because HandPile() is null for the local seat, whose cards are in MyHand().
    for (int16_t i = 1; i < 4; ++i) EXPECT_EQ(p.VeskSeat(i).HandPile()->GetCount(), 0) << i;
}

TEST_F(TableTest, BeforeInitTableOnlyTheColourIsKept)
{
    const card cards[1] = {{0, 9}};
    // The control itself keeps the colour, so this works without a table. The InitPoke call after
    // it replaces the colour but has no layout to set yet.
    EXPECT_EQ(Table().SetBkColor(0x00abcdef), S_OK);
    EXPECT_EQ(Table().InitPoke(15, 15, 25, 0, 0x00010203), S_OK);
    EXPECT_EQ(Table().AddCardsToMyHandWithSort(1, cards), S_OK);
    EXPECT_EQ(Table().StartChoice(0), S_OK);
    EXPECT_EQ(Table().LightSend(1), S_OK);
    EXPECT_EQ(Table().SetDealNum(-1, 13), S_OK);
    EXPECT_EQ(Table().SetTrump(5, 0), S_OK);
    // Without a table GetHandNum reports success but doesn't write, so the 9 stays. A caller must
    // set the variable beforehand to get a defined value.
    int16_t num = 9;
    EXPECT_EQ(Table().GetHandNum(&num), S_OK);
    EXPECT_EQ(num, 9);
    EXPECT_EQ(m_object->PokeTable(), nullptr);
    // SetTrump must not reach the global level either, or cards would be sorted by a level that no
    // table has.
    EXPECT_EQ(g_nLevelValue, 2);

    // The colour kept so far becomes the new table's background.
    EXPECT_EQ(Table().InitTable(4, 1, 2), S_OK);
    EXPECT_EQ(Poke().m_clrBack, 0x00010203u);
}

TEST_F(TableTest, InitTableAvactSetsUpTheTable)
{
    // Emptied first, so the messages found below were written by this call.
    platform::ClearDiagnostics();
    EXPECT_EQ(Table().InitTable_Avact(4, 0, 2, "C:\\game"), S_OK);
    CVeskPokeTable& p = Poke();
    EXPECT_EQ(p.SeatCount(), 4);
    EXPECT_EQ(p.m_bPlaying, 0);
    EXPECT_EQ(p.m_strSkinDir, "C:\\game");
    EXPECT_FALSE(Shown(p.SendButton()));
    EXPECT_FALSE(Shown(p.StartButton()));
    EXPECT_FALSE(Shown(p.ScoreList()));
    // The local seat has no pile of its own for hand cards, so code that goes through the piles
    // has to start at seat 1.
    EXPECT_EQ(p.VeskSeat(0).HandPile(), nullptr);
    EXPECT_NE(p.VeskSeat(3).HandPile(), nullptr);
    EXPECT_TRUE(platform::DiagnosticsContain("InitTable_Avact begin"));
    EXPECT_TRUE(platform::DiagnosticsContain("InitLocation(num) ok"));
    EXPECT_TRUE(platform::DiagnosticsContain("InitTable_Avact end"));

    // A watcher gets no buttons and no start time-out.
    EXPECT_EQ(Table().ShowButtons(), S_OK);
    EXPECT_EQ(Table().StartDeal(), S_OK);
    EXPECT_FALSE(Shown(p.SendButton()));
    EXPECT_FALSE(Shown(p.StartButton()));
    EXPECT_FALSE(TimerOf(p, TIMER_START_TIMEOUT).has_value());
    // For a watcher LightSend is accepted without effect, so the turn flag stays 0.
    EXPECT_EQ(Table().LightSend(1), S_OK);
    EXPECT_EQ(p.m_bMyTurn, 0);
}

TEST_F(TableTest, SecondInitTableReplacesTheFirst)
{
    SetUpLikeHost();
    Table().AddCardsToMyHandWithSort(static_cast<int16_t>(kDealt.size()), kDealt.data());
    // The second table has fewer seats and no cards, which shows that it is built anew and nothing
    // is carried over. With three seats the valid numbers are 0 to 2.
    EXPECT_EQ(Table().InitTable(3, 1, 2), S_OK);
    EXPECT_EQ(Poke().SeatCount(), 3);
    EXPECT_EQ(Poke().MyHand().GetCount(), 0);
    EXPECT_FALSE(Poke().ValidSeat(3));
}

TEST_F(TableTest, ReviewModeBeforeInitPokeShowsOpponentsFaceUp)
{
    ASSERT_EQ(Table().InitTable_Avact(4, 1, 2, "C:\\game"), S_OK);
    // The style is set before InitPoke, which lays out the opponents' piles accordingly: mode 0 in
    // review and 10 otherwise. Seat 1's pile stands upright and seat 2's lies across.
    Table().SetReviewStyle(1);
    Table().InitPoke(15, 15, 25, 0, 0);
    EXPECT_EQ(Poke().VeskSeat(1).HandPile()->Poke()->Mode(), 0);
    EXPECT_TRUE(Poke().VeskSeat(1).HandPile()->Poke()->Vertical());
    EXPECT_FALSE(Poke().VeskSeat(2).HandPile()->Poke()->Vertical());

    // Going back takes a second InitPoke as well. The left pile uses its own vertical step of 20,
    // whatever step InitPoke was given.
    Table().SetReviewStyle(0);
    Table().InitPoke(15, 15, 25, 0, 0);
    EXPECT_EQ(Poke().VeskSeat(2).HandPile()->Poke()->Mode(), 10);
    EXPECT_EQ(Poke().VeskSeat(2).LeftPile()->Poke()->YInter(), 20);
}

TEST_F(TableTest, TimedOutTurnGetsHalfTheTime)
{
    SetUpLikeHost();
    struct Case {
        int16_t saved;
        int16_t expected;
    };
    // The half is rounded down: 30 gives 15, while 13 and 12 both give 6.
    for (Case c : {Case{30, 15}, Case{13, 6}, Case{12, 6}}) {
        // The fields are set directly, which spares waiting for a clock to run out, and both are
        // set again for each case so that none depends on what the last StartChoice left.
        Poke().m_nSavedCount = c.saved;
        Poke().m_bTimedOut = 1;
        Table().StartChoice(0);
        EXPECT_EQ(Poke().Seat(0).Countdown(), c.expected) << c.saved;
    }
}

// A picture without behaviour of its own; only its identity and its reference count matter here.
class CFakePicture : public CComObjectRoot, public IDispatchImpl<IPictureDisp> {
public:
    using InterfaceMap = ComInterfaceMap<IPictureDisp, IDispatch>;
};

TEST_F(TableTest, PictureIsKeptAsACountedReference)
{
    // The count runs from 0 to 1 with the test's AddRef, to 2 when the control keeps the picture,
    // and to 3 while the getter's result is held, which the test has to release.
    auto* picture = new CComObject<CFakePicture>(nullptr);
    picture->AddRef();
    EXPECT_EQ(Table().putref_Picture(picture), S_OK);
    IPictureDisp* got = nullptr;
    EXPECT_EQ(Table().get_Picture(&got), S_OK);
    EXPECT_EQ(got, picture);
    got->Release();
    // The caller's reference and the control's.
    EXPECT_EQ(picture->AddRef(), 3u);
    picture->Release();
    // Setting null makes the control give up its reference, so the test's Release is the last one
    // and returns 0.
    EXPECT_EQ(Table().putref_Picture(nullptr), S_OK);
    EXPECT_EQ(picture->Release(), 0u);
}

TEST_F(TableTest, GetHandNumCountsTheLocalHand)
{
    SetUpLikeHost();
    int16_t num = -1;
    // No cards with a null pointer is a valid call, and the hand stays empty. Starting from -1
    // shows that the 0 was really written.
    Table().AddCardsToMyHandWithSort(0, nullptr);
    EXPECT_EQ(Table().GetHandNum(&num), S_OK);
    EXPECT_EQ(num, 0);
    Table().AddCardsToMyHandWithSort(static_cast<int16_t>(kDealt.size()), kDealt.data());
    EXPECT_EQ(Table().GetHandNum(&num), S_OK);
    EXPECT_EQ(num, 5);
}

} // namespace
