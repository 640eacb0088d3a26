#pragma once
// The robot table server: the game server's side of the protocol on 127.0.0.1 for one desk
// of four seats, where robots play every seat that no person plays from the client. It
// runs on the main loop, so it keeps the loop's clock: real time in the tool, the virtual
// clock beside a headless client in the tests.
//
// A client enters the desk (3001) and gets the session start, the person list and, when the
// game is under way, the game's and the running hand's state (631, 632), which restores a
// reconnecting client. Each hand: the game start, every seat's ready, the deal, the plays
// and passes as they come with the trick ends, the left cards and scores; after the last
// hand the game over. Heartbeats are answered, chat lines and magic actions echoed to the
// desk, a leave request agreed to by the robots.

#include "common/PERSON.h"
#include "platform/ui/Message.h"
#include "tests/fixtures/net/LoopbackListener.h"
#include "tests/fixtures/net/LoopbackStream.h"
#include "tests/fixtures/net/ServerPacketFraming.h"
#include "tools/robotserver/CRobotTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct RobotTableOptions {
    uint16_t nPort = 0;     // 0: an ephemeral port
    int16_t nHands = 2;     // the game is over after so many hands
    uint32_t nSeed = 1;     // the deals follow from it
    uint32_t nPaceMs = 800; // each robot's pause before it acts
    bool bRobotsOnly = false; // a robot plays seat 0 too; clients can only watch
    std::string strRecordFile; // the first hand is written there as a review file
};

class CRobotTableServer : private platform::MessageTarget {
public:
    // After a hand's last play the client shows it for a second before the next trick would
    // start; the left cards come only after that.
    static constexpr uint32_t kHandEndMs = 1500;

    explicit CRobotTableServer(RobotTableOptions options);
    ~CRobotTableServer() override;

    // False, with a diagnostic line, when the robots' rules engines cannot be created.
    [[nodiscard]] bool Create();
    uint16_t Port() const { return m_listener.Port(); }
    // The game-over message has gone to the desk.
    bool IsOver() const { return m_bOver; }
    const CRobotTable& Table() const { return m_table; }
    // Every hand's deal, in order: the cards of each seat.
    const std::vector<std::array<std::vector<card>, CRobotTable::kSeats>>& Deals() const { return m_deals; }
    // The persons of desk 3 as the lobby lists them: four players and a watcher of seat 0.
    static std::vector<PERSON> DeskPersons();

private:
    struct Connection {
        std::unique_ptr<fixtures::LoopbackStream> stream;
        fixtures::ServerPacketFraming framing;
        const PERSON* pPerson = nullptr; // once it entered the desk
        int16_t nSeat = -1;              // the seat it plays or watches
        bool bPlayer = false;
    };
    using Packet = fixtures::ServerPacketFraming::Packet;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAccept(int fd);
    void OnData(Connection& connection, std::span<const uint8_t> bytes);
    void Handle(Connection& connection, const Packet& packet);
    void EnterDesk(Connection& connection, const Packet& packet);
    void SendState(Connection& connection);
    void OnPlay(Connection& connection, const Packet& packet);
    void OnLeaveRequest(Connection& connection);
    void EndTable(uint32_t nId, int16_t nReason);

    void After(uint32_t ms, std::function<void()> step);
    void MaybeBegin();
    void AnnounceHand();
    void ReadyRobotsFrom(int16_t nSeat);
    void SeatReady(int16_t nSeat);
    void Deal();
    void Submit(int16_t nSeat, const std::vector<card>& cards);
    void NextTurn();
    void EndHand();
    void Record(const std::array<std::vector<card>, CRobotTable::kSeats>& left) const;

    bool IsRobot(int16_t nSeat) const { return m_options.bRobotsOnly || nSeat != 0; }
    Connection* PlayerConnection();
    void Send(Connection& connection, uint16_t nType, std::span<const uint8_t> body);
    void Broadcast(uint16_t nType, std::span<const uint8_t> body);

    RobotTableOptions m_options;
    std::vector<PERSON> m_persons;
    CRobotTable m_table;
    std::mt19937 m_random;
    std::vector<std::array<std::vector<card>, CRobotTable::kSeats>> m_deals;
    std::array<bool, CRobotTable::kSeats> m_bReady{};
    bool m_bBegun = false;
    bool m_bAnnounced = false; // the game start of the next hand is out
    bool m_bOver = false;
    std::function<void()> m_pending;
    std::vector<std::unique_ptr<Connection>> m_connections;
    fixtures::LoopbackListener m_listener;
};
