/*
 * Runs a robot table for clients that connect over loopback streams. Incoming bytes go from OnData
 * through the connection's framing to Handle, which lets nothing but the desk entry through until
 * the connection has a person. The game itself moves in timed steps: AnnounceHand, the seats
 * getting ready, Deal, then NextTurn and Submit in turn until EndHand, which announces again or
 * ends the game. After keeps a single pending step, so the steps form one chain. CRobotTable
 * judges the plays, and this code turns the outcome into packets.
 */
#include "tools/robotserver/CRobotTableServer.h"

#include "core/CHandStorage.h"
#include "protocol/TablePerson.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/MessageLoop.h"
#include "protocol/CBodyReader.h"
#include "protocol/CardString.h"
#include "protocol/MessageTypes.h"
#include "tests/fixtures/WholeGameScript.h"

#include <algorithm>

namespace {

using Trailer = fixtures::ServerPacketFraming::Trailer;

constexpr UINT_PTR kStepTimer = 1;
// The client's first send sequence and the server's, as the session start gives them.
constexpr uint32_t kClientSequence = 100;
// Sent in the session start and also given to the connection's framing; the two must agree for the
// client to accept what follows.
constexpr uint32_t kServerSequence = 50;

// The cards of a 611 from a client: bytes of real cards only, or nothing.
std::optional<std::vector<card>> ClientCards(int16_t nCount, const CardString& chars)
{
    // The count comes from the client and is checked before it is used as an index. A count of 0
    // is valid and gives an empty list, a pass, which is different from nothing.
    if (nCount < 0 || nCount > int16_t(chars.size()))
        return std::nullopt;
    for (int16_t i = 0; i < nCount; ++i)
        if (chars[size_t(i)] < 4 || chars[size_t(i)] > CARD_BIG_JOKER)
            return std::nullopt;
    std::vector<card> cards;
    FromCharsToCards(nCount, chars, cards);
    return cards;
}

// Cards as the table's log lines show them: colour/value, in the order given; a pass is "pass".
std::string CardsText(const std::vector<card>& cards)
{
    if (cards.empty())
        return "pass";
    std::string text;
    for (const card& c : cards) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(c.m_nColor) + '/' + std::to_string(c.m_nValue);
    }
    return text;
}

} // namespace

// Gives each person one of two statuses, 5 for a watcher and 4 for a player. The entry, the person
// list and the record all test for these values.
std::vector<PERSON> CRobotTableServer::DeskPersons()
{
    std::vector<PERSON> persons = game::whole::LobbyPersons();
    // The server lists them as it seats them: a person who does not watch plays.
    for (PERSON& p : persons)
        if (p.status != 5)
            p.status = 4;
    return persons;
}

// options has been moved from after the first initializer, so the others read m_options, which
// must therefore be declared before them in the class.
CRobotTableServer::CRobotTableServer(RobotTableOptions options)
    : m_options(std::move(options)), m_persons(DeskPersons()), m_random(m_options.nSeed),
      m_listener([this](int fd) { OnAccept(fd); }, m_options.nPort)
{
}

CRobotTableServer::~CRobotTableServer() = default;

bool CRobotTableServer::Create()
{
    return m_table.Create();
}

LRESULT CRobotTableServer::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_TIMER || wParam != kStepTimer)
        return 0;
    // The timer would fire again by itself, so it is stopped before the step runs; stopping it
    // afterwards would also stop a timer the step has just set.
    platform::MessageLoop::Main().KillTimer(this, kStepTimer);
    // The step is taken out of m_pending before it runs, because it may call After and store its
    // successor there.
    if (auto step = std::exchange(m_pending, nullptr))
        step();
    return 0;
}

// There is one timer and one slot, so a step scheduled while another is waiting replaces it.
void CRobotTableServer::After(uint32_t ms, std::function<void()> step)
{
    m_pending = std::move(step);
    platform::MessageLoop::Main().SetTimer(this, kStepTimer, ms);
}

