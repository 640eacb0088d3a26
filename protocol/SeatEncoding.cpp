/*
 * Turns seat numbers into places counted round the table from the local person and back, and folds
 * two neighbouring desks into one for the wire. The functions hold no state: a SeatContext carries
 * the table and its persons into each conversion that needs them. Going from a location to a seat
 * steps over playing persons alone, while the way back counts whoever is listed. A conversion that
 * cannot answer returns -1.
 */
#include "protocol/SeatEncoding.h"

#include <algorithm>

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "protocol/ConversionMessage.h"

namespace {

// Several persons may be listed on one seat; with bPlayingOnly set, one of them with status 4 is
// enough.
bool IsSeatTaken(const SeatContext& context, int16_t nSeat, bool bPlayingOnly)
{
    return std::ranges::any_of(context.persons, [&](const SeatOccupant& person) {
        return person.seatno == nSeat && (!bPlayingOnly || person.status == 4);
    });
}

// The local seat when the table has seats and the local person sits inside it.
std::optional<int16_t> CheckedMySeat(const SeatContext& context, const char* what)
{
    if (context.nSeatNum <= 0) {
        platform::Diag("%s: no seats (seat count %d)", what, context.nSeatNum);
        return std::nullopt;
    }
    if (!context.nMySeat) {
        platform::Diag("%s: no local person", what);
        return std::nullopt;
    }
    if (*context.nMySeat < 0 || *context.nMySeat >= context.nSeatNum) {
        platform::Diag("%s: local seat %d outside %d seats", what, *context.nMySeat, context.nSeatNum);
        return std::nullopt;
    }
    return context.nMySeat;
}

} // namespace

int16_t GetSeatNoFromLoc(const SeatContext& context, int16_t nLoc)
{
    const int16_t n = context.nSeatNum;
    if (nLoc < 0 || nLoc >= n) {
        ShowConversionMessage(platform::gbk(u8"GetSeatNoFromLoc: 无效loc:%d").c_str(), nLoc);
        return -1;
    }
    const std::optional<int16_t> nMySeat = CheckedMySeat(context, "GetSeatNoFromLoc");
    if (!nMySeat)
        return -1;
    if (nLoc == 0)
        return *nMySeat;
    if (n < 2)
        return -1;

    int16_t nSeat = *nMySeat;
    // Each round walks on from the last seat found and wraps at n. With four seats, all playing,
    // and local seat 2, location 3 passes 3 and 0 and ends at 1.
    for (int16_t nFound = 1; nFound <= nLoc; ++nFound) {
        int nSteps = 0;
        do {
            nSeat = int16_t((nSeat + 1) % n);
            // After n steps each seat has been tried once; without this stop a table where nobody
            // plays would loop for ever.
            if (++nSteps > n)
                return -1;
        } while (!IsSeatTaken(context, nSeat, true));
    }
    return nSeat;
}

int16_t GetLocFromSeatNo(const SeatContext& context, int16_t nSeat)
{
    const std::optional<int16_t> nMySeat = CheckedMySeat(context, "GetLocFromSeatNo");
    if (!nMySeat)
        return -1;
    const int16_t n = context.nSeatNum;
    if (nSeat < 0 || nSeat >= n) {
        platform::Diag("GetLocFromSeatNo: seat %d outside %d seats", nSeat, n);
        return -1;
    }
    if (nSeat == *nMySeat)
        return 0;
    // Local seat 2 of four, seat 0 empty, seat 1 asked: 3 counts, 0 does not, 1 counts, so the
    // location is 2.
    int16_t nLoc = 0;
    for (int16_t i = 1; i < n; ++i) {
        const int16_t nVisited = int16_t((*nMySeat + i) % n);
        if (IsSeatTaken(context, nVisited, false))
            ++nLoc;
        if (nVisited == nSeat)
            break;
    }
    return nLoc;
}

int16_t EncodeWireSeat(const SeatContext& context, int16_t nDesk, int16_t nSeat)
{
    if (nDesk < 0 || nSeat < 0)
        return -1;
    // With four seats, desk 5 seat 1 travels as desk 2 seat 5, and desk 4 seat 1 as desk 2 seat 1.
    if (context.bDoubleStyle && nDesk % 2 == 1)
        return int16_t(nSeat + context.nSeatNum);
    return nSeat;
}

int16_t EncodeWireDesk(const SeatContext& context, int16_t nDesk, int16_t nSeat)
{
    if (nDesk < 0 || nSeat < 0)
        return -1;
    return context.bDoubleStyle ? int16_t(nDesk / 2) : nDesk;
}

int16_t DecodeWireSeat(const SeatContext& context, int16_t nDesk, int16_t nWireSeat)
{
    if (nDesk < 0 || nWireSeat < 0)
        return -1;
    if (context.bDoubleStyle && nWireSeat >= context.nSeatNum)
        return int16_t(nWireSeat - context.nSeatNum);
    return nWireSeat;
}

int16_t PairFirstDesk(int16_t nDesk) { return nDesk % 2 != 0 ? int16_t(nDesk - 1) : nDesk; }

int16_t PairSecondDesk(int16_t nDesk) { return nDesk % 2 == 0 ? int16_t(nDesk + 1) : nDesk; }
