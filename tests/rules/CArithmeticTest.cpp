/*
 * Drives the rules engine through COM, the way a host application does. The fixture registers the
 * library in a temporary registry, checks the type library version, creates the engine by class id
 * and advises a recording sink. The tests then make calls through the interface and compare return
 * codes, out parameters and the events the sink has written down as text. Registration must come
 * first, since both the version check and the creation look the library up in the registry.
 */
#include "common/IArithmetic.h"
#include "common/ZARNELLib.h"
#include "common/_IArithmeticEvents.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/CoTaskMem.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/sys/Diagnostics.h"
#include "tests/platform/com/CRecordingSink.h"
#include "tests/platform/com/TempRegistry.h"
#include "tests/rules/CardText.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Events = std::vector<std::string>;

// The string registered in SetUp is also the one expected back under InprocServer32 and, with ",
// 101" added, under ToolboxBitmap32.
std::string ZarnelLibrary() { return ZARNEL_LIBRARY; }

const std::string kClassKey = "CLSID\\" + FormatGuid(CLSID_Arithmetic);

// A host as the play table is one: the engine created by class id after the version check,
// a sink advised on its events.
class ArithmeticHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion here ends SetUp and skips the test body, so no test runs with a null
        // engine or sink.
        ASSERT_EQ(RegisterServerLibrary(ZarnelLibrary()), S_OK);
        std::string path;
        ASSERT_EQ(QueryPathOfRegTypeLib(LIBID_ZARNELLib, 1, 2, 0, &path), S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_Arithmetic, CLSCTX_INPROC_SERVER, m_arith), S_OK);
        CComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(m_arith.QueryInterface(container), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(_IArithmeticEvents::iid, &m_point), S_OK);
        // The local reference to the sink is released when SetUp returns. From then on the
        // reference taken by the connection point keeps it alive, so m_sink may be used until
        // Unadvise.
        CComPtr<IDispatch> sink = MakeSink(_IArithmeticEvents::iid, &m_sink);
        ASSERT_EQ(m_point->Advise(sink, &m_cookie), S_OK);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when the connection point may not have been
        // found.
        if (m_point)
            m_point->Unadvise(m_cookie);
    }
    // Empties the record as it reads it, so an expectation covers just the events since the
    // previous call.
    Events TakeEvents() { return std::exchange(m_sink->events, {}); }
    // The number dealt is set apart from the hand: a test may hold 10 cards while the engine
    // counts down from 16.
    void Deal(const char* hand, int16_t dealNum = 16)
    {
        auto cards = Cards(hand);
        m_arith->AddCardsToMyHand(static_cast<int16_t>(cards.size()), cards.data());
        m_arith->SetDealNum(-1, dealNum);
    }
    // Reports a play by seat loc and names the seat that follows. An empty text sends a count of
    // 0, which is how a seat passes.
    void Play(int16_t loc, int16_t nextloc, const char* text)
    {
        auto cards = Cards(text);
        m_arith->SetRecvCards(loc, -1, nextloc, static_cast<int16_t>(cards.size()), cards.data());
    }

    // Declared first and so destroyed last, after the engine and the connection point have been
    // released.
    TempRegistry m_registry;
    CComPtr<IArithmetic> m_arith;
    CComPtr<IConnectionPoint> m_point;
    // Not owned; the connection point's reference keeps the sink alive.
    CRecordingSink* m_sink = nullptr;
    DWORD m_cookie = 0;
};