void CRobotTableServer::OnAccept(int fd)
{
    // Closed connections are removed here, when the next one arrives, and not at the moment they
    // close: the handlers still use their Connection after closing its stream.
    std::erase_if(m_connections, [](const auto& c) { return !c->stream->IsOpen(); });
    auto connection = std::make_unique<Connection>();
    Connection& c = *connection;
    // The callback keeps a reference to the Connection. It stays valid when m_connections grows,
    // because the vector holds pointers and the object itself does not move.
    c.stream = std::make_unique<fixtures::LoopbackStream>(fd, [this, &c](std::span<const uint8_t> bytes) {
        OnData(c, bytes);
    });
    m_connections.push_back(std::move(connection));
}

// An empty span means the other side has gone. The person is unseated but the game is not ended,
// so a player can come back through EnterDesk.
void CRobotTableServer::OnData(Connection& connection, std::span<const uint8_t> bytes)
{
    if (bytes.empty()) {
        if (connection.pPerson)
            platform::Diag("robot table: %u went away", connection.pPerson->id);
        connection.pPerson = nullptr;
        return;
    }
    std::vector<Packet> packets;
    std::string error;
    if (!connection.framing.Take(bytes, packets, error)) {
        platform::Diag("robot table: %s; the connection is closed", error.c_str());
        connection.stream->Close();
        connection.pPerson = nullptr;
        return;
    }
    // One read can bring several packets, and handling one may close the stream; the rest are then
    // skipped.
    for (const Packet& packet : packets)
        if (connection.stream->IsOpen())
            Handle(connection, packet);
}

// The entry to the desk is handled first since it is what gives the connection its person.
// Anything else needs that person and the trailer that fits its type.
void CRobotTableServer::Handle(Connection& connection, const Packet& packet)
{
    if (packet.type == MSG_ENTER_DESK) {
        EnterDesk(connection, packet);
        return;
    }
    if (!connection.pPerson) {
        platform::Diag("robot table: %u before the desk was entered, dropped", packet.type);
        return;
    }
    // Leaving before the start and the chat at the start carry the pre-session trailer even after
    // a session exists; the other types must carry the session's.
    const bool bPreSession = packet.type == MSG_LEAVE_BEFORE_START || packet.type == MSG_CHAT_ONSTART;
    if (packet.trailer != (bPreSession ? Trailer::PreSession : Trailer::Session)) {
        platform::Diag("robot table: %u with a bad trailer from %u, dropped", packet.type, connection.pPerson->id);
        return;
    }
    const uint32_t nId = connection.pPerson->id;
    switch (packet.type) {
    case MSG_HEARTBEAT:
        Send(connection, MSG_HEARTBEAT, {});
        break;
    case MSG_REQUEST_DEAL:
        // A watcher shares the seat number of a player, so his request must not make the seat
        // ready.
        if (connection.bPlayer)
            SeatReady(connection.nSeat);
        break;
    case MSG_SEND_POKE:
        OnPlay(connection, packet);
        break;
    case MSG_CHAT_INDESK:
    case MSG_CHAT_ONSTART:
    case MSG_MAGIC_ACTION:
        // Passed on unchanged to all seated connections, the sender included.
        Broadcast(packet.type, packet.body);
        break;
    case MSG_LEAVE_REQUEST:
        if (connection.bPlayer)
            OnLeaveRequest(connection);
        break;
    case MSG_PLAYER_LEAVE:
    case MSG_LEAVE_BEFORE_START:
        // Byte 7 of the body, when present and not zero, turns the leave into a forced one, reason
        // 1. A leave before the start gives 0.
        if (connection.bPlayer)
            EndTable(nId, packet.type == MSG_PLAYER_LEAVE && packet.body.size() >= 8 && packet.body[7] ? 1 : 0);
        break;
    // Ends this connection alone; the table plays on.
    case MSG_WATCHER_LEAVE:
        connection.stream->Close();
        connection.pPerson = nullptr;
        break;
    default:
        platform::Diag("robot table: message %u from %u is not served, dropped", packet.type, nId);
        break;
    }
}

