#pragma once
// 3033: the server refuses a player's leave in the middle of a hand.

#include <cstddef>
#include <cstdint>

class IQorbPokePlayTable;

struct CLeaveRefusedMessage_FromServer {
    int16_t m_nUnused1 = 0;
    int16_t m_nReserved1 = 0;
    uint32_t m_nId = 0;
    int16_t m_nUnused2 = 0;
    int16_t m_nReserved2 = 0;

    void NetToHost();
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CLeaveRefusedMessage_FromServer) == 12 && offsetof(CLeaveRefusedMessage_FromServer, m_nId) == 4);