TEST_F(ArithmeticHost, RegistersTheClassItsProgIdsAndTheTypeLibraryAtOneTwo)
{
    struct Case {
        std::string key;
        const char* name;
        std::string value;
    };
    const std::string lib = "TypeLib\\" + FormatGuid(LIBID_ZARNELLib) + "\\1.2";
    for (const Case& c : {Case{kClassKey, "", "Arithmetic Class"},
                          Case{kClassKey + "\\ProgID", "", "Zarnel.Arithmetic.1"},
                          Case{kClassKey + "\\VersionIndependentProgID", "", "Zarnel.Arithmetic"},
                          Case{kClassKey + "\\InprocServer32", "", ZarnelLibrary()},
                          Case{kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
                          Case{kClassKey + "\\TypeLib", "", FormatGuid(LIBID_ZARNELLib)},
                          Case{kClassKey + "\\ToolboxBitmap32", "", ZarnelLibrary() + ", 101"},
                          Case{kClassKey + "\\MiscStatus", "", "0"},
                          Case{kClassKey + "\\MiscStatus\\1", "", "131473"},
                          Case{kClassKey + "\\Version", "", "1.0"},
                          Case{"Zarnel.Arithmetic.1", "", "Arithmetic Class"},
                          Case{"Zarnel.Arithmetic", "", "Arithmetic Class"},
                          Case{"Zarnel.Arithmetic\\CurVer", "", "Zarnel.Arithmetic.1"},
                          Case{lib, "", "Zarnel 1.2 Type Library"}})
        EXPECT_EQ(ClassesValue(c.key, c.name).value_or("<none>"), c.value) << c.key << " " << c.name;
    for (const char* sub : {"\\Programmable", "\\Control", "\\Insertable"})
        EXPECT_TRUE(ClassesKeyExists(kClassKey + sub)) << sub;
    for (const char* progId : {"Zarnel.Arithmetic", "Zarnel.Arithmetic.1"}) {
        // Zeroed for each ProgID, so a failed lookup cannot pass on the class id left by the one
        // before.
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        EXPECT_EQ(clsid, CLSID_Arithmetic) << progId;
    }
    std::string path;
    // The lookup for 1.1 must fail although 1.2 is registered; this is what makes the host's
    // version check mean something.
    EXPECT_EQ(QueryPathOfRegTypeLib(LIBID_ZARNELLib, 1, 1, 0, &path), TYPE_E_LIBNOTREGISTERED);
    EXPECT_FALSE(ClassesKeyExists("CLSID\\" + FormatGuid(CLSID_CommArithmetic)));
}

TEST_F(ArithmeticHost, UnregisteringRemovesTheClassAndTheTypeLibrary)
{
    ASSERT_EQ(UnregisterServerLibrary(ZarnelLibrary()), S_OK);
    EXPECT_FALSE(ClassesKeyExists(kClassKey));
    EXPECT_FALSE(ClassesKeyExists("Zarnel.Arithmetic"));
    EXPECT_FALSE(ClassesKeyExists("Zarnel.Arithmetic.1"));
    std::string path;
    EXPECT_EQ(QueryPathOfRegTypeLib(LIBID_ZARNELLib, 1, 2, 0, &path), TYPE_E_LIBNOTREGISTERED);
    // SetUp's engine is still held at this point, yet a new one cannot be created because the
    // class is looked up in the registry.
    CComPtr<IArithmetic> other;
    EXPECT_EQ(CoCreateInstance(CLSID_Arithmetic, CLSCTX_INPROC_SERVER, other), REGDB_E_CLASSNOTREG);
}

TEST_F(ArithmeticHost, AnswersBothDualInterfacesAndTheEventContainer)
{
    CComPtr<ICommArithmetic> common;
    CComPtr<IDispatch> dispatch;
    EXPECT_EQ(m_arith.QueryInterface(common), S_OK);
    EXPECT_EQ(m_arith.QueryInterface(dispatch), S_OK);
    // The events interface is outgoing: the sink implements it and the engine calls it. A host
    // reaches it through the connection point container, and asking the engine itself for it must
    // fail.
    CComPtr<_IArithmeticEvents> events;
    EXPECT_EQ(m_arith.QueryInterface(events), E_NOINTERFACE);
}

TEST_F(ArithmeticHost, RaisesTheEventsOfAHandInsideTheCallsThatCauseThem)
{
    // The host answers the start of a hand by starting its first trick, as the play table does.
    m_sink->onEvent = [&] {
        // Runs inside StartOneHand, once the sink has recorded the event. The nested StartOneTrick
        // raises events that come back here too, but none of them is "1 s2", so the nesting stops
        // there.
        if (m_sink->events.back() == "1 s2")
            m_arith->StartOneTrick(2);
    };
    ASSERT_EQ(m_arith->StartOneHand(-1, 2), S_OK);
    // The last three events come from the nested StartOneTrick, which shows that events are raised
    // during the call and not queued until it returns.
    EXPECT_EQ(TakeEvents(), (Events{"1 s2", "10 s0", "11 s0", "3 s2"}));
    m_sink->onEvent = nullptr;

    Deal("3 4 5 6 7 9 9 9 9 K");
    Play(2, 3, "5 5");
    EXPECT_EQ(TakeEvents(), (Events{"10 s0", "11 s0", "8 s2 s3"}));
    // Seat 0, whose hand this is, comes next, and events 10 and 11 now carry 1 instead of 0.
    Play(3, 0, "8 8");
    EXPECT_EQ(TakeEvents(), (Events{"10 s1", "11 s1", "8 s3 s0"}));
    Play(0, 1, "9 9 9 9");
    EXPECT_EQ(TakeEvents(), (Events{"14", "10 s0", "11 s0", "8 s0 s1"}));
    Play(1, 2, "");
    Play(2, 3, "");
    TakeEvents();
    // The third pass in a row ends the trick that seat 0 won with its four nines; the events of
    // the first two passes are dropped just above.
    Play(3, 0, "");
    EXPECT_EQ(TakeEvents(), (Events{"4 s0 l0 s0 vt26 s0", "8 s0 s0"}));
    ASSERT_EQ(m_arith->ExitOneTrick(), S_OK);
    EXPECT_EQ(TakeEvents(), (Events{"4 s1 l0 s0 vt26 s-1"}));

    int16_t handNum = 0, leftNum = 0, lastLoc = 0;
    m_arith->GetHandNum(&handNum);
    m_arith->GetLeftNum(0, &leftNum);
    m_arith->GetLastLocInOneTrick(&lastLoc);
    // Seat 0's own play leaves the hand as well: 10 cards less 4 is 6, while the count of cards
    // left goes from 16 to 12.
    EXPECT_EQ(handNum, 6);
    EXPECT_EQ(leftNum, 12);
    EXPECT_EQ(lastLoc, 0);
}

TEST_F(ArithmeticHost, JudgesAProposedPlayAgainstTheTrick)
{
    Deal("9 A 2 5 5");
    m_arith->StartOneTrick(1);
    Play(1, 0, "K");
    struct Case {
        const char* play;
        int16_t legal;
        int16_t isShuaiPai;
    };
    // Against the king, the ace and the 2 are legal, the 9 is too low and the pair has the wrong
    // size. The 2 alone is marked, being the highest value held. Judging takes nothing from the
    // hand, so one deal serves all four rows.
    for (const Case& c : {Case{"A", 1, 0}, Case{"2", 1, 1}, Case{"9", 0, 0}, Case{"5 5", 0, 0}}) {
        auto cards = Cards(c.play);
        int16_t yes = -1, shuai = -1;
        ASSERT_EQ(m_arith->IsChuPai(static_cast<int16_t>(cards.size()), cards.data(), &yes, &shuai), S_OK);
        EXPECT_EQ(yes, c.legal) << c.play;
        EXPECT_EQ(shuai, c.isShuaiPai) << c.play;
    }
    int16_t hasBigger = -1;
    m_arith->IsHasBigger(&hasBigger);
    EXPECT_EQ(hasBigger, 1);
}

TEST_F(ArithmeticHost, AutoSendCardsHandsOutATaskAllocatorArrayOrPasses)
{
    Deal("K 8 3 5");
    m_arith->StartOneTrick(0);
    TakeEvents();
    int16_t count = -1;
    card* cards = nullptr;
    ASSERT_EQ(m_arith->AutoSendCards(&count, &cards), S_OK);
    ASSERT_EQ(count, 1);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards[0], (card{0, 3}));
    // The array belongs to the caller, who must free it with the task allocator.
    CoTaskMemFree(cards);
    EXPECT_TRUE(TakeEvents().empty());

    Play(0, 1, "3");
    Play(1, 2, "9");
    TakeEvents();
    // On a pass the count becomes 0 and the array pointer keeps its old value, so a caller must
    // look at the count before reading or freeing.
    card untouched{};
    card* unchanged = &untouched;
    count = -1;
    ASSERT_EQ(m_arith->AutoSendCards(&count, &unchanged), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(unchanged, &untouched);
    EXPECT_EQ(TakeEvents(), (Events{"13"}));
}

TEST_F(ArithmeticHost, IgnoresMissingArraysAndOutsideSeatsAndAlwaysAnswersSOk)
{
    Deal("3 4 5");
    m_arith->StartOneTrick(1);
    TakeEvents();
    // Cleared so that the message found below can come from this IsChuPai call alone.
    ClearDiagnostics();
    int16_t yes = -1, shuai = -1;
    EXPECT_EQ(m_arith->IsChuPai(2, nullptr, &yes, &shuai), S_OK);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(shuai, 0);
    EXPECT_TRUE(DiagnosticsContain("IsChuPai: no cards for count 2"));
    EXPECT_EQ(m_arith->IsChuPai(1, Cards("3").data(), nullptr, nullptr), S_OK);
    EXPECT_EQ(m_arith->AddCardsToMyHand(4, nullptr), S_OK);
    EXPECT_EQ(m_arith->AddCardsToMyHandWithoutShow(4, nullptr), S_OK);
    EXPECT_EQ(m_arith->DeleteCardsFromMyHand(4, nullptr), S_OK);
    EXPECT_EQ(m_arith->SetRecvCards(1, -1, 0, 4, nullptr), S_OK);
    EXPECT_EQ(m_arith->SetLeftCards(1, 0, nullptr), S_OK);
    auto nine = Cards("9");
    EXPECT_EQ(m_arith->SetRecvCards(4, -1, 0, 1, nine.data()), S_OK);
    EXPECT_EQ(m_arith->SetRecvCards(-1, -1, 0, 0, nullptr), S_OK);
    EXPECT_EQ(m_arith->SetRecvCardsInRecover_AboutMe(9, -1, 0, 1, nine.data()), S_OK);
    EXPECT_EQ(m_arith->AutoSendCards(nullptr, nullptr), S_OK);
    EXPECT_TRUE(TakeEvents().empty());

    int16_t handNum = 0, leftNum = -1, lastLoc = 0;
    int32_t score = -1;
    m_arith->GetHandNum(&handNum);
    m_arith->GetLeftNum(4, &leftNum);
    m_arith->GetLastLocInOneTrick(&lastLoc);
    m_arith->GetScore(-1, &score);
    // The bad calls above changed nothing: the hand still has 3 cards and no seat has played.
    // Seats run from 0 to 3, and asking about 4 or -1 writes 0 over the preset -1.
    EXPECT_EQ(handNum, 3);
    EXPECT_EQ(leftNum, 0);
    EXPECT_EQ(lastLoc, -1);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(m_arith->GetHandNum(nullptr), S_OK);
    EXPECT_EQ(m_arith->GetPlayerScores(nullptr, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(ArithmeticHost, KeepsScoresNumbersAndStatusForTheHost)
{
    m_arith->SetPlayerScores(70000, 1, 2, 3);
    int32_t score = 0, wins = 0, losts = 0, equals = 0;
    m_arith->GetPlayerScores(&score, &wins, &losts, &equals);
    // The score is kept in 16 bits, so 70000 comes back as 70000 - 65536 = 4464.
    EXPECT_EQ((std::array{score, wins, losts, equals}), (std::array<int32_t, 4>{4464, 1, 2, 3}));

    m_arith->SetHandNo(3);
    m_arith->SetTrickNo(5, 2);
    Deal("3 4");
    int16_t handNo = 0, trickNo = 0, status = 0, showChoice = 0, whoBigger = 77;
    m_arith->GetHandNo(&handNo);
    m_arith->GetTrickNo(&trickNo);
    m_arith->GetDealStatus(&status);
    m_arith->IsShowChoice(2, &showChoice);
    // Compare answers without writing its result, so the preset 77 must survive.
    m_arith->Compare(0, &whoBigger);
    EXPECT_EQ(handNo, 3);
    EXPECT_EQ(trickNo, 5);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(showChoice, 1);
    EXPECT_EQ(whoBigger, 77);
    m_arith->ExitOneHand(0, 0, 0);
    m_arith->GetDealStatus(&status);
    EXPECT_EQ(status, 0);

    auto left = Cards("3 4 5 6 BJ");
    m_arith->SetLeftCards(3, static_cast<int16_t>(left.size()), left.data());
    auto five = Cards("5 6 7 8 9");
    m_arith->SetLeftCards(1, static_cast<int16_t>(five.size()), five.data());
    m_arith->Calculate(1);
    int32_t scores[4] = {};
    for (int16_t loc = 0; loc < 4; ++loc)
        m_arith->GetScore(loc, &scores[loc]);
    // The scores add up to zero: seat 0 gains the 5 and 19 lost by seats 1 and 3. Both losers hold
    // five cards, but the hand with BJ costs 14 more.
    EXPECT_EQ((std::array{scores[0], scores[1], scores[2], scores[3]}), (std::array<int32_t, 4>{24, -5, 0, -19}));
}

} // namespace