void CRobotTableServer::EnterDesk(Connection& connection, const Packet& packet)
{
    CBodyReader reader(packet.body, "robot table: 3001");
    uint32_t nId = 0;
    int16_t nDesk = 0;
    int16_t nSeat = 0;
    // Handle passes the entry on before its own trailer test, so the trailer is checked here.
    if (!reader.Read(nId) || !reader.Read(nDesk) || !reader.Read(nSeat) || packet.trailer != Trailer::PreSession) {
        platform::Diag("robot table: a bad entry to the desk; the connection is closed");
        connection.stream->Close();
        return;
    }
    const auto it = std::find_if(m_persons.begin(), m_persons.end(), [&](const PERSON& p) { return p.id == nId; });
    // Id, desk and seat must all match one listed person. The range test also protects the arrays
    // that are indexed by seat later on.
    if (it == m_persons.end() || nDesk != it->deskno || nSeat < 0 || nSeat >= CRobotTable::kSeats || it->seatno != nSeat) {
        platform::Diag("robot table: %u may not sit at desk %d seat %d; the connection is closed", nId, nDesk, nSeat);
        connection.stream->Close();
        return;
    }
    // A person of status 4 is a player only if no robot has the seat; otherwise the entry is
    // refused just below. A watcher is let in with bPlayer false, whoever plays the seat.
    connection.bPlayer = it->status == 4 && !IsRobot(nSeat);
    if (it->status == 4 && !connection.bPlayer) {
        platform::Diag("robot table: a robot plays seat %d; %u is refused", nSeat, nId);
        connection.stream->Close();
        return;
    }
    // A player who comes back takes the place of his old connection.
    for (auto& other : m_connections)
        if (other.get() != &connection && other->pPerson && other->pPerson->id == nId) {
            other->stream->Close();
            other->pPerson = nullptr;
        }
    // Points into m_persons, so that vector must not be resized while connections exist.
    connection.pPerson = &*it;
    connection.nSeat = nSeat;

    const uint32_t nKey = m_random();
    const uint32_t nZero = 0;
    // The client learns the key from this packet, so it is encoded before StartSession gives the
    // same key to the framing.
    connection.stream->Write(connection.framing.Encode(
        MSG_SESSION_START, game::SessionStart(nKey, kClientSequence, kServerSequence), Trailer::Session, &nZero));
    connection.framing.StartSession(nKey, kServerSequence);

    std::vector<uint8_t> list;
    // Each person is copied, so the current totals go into the packet and m_persons keeps its
    // values.
    for (PERSON p : m_persons) {
        if (p.status == 4) {
            const CRobotTable::Totals& totals = m_table.TotalsOf(p.seatno);
            p.gamescore = totals.nScore;
            p.winnum = totals.nWins;
            p.losenum = totals.nLosses;
            p.equalnum = totals.nDraws;
        }
        const std::vector<uint8_t> entry = game::PersonEntry256(p);
        list.insert(list.end(), entry.begin(), entry.end());
    }
    Send(connection, MSG_PERSON_LIST, list);
    // Whoever enters after the beginning needs the state to catch up. The first player gets none
    // and sees the hand announced instead.
    if (m_bBegun)
        SendState(connection);
    MaybeBegin();
}

// The game under way: its state, and the running hand seen from the connection's seat.
void CRobotTableServer::SendState(Connection& connection)
{
    int states[CRobotTable::kSeats] = {};
    int totals[4][CRobotTable::kSeats] = {};
    for (int16_t nSeat = 0; nSeat < CRobotTable::kSeats; ++nSeat) {
        // Readiness counts only between the announcement and the deal. A ready seat shows 1, the
        // receiving player's own seat -1 while he is not ready, and the rest 0.
        if (!m_table.IsHandRunning() && m_bAnnounced)
            states[nSeat] = m_bReady[size_t(nSeat)] ? 1 : (nSeat == connection.nSeat && connection.bPlayer ? -1 : 0);
        const CRobotTable::Totals& t = m_table.TotalsOf(nSeat);
        totals[0][nSeat] = t.nScore;
        totals[1][nSeat] = t.nWins;
        totals[2][nSeat] = t.nLosses;
        totals[3][nSeat] = t.nDraws;
    }
    // Between hands HandNo still names the finished one, so 1 is added to name the hand to come;
    // before the first deal that is 0 + 1 = 1.
    const int16_t nHand = int16_t(m_table.HandNo() + (m_table.IsHandRunning() ? 0 : 1));
    Send(connection, MSG_GAME_STATE, game::GameState(nHand, states, totals));
    if (!m_table.IsHandRunning())
        return;
    int passed[CRobotTable::kSeats] = {};
    int counts[CRobotTable::kSeats] = {};
    for (int16_t nSeat = 0; nSeat < CRobotTable::kSeats; ++nSeat) {
        passed[nSeat] = m_table.HasPassed(nSeat) ? 1 : 0;
        counts[nSeat] = int(m_table.Hand(nSeat).size());
    }
    std::vector<game::RunningPlay> plays;
    for (const PlayStep& step : m_table.Trick()) plays.push_back({step.m_nSeat, step.m_vecCards});
    // Only the hand of the connection's own seat is sent card by card; the other seats appear as
    // counts.
    Send(connection, MSG_HAND_STATE,
         game::HandState(m_table.HandNo(), m_table.TrickNo(), m_table.SeatToAct(), m_table.IsLeading() ? 1 : 0,
                         m_table.Hand(connection.nSeat), {}, passed, counts, plays));
}

