// The client's main job on this machine, headless: the scripted game server on loopback and
// the client, set up through StartGame as the lobby sets it up and created as the table
// window creates the game manager's components, play a whole game. The user's part (start,
// plays, a time-out) is played by this program; everything that happens at the table is
// printed as it happens.

#include "core/CQorbCommGameManager.h"
#include "core/CStartGame.h"
#include "core/CTaveloApp.h"
#include "core/CZarnelPlayTableImp.h"
#include "core/CZarnelShowBoardImp.h"
#include "shell/components/CGameChatImp.h"
#include "shell/components/CTablePersonListImp.h"
#include "platform/com/ComActivation.h"
#include "platform/sys/Text.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "protocol/CHandScoreMessage_FromServer.h"
#include "protocol/CLeftCardsMessage_FromServer.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WholeGameScript.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace game::whole;

// Colour and value become text by table lookup, except for the two jokers, which have values of
// their own and are answered before the table is reached.
std::string CardName(const card& c)
{
    if (c.m_nValue == 17)
        return "small joker";
    if (c.m_nValue == 18)
        return "big joker";
    // The value is the index itself, so the first two entries only fill the places below 2: value
    // 10 gives "10", 11 gives "J" and 14 gives "A".
    static const char* const kValues[] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char* const kColours[] = {"♠", "♥", "♦", "♣"};
    // This check must stay ahead of the lookup: it keeps both indexes inside their arrays, and a
    // card outside the ranges is told as "?".
    if (c.m_nValue < 2 || c.m_nValue > 14 || c.m_nColor < 0 || c.m_nColor > 3)
        return "?";
    return std::string(kValues[c.m_nValue]) + kColours[c.m_nColor];
}

// The caller gives the number of cards, since the buffer has a fixed size and may be only partly
// filled. A count of zero gives an empty text, which ShowAllLeftCards turns into "(none)".
std::string CardsText(const CardString& chars, int16_t nCount)
{
    std::vector<card> cards;
    FromCharsToCards(nCount, chars, cards);
    std::string text;
    for (const card& c : cards) text += (text.empty() ? "" : " ") + CardName(c);
    return text;
}

// For messages that carry no count beside the cards: a zero ends the list, so 5, 9, 0, 7 counts as
// 2. A buffer without any zero counts in full, because the size is tested before the element is
// read.
int16_t CountOf(const CardString& chars)
{
    int16_t n = 0;
    while (n < int16_t(chars.size()) && chars[size_t(n)] != 0) ++n;
    return n;
}

std::string NameOfSeat(int16_t nSeat)
{
    // Only a person with status 4 at that seat counts as its player. The nickname is held as GBK
    // and converted for the UTF-8 output; with no such person the number stands in, as in "seat
    // 2".
    for (const auto& p : theApp.m_persons)
        if (p->status == 4 && p->seatno == nSeat)
            return platform::Utf8FromGbk(platform::ReadTextField(p->nickname));
    return "seat " + std::to_string(nSeat);
}

