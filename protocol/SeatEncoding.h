#pragma once
// Seat numbers of the server and seat locations of the card table and the rules engine
// (0 the local person, then the occupied seats after it), and the desk and seat on the
// wire in the double-seat style, where two neighbouring desks form one server table.

#include <cstdint>
#include <optional>
#include <span>

// One listed person as the seat conversions see it.
struct SeatOccupant {
    int16_t seatno = -1;
    int16_t status = 0; // 4 playing
};

// What the conversions need of the play table.
struct SeatContext {
    int16_t nSeatNum = 0;               // g_nSeatNum
    bool bDoubleStyle = false;          // g_bDoubleStyle
    std::optional<int16_t> nMySeat;     // GetMySeat; none without a local person
    std::span<const SeatOccupant> persons;
};

// -1 when no seat answers; a bad table, location or local seat also gets a message.
int16_t GetSeatNoFromLoc(const SeatContext& context, int16_t nLoc);
int16_t GetLocFromSeatNo(const SeatContext& context, int16_t nSeat);

int16_t EncodeWireSeat(const SeatContext& context, int16_t nDesk, int16_t nSeat);
int16_t EncodeWireDesk(const SeatContext& context, int16_t nDesk, int16_t nSeat);
int16_t DecodeWireSeat(const SeatContext& context, int16_t nDesk, int16_t nWireSeat);
int16_t PairFirstDesk(int16_t nDesk);
int16_t PairSecondDesk(int16_t nDesk);