// Starts the game once. Normally a player must be seated; with bRobotsOnly the first accepted
// entry is enough, even a watcher's. m_bBegun is set before the step is scheduled, so another
// entry cannot start it twice.
void CRobotTableServer::MaybeBegin()
{
    if (m_bBegun || (!m_options.bRobotsOnly && !PlayerConnection()))
        return;
    m_bBegun = true;
    After(m_options.nPaceMs, [this] { AnnounceHand(); });
}

// Opens the time for getting ready, which Deal closes again. The hand number is one ahead because
// DealHand raises it only later.
void CRobotTableServer::AnnounceHand()
{
    m_bReady.fill(false);
    m_bAnnounced = true;
    platform::Diag("robot table: 601 hand %d starts", m_table.HandNo() + 1);
    Broadcast(MSG_GAME_START, game::GameStart(m_table.HandNo() + 1));
    ReadyRobotsFrom(0);
}

// The robots get ready one after another.
void CRobotTableServer::ReadyRobotsFrom(int16_t nSeat)
{
    while (nSeat < CRobotTable::kSeats && !IsRobot(nSeat)) ++nSeat;
    // No robot is left from this seat on; the players report themselves through MSG_REQUEST_DEAL.
    if (nSeat == CRobotTable::kSeats)
        return;
    // Each step readies one robot and schedules the next. With a pace of 500 ms and a player at
    // seat 0, seats 1, 2 and 3 are ready after 500, 1000 and 1500 ms.
    After(m_options.nPaceMs, [this, nSeat] {
        SeatReady(nSeat);
        ReadyRobotsFrom(int16_t(nSeat + 1));
    });
}

// Robots and players both come through here, and whichever seat is last sets off the deal. A
// repeated request, or one outside the time for getting ready, is ignored, so a hand is not dealt
// twice.
void CRobotTableServer::SeatReady(int16_t nSeat)
{
    if (!m_bAnnounced || m_bReady[size_t(nSeat)])
        return;
    m_bReady[size_t(nSeat)] = true;
    platform::Diag("robot table: seat %d is ready", nSeat);
    Broadcast(MSG_REQUEST_DEAL, game::Ready(nSeat));
    if (std::all_of(m_bReady.begin(), m_bReady.end(), [](bool b) { return b; }))
        After(m_options.nPaceMs, [this] { Deal(); });
}

void CRobotTableServer::Deal()
{
    m_bAnnounced = false;
    m_table.DealHand(m_random);
    // The table's hands shrink as cards are played, so the dealt ones are copied here for each
    // hand.
    auto& deal = m_deals.emplace_back();
    for (int16_t nSeat = 0; nSeat < CRobotTable::kSeats; ++nSeat) {
        deal[size_t(nSeat)] = m_table.Hand(nSeat);
        platform::Diag("robot table: hand %d deals seat %d: %s", m_table.HandNo(), nSeat,
                       CardsText(deal[size_t(nSeat)]).c_str());
    }
    // Not a Broadcast, because each connection gets the cards of its own seat only.
    for (auto& connection : m_connections)
        if (connection->pPerson)
            Send(*connection, MSG_DEAL_CARDS, game::Deal(m_table.FirstSeat(), m_table.Hand(connection->nSeat)));
    NextTurn();
}

