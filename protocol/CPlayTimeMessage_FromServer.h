#pragma once
// 3045: a player's accumulated play time lowers what the hand can win.

#include <cstddef>
#include <cstdint>

class IQorbPokePlayTable;

struct CPlayTimeMessage_FromServer {
    int16_t m_nSeat = 0;
    int16_t m_nKind = 0; // 1 over three hours, 2 over five
    int32_t m_nUnused = 0;

    void NetToHost();
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CPlayTimeMessage_FromServer) == 8 && offsetof(CPlayTimeMessage_FromServer, m_nUnused) == 4);
