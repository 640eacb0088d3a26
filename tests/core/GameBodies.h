#pragma once
// The game server's messages of a hand, built as the server sends them, and the cards in
// their wire bytes (rank × 4 + colour, the ace as rank 1).

#include "common/card.h"
#include "tests/protocol/messages/BodyBuilder.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace game {

constexpr uint8_t Byte(card c) { return uint8_t((c.m_nValue == 14 ? 1 : c.m_nValue) * 4 + c.m_nColor); }

inline std::vector<uint8_t> Bytes(std::initializer_list<card> cards)
{
    std::vector<uint8_t> bytes;
    for (const card& c : cards) bytes.push_back(Byte(c));
    return bytes;
}

inline BodyBuilder& CardField(BodyBuilder& b, std::initializer_list<card> cards)
{
    std::vector<uint8_t> field(16, 0);
    size_t i = 0;
    for (const card& c : cards)
        if (i < field.size())
            field[i++] = Byte(c);
    for (uint8_t v : field) b.Raw({v});
    return b;
}

inline std::vector<uint8_t> GameStart(int hand, int ok = 1) { return BodyBuilder().S16(0).S16(hand).S16(ok); }
inline std::vector<uint8_t> Ready(int seat, int code = 18) { return BodyBuilder().S16(seat).S16(code); }

inline std::vector<uint8_t> Deal(int firstSeat, std::initializer_list<card> cards)
{
    BodyBuilder b;
    b.S16(0).S16(int(cards.size())).S16(firstSeat);
    return CardField(b, cards);
}

// 612: a seat's play (no cards: a pass), the next seat, the trick-end flag and the cards
// left in the playing seat's hand.
inline std::vector<uint8_t> Played(int seat, std::initializer_list<card> cards, int next, int trickEnd, int left,
                                   int passLight = 0)
{
    BodyBuilder b;
    b.S16(seat).S16(int(cards.size()));
    CardField(b, cards);
    return b.S16(next).S16(trickEnd).S16(passLight).S16(left);
}

struct LeftEntry {
    int seat;
    std::initializer_list<card> cards;
    std::initializer_list<card> leaveOut;
};

inline std::vector<uint8_t> LeftCards(std::initializer_list<LeftEntry> entries)
{
    BodyBuilder b;
    b.S16(0).S16(int(entries.size()));
    for (const LeftEntry& e : entries) {
        b.S16(e.seat);
        CardField(b, e.cards);
        CardField(b, e.leaveOut);
    }
    return b;
}

// 623: rows by seat: the hand's score, the total, wins, losses, draws.
inline std::vector<uint8_t> HandScore(const int (&rows)[5][4])
{
    BodyBuilder b;
    for (const auto& row : rows)
        for (int v : row) b.S32(v);
    return b;
}

// 631: hand number, seat states, and each seat's totals.
inline std::vector<uint8_t> GameState(int hand, const int (&states)[4], const int (&totals)[4][4])
{
    BodyBuilder b;
    b.S16(hand);
    for (int s : states) b.S16(s);
    b.Zeros(2);
    for (const auto& column : totals)
        for (int v : column) b.S32(v);
    return b;
}

struct RunningPlay {
    int seat;
    std::initializer_list<card> cards;
};

// 632: the running hand: my cards, cards to take out of them, pass states, card counts
// and the plays of the running trick.
inline std::vector<uint8_t> HandState(int hand, int trick, int seatToAct, int noPass, std::initializer_list<card> mine,
                                      std::initializer_list<card> leaveOut, const int (&passed)[4],
                                      const int (&counts)[4], std::initializer_list<RunningPlay> plays)
{
    BodyBuilder b;
    b.S16(hand).S16(trick).S16(seatToAct).S16(noPass);
    CardField(b, mine);
    CardField(b, leaveOut);
    for (int p : passed) b.S16(p);
    for (int c : counts) b.S16(c);
    b.S16(int(plays.size()));
    for (const RunningPlay& p : plays) {
        b.S16(p.seat).S16(int(p.cards.size()));
        CardField(b, p.cards);
    }
    return b;
}

// 3026 of nobody at the table: the game over of the match's end (reason 8).
inline std::vector<uint8_t> MatchOver() { return BodyBuilder().S32(0).S16(0).S16(8); }

} // namespace game
