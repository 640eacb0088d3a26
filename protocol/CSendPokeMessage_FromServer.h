#pragma once
// 612: a seat played or passed, whose turn is next and whether the trick is over.

#include <cstddef>
#include <cstdint>

#include "protocol/CardString.h"

class IZarnelPlayTable;

struct CSendPokeMessage_FromServer {
    int16_t m_nSeat = 0;
    int16_t m_nCount = 0; // 0: the seat passed
    CardString m_cards = {};
    int16_t m_nNextSeat = 0;
    int16_t m_nTrickEnd = 0;  // 1: the next seat leads a new trick
    int16_t m_nPassLight = 0; // non-zero: my pass light goes off
    int16_t m_nLeftNum = 0;   // the cards left in the playing seat's hand

    // Also bounds the card count by the card string.
    void NetToHost();
    void DealWithMessage(IZarnelPlayTable& playTable) const;
};
static_assert(sizeof(CSendPokeMessage_FromServer) == 28);
static_assert(offsetof(CSendPokeMessage_FromServer, m_nNextSeat) == 20);
static_assert(offsetof(CSendPokeMessage_FromServer, m_nLeftNum) == 26);