// The body holds the seat, the count and a whole CardString, whatever the count is. The seat must
// be the connection's own.
void CRobotTableServer::OnPlay(Connection& connection, const Packet& packet)
{
    CBodyReader reader(packet.body, "robot table: 611");
    int16_t nSeat = 0;
    int16_t nCount = 0;
    CardString chars{};
    const bool bRead = reader.Read(nSeat) && reader.Read(nCount) && reader.ReadBytes(std::as_writable_bytes(std::span(chars)));
    const auto cards = bRead ? ClientCards(nCount, chars) : std::nullopt;
    if (!cards || nSeat != connection.nSeat) {
        platform::Diag("robot table: a bad play from seat %d, dropped", connection.nSeat);
        return;
    }
    // A play out of turn has to be dropped here. In Submit it would count as refused, and a
    // robot's choice would be tried in its place.
    if (m_table.SeatToAct() != connection.nSeat || !m_table.IsHandRunning()) {
        platform::Diag("robot table: seat %d played out of turn, dropped", connection.nSeat);
        return;
    }
    platform::Diag("robot table: 611 from seat %d: %s", connection.nSeat, CardsText(*cards).c_str());
    Submit(connection.nSeat, *cards);
}

// Plays for a robot or a client and tells everybody the outcome. What is broadcast is the play the
// table accepted, which may differ from the cards passed in.
void CRobotTableServer::Submit(int16_t nSeat, const std::vector<card>& cards)
{
    auto play = m_table.TryPlay(nSeat, cards);
    // A refused play would leave the table waiting for ever: the seat plays as a robot would.
    if (!play) {
        platform::Diag("robot table: seat %d's play is refused; it plays as a robot", nSeat);
        play = m_table.TryPlay(nSeat, m_table.RobotChoice(nSeat));
    }
    if (!play) {
        // No further step is scheduled from here, so the chain ends.
        platform::Diag("robot table: seat %d has no play; the table stops", nSeat);
        return;
    }
    platform::Diag("robot table: 612 seat %d: %s", play->nSeat, CardsText(play->cards).c_str());
    Broadcast(MSG_SEND_POKE_NOTIFY,
              game::Played(play->nSeat, play->cards, play->nNextSeat, play->bTrickEnd ? 1 : 0, play->nLeft));
    if (m_table.IsHandRunning())
        NextTurn();
    else
        After(kHandEndMs, [this] { EndHand(); });
}

// A robot's move is scheduled after the pace. For a player's seat nothing is scheduled, and the
// game rests until his MSG_SEND_POKE arrives.
void CRobotTableServer::NextTurn()
{
    const int16_t nSeat = m_table.SeatToAct();
    platform::Diag("robot table: seat %d to act", nSeat);
    // The choice is made when the step runs, not when it is scheduled.
    if (IsRobot(nSeat))
        After(m_options.nPaceMs, [this, nSeat] { Submit(nSeat, m_table.RobotChoice(nSeat)); });
}

// FinishHand moves the totals on, so this must run once per hand. The left cards are sent before
// the scores.
void CRobotTableServer::EndHand()
{
    std::array<std::vector<card>, CRobotTable::kSeats> left;
    int32_t rows[5][CRobotTable::kSeats] = {};
    m_table.FinishHand(left, rows);
    std::vector<game::LeftEntry> entries;
    // The winner has no cards left and gets no entry.
    for (int16_t nSeat = 0; nSeat < CRobotTable::kSeats; ++nSeat)
        if (!left[size_t(nSeat)].empty())
            entries.push_back({nSeat, left[size_t(nSeat)], {}});
    Broadcast(MSG_LEFT_CARDS, game::LeftCards(entries));
    int scores[5][4] = {};
    for (int r = 0; r < 5; ++r)
        for (int s = 0; s < 4; ++s) scores[r][s] = rows[r][s];
    platform::Diag("robot table: hand %d scores %d %d %d %d", m_table.HandNo(), scores[0][0], scores[0][1],
                   scores[0][2], scores[0][3]);
    Broadcast(MSG_HAND_SCORE, game::HandScore(scores));
    if (m_table.HandNo() == 1 && !m_options.strRecordFile.empty())
        Record(left);
    // With nHands 3, hands 1 and 2 are followed by a new announcement after three times the pace,
    // and hand 3 by the end of the game.
    if (m_table.HandNo() >= m_options.nHands)
        After(m_options.nPaceMs, [this] {
            platform::Diag("robot table: the game is over");
            Broadcast(MSG_PLAYER_LEAVE, game::MatchOver());
            m_bOver = true;
        });
    else
        After(m_options.nPaceMs * 3, [this] { AnnounceHand(); });
}