// The play table with a voice: every operation of the game's messages is told, then done.
class CNarratedPlayTable : public CZarnelPlayTableImp {
public:
    void OnGameStart(int16_t nHand, int16_t nOk) override
    {
        std::printf("\n== hand %d ==\n", nHand);
        // As in the other overrides, the line is printed before the base class acts, so whatever
        // the base call prints in its turn follows it. Without the base call the client would not
        // take the message in.
        CZarnelPlayTableImp::OnGameStart(nHand, nOk);
    }
    void StartGameAtSeat(int16_t nSeat) override
    {
        std::printf("%s is ready\n", NameOfSeat(nSeat).c_str());
        CZarnelPlayTableImp::StartGameAtSeat(nSeat);
    }
    void DealCards(int16_t nCount, const CardString& cards) override
    {
        std::printf("dealt to me: %s\n", CardsText(cards, nCount).c_str());
        CZarnelPlayTableImp::DealCards(nCount, cards);
    }
    void StartHand(int16_t nFirstSeat) override
    {
        std::printf("%s leads\n", NameOfSeat(nFirstSeat).c_str());
        CZarnelPlayTableImp::StartHand(nFirstSeat);
    }
    void OnCardsPlayed(int16_t nSeat, int16_t nValue, int16_t nNextSeat, int16_t nCount,
                       const CardString& cards) override
    {
        // A play of no cards is a pass.
        if (nCount > 0)
            std::printf("  %-6s plays  %s\n", NameOfSeat(nSeat).c_str(), CardsText(cards, nCount).c_str());
        else
            std::printf("  %-6s passes\n", NameOfSeat(nSeat).c_str());
        CZarnelPlayTableImp::OnCardsPlayed(nSeat, nValue, nNextSeat, nCount, cards);
    }
    void StartPendingTrick(int16_t nSeat) override
    {
        // A negative seat names no leader, so nothing is told, but the call is still passed on.
        if (nSeat >= 0)
            std::printf("-- trick won; %s leads the next\n", NameOfSeat(nSeat).c_str());
        CZarnelPlayTableImp::StartPendingTrick(nSeat);
    }
    void ShowAllLeftCards(const CLeftCardsMessage_FromServer& message) override
    {
        std::printf("-- hand over; cards left:\n");
        for (const auto& entry : message.m_entries) {
            // The entry's cards come without a number here, so CountOf finds it from the closing
            // zero.
            const std::string cards = CardsText(entry.m_cards, CountOf(entry.m_cards));
            std::printf("  %-6s %s\n", NameOfSeat(entry.m_nSeat).c_str(), cards.empty() ? "(none)" : cards.c_str());
        }
        CZarnelPlayTableImp::ShowAllLeftCards(message);
    }
    void ShowScores(const CHandScoreMessage_FromServer& message) override
    {
        // The first index of m_nScores is the kind of figure and the second is the seat: row 0 is
        // this hand, row 1 the total, and rows 2 to 4 the hands won, lost and drawn.
        std::printf("-- scores (this hand, total, won/lost/drawn):\n");
        for (int16_t nSeat = 0; nSeat < 4; ++nSeat)
            std::printf("  %-6s %+4d %5d   %d/%d/%d\n", NameOfSeat(nSeat).c_str(), message.m_nScores[0][nSeat],
                        message.m_nScores[1][nSeat], message.m_nScores[2][nSeat], message.m_nScores[3][nSeat],
                        message.m_nScores[4][nSeat]);
        CZarnelPlayTableImp::ShowScores(message);
    }
};

// The notices as lines of their own.
class CPrintedDialogs final : public IPlayTableDialogs {
public:
    void SetColours(const DialogColours&) override {}
    void ShowWaitNotice(std::string_view text, uint32_t) override
    {
        std::printf("(%s)\n", platform::Utf8FromGbk(text).c_str());
    }
    void CloseWaitNotice() override {}
    // Wait notices are printed and gone, so none is ever up and closing one has nothing to do.
    bool IsWaitNoticeShown() const override { return false; }
    void ShowTimedNotice(std::string_view text, uint32_t nMs) override
    {
        std::printf("  notice for %u ms: %s\n", nMs, platform::Utf8FromGbk(text).c_str());
    }
    void ShowMessage(CWnd*, std::string_view text, bool) override
    {
        std::printf("\n== game over: %s ==\n", platform::Utf8FromGbk(text).c_str());
        // This flag is what CDemo::Run waits for after the second hand; without it the run would
        // end at the time limit as a failure.
        m_bOver = true;
    }
    void ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain) override
    {
        // Goes through ShowMessage so that this form of the message ends the game too.
        ShowMessage(pOwner, text, bCloseMain);
    }
    void AskLeaveConsent(IQorbPokePlayTable&, uint32_t, std::string_view text) override
    {
        // The question is only printed: no answer is given to the table.
        std::printf("  question: %s\n", platform::Utf8FromGbk(text).c_str());
    }
    void ShowCloseDialog(CWnd*, std::string_view) override { std::printf("  exit dialog\n"); }
    void ShowMessageBox(std::string_view text) override
    {
        std::printf("message: %s\n", platform::Utf8FromGbk(text).c_str());
    }
    bool IsOver() const { return m_bOver; }

private:
    bool m_bOver = false;
};

using CDemoManager =
    CQorbCommGameManager<CNarratedPlayTable, CZarnelShowBoardImp, CGameChatImp, CTablePersonListImp>;

class CDemoManagerImp : public CDemoManager {
public:
    void LoadBitmaps() override {}
};

// The table window's part: its timers reach the play table.
class CTimerOwner : public CWnd {
public:
    // Not owned, and null until Run sets it; a timer that fires before then is dropped.
    CQorbPokePlayTableImp* m_pTable = nullptr;

protected:
    void OnTimer(UINT_PTR nId) override
    {
        if (m_pTable)
            m_pTable->OnTimer(this, nId);
    }
};

