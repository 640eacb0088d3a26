#pragma once
// 606: my dealt cards and the seat that leads the first trick.

#include <cstddef>
#include <cstdint>

#include "protocol/CardString.h"

class IZarnelPlayTable;

struct CDealMessage_FromServer {
    int16_t m_nUnused = 0;
    int16_t m_nCount = 0;
    int16_t m_nFirstSeat = 0;
    CardString m_cards = {};

    // Also bounds the card count by the card string.
    void NetToHost();
    void DealWithMessage(IZarnelPlayTable& playTable) const;
};
static_assert(sizeof(CDealMessage_FromServer) == 22 && offsetof(CDealMessage_FromServer, m_cards) == 6);