// The first hand as the client's review file keeps a hand: its plays, then the cards each
// seat was left with, and the players of the desk, the client's seat the saver.
void CRobotTableServer::Record(const std::array<std::vector<card>, CRobotTable::kSeats>& left) const
{
    CHandStorage storage;
    storage.m_strTableName = platform::gbk(u8"机器人牌桌");
    storage.m_nSubType = 3;
    storage.m_nSeatNum = CRobotTable::kSeats;
    for (const PERSON& p : m_persons) {
        if (p.status != 4)
            continue;
        TablePerson person;
        person.FromPERSON(&p);
        // The person at seat 0 is stored as the one who saved the file.
        if (p.seatno == 0)
            storage.m_nMyId = int32_t(p.id);
        storage.m_vecPersons.push_back(person);
    }
    for (const PlayStep& step : m_table.Steps())
        if (step.m_nHandNo == 1)
            storage.m_vecPlaySteps.push_back(step);
    const int16_t nLastTrick = storage.m_vecPlaySteps.empty() ? 0 : storage.m_vecPlaySteps.back().m_nTrickNo;
    // The left cards are added as further steps that carry the number of the last trick, one for
    // each seat that still holds cards.
    for (int16_t nSeat = 0; nSeat < CRobotTable::kSeats; ++nSeat)
        if (!left[size_t(nSeat)].empty())
            storage.m_vecPlaySteps.push_back(PlayStep{1, nLastTrick, nSeat, left[size_t(nSeat)]});
    if (!storage.SaveToFile(m_options.strRecordFile))
        platform::Diag("robot table: the review file %s cannot be written", m_options.strRecordFile.c_str());
}

// Each robot at the desk answers in a packet of its own, sent to the asker alone. The end with
// reason 3 then goes to everybody.
void CRobotTableServer::OnLeaveRequest(Connection& connection)
{
    const PERSON& asker = *connection.pPerson;
    for (const PERSON& p : m_persons)
        if (p.status == 4 && IsRobot(p.seatno))
            Send(connection, MSG_LEAVE_ANSWER, game::LeaveAnswer(p.id, p.seatno, asker.id, asker.seatno, 0));
    EndTable(asker.id, 3);
}

// A player left (0 normally, 1 by force, 3 with everybody's leave): the game ends for all.
void CRobotTableServer::EndTable(uint32_t nId, int16_t nReason)
{
    // The waiting step is dropped before the news goes out, so no deal or robot play can follow
    // the end of the game.
    platform::MessageLoop::Main().KillTimer(this, kStepTimer);
    m_pending = nullptr;
    Broadcast(MSG_PLAYER_LEAVE, game::PlayerLeft(nId, nReason));
    m_bOver = true;
}

// The result belongs to m_connections and may be gone after the next OnAccept, so it should not be
// kept.
CRobotTableServer::Connection* CRobotTableServer::PlayerConnection()
{
    for (auto& connection : m_connections)
        if (connection->pPerson && connection->bPlayer)
            return connection.get();
    return nullptr;
}

void CRobotTableServer::Send(Connection& connection, uint16_t nType, std::span<const uint8_t> body)
{
    connection.stream->Write(connection.framing.Encode(nType, body));
}

// Reaches players and watchers who have entered the desk. The body is encoded anew for each of
// them, because key and sequence belong to the single connection.
void CRobotTableServer::Broadcast(uint16_t nType, std::span<const uint8_t> body)
{
    for (auto& connection : m_connections)
        if (connection->pPerson && connection->stream->IsOpen())
            Send(*connection, nType, body);
}