// Holds both ends of the game in one process and one message loop. Run sets up the server and the
// client, then the two hand scripts alternate between waiting for a state of the table and making
// the user's next move.
class CDemo {
public:
    CDemo()
    {
        // The play table takes ownership of the dialogs; the plain pointer is kept beside it only
        // to ask IsOver, and is valid as long as the table keeps them.
        m_manager.GetPlayTable().SetDialogs(std::unique_ptr<IPlayTableDialogs>(m_pDialogs = new CPrintedDialogs));
    }

    int Run()
    {
        // The server comes first because the lobby setup needs its port. The setup in turn must
        // precede the manager's calls below, which read their settings from theApp.
        ScriptGame(m_server, true);
        CComPtr<IStartGame> startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, theApp);
        PushLobbySetup(*startGame, m_server.Port(), false);
        std::printf("game server on 127.0.0.1:%u; I am \"me\" at seat 0\n", unsigned(m_server.Port()));

        m_owner.Create("table", WS_POPUP, RECT{0, 0, 1024, 768}, nullptr);
        m_owner.m_pTable = &Table();
        m_manager.SetGameTypes(theApp.m_nServiceType, theApp.m_nGameType, theApp.m_nSubType);
        m_manager.SetPlayerFlag(theApp.m_bIsPlayer);
        m_manager.SetReviewFlag(theApp.m_bReview);
        m_manager.SetDoubleStyle(theApp.m_bDoubleStyle);
        // The parts are created in this order, and the first that fails stops the rest.
        if (!m_manager.CreateSocket(&m_owner, theApp.m_nSeatNum) || !m_manager.CreateShowBoard(&m_owner, &m_owner) ||
            !m_manager.CreatePersonList(&m_owner, &m_owner) || !m_manager.CreateChat(&m_owner, &m_owner) ||
            !m_manager.CreatePlayTable(&m_owner, &m_owner))
            return Fail("the table could not be created");

        // Each stage runs only if the one before it succeeded. The result is kept rather than
        // returned at once, so that the window is destroyed either way.
        const bool bPlayed = PlayHand1() && PlayHand2() && RunUntil([&] { return m_pDialogs->IsOver(); });
        m_owner.DestroyWindow();
        // A complaint of the server fails the run even when both hands were played, and its first
        // one is the reason given.
        if (!bPlayed || !m_server.Failures().empty())
            return Fail(m_server.Failures().empty() ? "the game stopped" : m_server.Failures().front().c_str());
        TellSent();
        std::printf("the server received %zu packets from me\n", m_server.Received().size());
        return 0;
    }

private:
    // Runs the loop until the condition holds, at most ten minutes on its clock, telling
    // what the server receives from me as it arrives.
    bool RunUntil(const std::function<bool()>& done)
    {
        // The limit is in milliseconds of the virtual clock, not of real time.
        const int64_t end = platform::headless::Clock().Now() + 600000;
        platform::MessageLoop::Main().RunUntil([&] {
            TellSent();
            return done() || platform::headless::Clock().Now() > end;
        });
        // The loop also stops at the time limit, so the condition is asked once more to tell the
        // two apart. Conditions must therefore bear being evaluated repeatedly.
        return done();
    }
    void Advance(int64_t ms)
    {
        platform::headless::Clock().advance(ms);
        TellSent();
    }
    // m_nTold is the index of the first packet not yet told, so frequent calls print each packet
    // once. Packets of other types are passed over silently but still counted as told.
    void TellSent()
    {
        const auto& received = m_server.Received();
        for (; m_nTold < received.size(); ++m_nTold) {
            const auto& packet = received[m_nTold];
            // The card bytes are 4 to 19 and the count is byte 3, so a shorter body must not be
            // read. With a count of 2 the first two of the 16 copied bytes are named; with 0 it is
            // a pass.
            if (packet.type == 611 && packet.body.size() >= 20) {
                CardString cards{};
                std::copy(packet.body.begin() + 4, packet.body.begin() + 20, cards.begin());
                const int16_t n = int16_t(packet.body[3]);
                std::printf("  -> server: %s\n", n ? ("play " + CardsText(cards, n)).c_str() : "pass");
            } else if (packet.type == 602) {
                std::printf("  -> server: ready\n");
            } else if (packet.type == 3001) {
                std::printf("  -> server: enter desk 3, seat 0\n");
            }
        }
    }
    CZarnelPlayTableImp& Table() { return m_manager.GetPlayTable(); }
    size_t Tricks() { return Table().GetTrickHistory().size(); }
    size_t Steps() { return Table().GetPlaySteps().size(); }
    // Nothing is returned: a choice that the table does not send shows only when the wait after it
    // runs out.
    void Play(std::initializer_list<card> cards)
    {
        std::string text;
        for (const card& c : cards) text += (text.empty() ? "" : " ") + CardName(c);
        std::printf("  I choose %s and press send\n", text.c_str());
        const std::vector<card> chosen(cards);
        Table().CheckAndSendCards(int16_t(chosen.size()), chosen.data());
    }
    // The count must be met exactly, so the numbers in the hand scripts belong to the plays set up
    // by ScriptGame and change together with them. Steps start again with each hand: the first
    // waits for up to 12, the second begins by waiting for 2.
    bool WaitSteps(size_t n) { return RunUntil([&] { return Steps() == n; }); }
    bool WaitTricks(size_t n) { return RunUntil([&] { return Tricks() == n; }); }
    // Each hand: the plays of the others come in until it is my turn (the steps of the hand
    // or a new trick of mine), and I answer.
    bool PlayHand1()
    {
        // GetTable is asked first, so StartButtonTime is not evaluated until there is a table.
        if (!RunUntil([&] { return Table().GetTable() && StartButtonTime(1); }))
            return false;
        std::printf("I press start\n");
        Table().RequestDeal();
        if (!RunUntil([&] { return Table().IsInPlay(); }))
            return false;
        // The loop does not run between these two choices, so the second is made before any answer
        // to the first can be handled.
        Play({S3, S4});
        Play({S3});
        if (!WaitSteps(4))
            return false;
        Play({H9});
        if (!WaitTricks(3))
            return false;
        std::printf("  my clock runs out: the automatic play\n");
        Table().OnTimeOut(0);
        if (!WaitSteps(12))
            return false;
        Advance(1500);
        return true;
    }
    bool PlayHand2()
    {
        if (!RunUntil([&] { return StartButtonTime(2); }))
            return false;
        std::printf("I press start\n");
        Table().RequestDeal();
        // Two plays of others come before my first turn in this hand, so being in play is not
        // enough to go on.
        if (!RunUntil([&] { return Table().IsInPlay() && Steps() == 2; }))
            return false;
        Play({SA});
        if (!WaitTricks(3))
            return false;
        Play({D5});
        if (!WaitSteps(6))
            return false;
        Advance(1500);
        return true;
    }
    // The start button of the hand is up: the game start of that hand has arrived.
    bool StartButtonTime(int16_t nHand)
    {
        // Zero matches neither hand. After hand 1 the number stays 1 until the next game start
        // arrives, so asking for hand 2 stays false in between; during a hand IsInPlay makes it
        // false.
        int16_t nNow = 0;
        Table().GetArithmetic()->GetHandNo(&nNow);
        return nNow == nHand && !Table().IsInPlay();
    }
    int Fail(const char* why)
    {
        std::fprintf(stderr, "demo: %s\n", why);
        return 1;
    }

    // Members are destroyed in reverse order: the manager with its play table goes first, then the
    // window that owns its timers, and the server last.
    fixtures::ScriptedGameServer m_server;
    CTimerOwner m_owner;
    CDemoManagerImp m_manager;
    CPrintedDialogs* m_pDialogs = nullptr;
    size_t m_nTold = 0;
};

} // namespace

// The exit status is 0 only when the whole game was played without a complaint from the server;
// every other way out gives 1.
int main()
{
    // Headless, and a registry of its own for the two components and the platform's controls,
    // so the user's is left alone.
    setenv("QORB_UI", "headless", 1);
    const TempFolder registry("demo");
    if (registry.Path().empty()) {
        std::fprintf(stderr, "demo: no folder for the registry\n");
        return 1;
    }
    // Must be set before the libraries below are registered, or their entries would go to the
    // user's registry.
    setenv("QORB_REGISTRY_DIR", registry.Path().c_str(), 1);
    int nResult = 1;
    if (SUCCEEDED(RegisterServerLibrary(VESKTABLE_LIBRARY)) && SUCCEEDED(RegisterServerLibrary(ZARNEL_LIBRARY)) &&
        SUCCEEDED(RegisterServerLibrary(PLATFORM_LIBRARY))) {
        // The block ends the demo's life before DeletePersons below, so the client is gone when
        // the persons it looks up in theApp are deleted.
        CDemo demo;
        nResult = demo.Run();
    } else {
        std::fprintf(stderr, "demo: the components cannot be registered\n");
    }
    theApp.DeletePersons();
    return nResult;
}
