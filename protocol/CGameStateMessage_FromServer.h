#pragma once
// 631: the state of the game after (re)entering: hand number, per-seat states and every
// seat's totals.

#include <cstddef>
#include <cstdint>

class IZarnelPlayTable;

struct CGameStateMessage_FromServer {
    int16_t m_nHandNo = 0;
    int16_t m_nSeatState[4] = {}; // 1 marks a seat ready
    uint8_t m_unused[2] = {};
    int32_t m_nTotalScore[4] = {};
    int32_t m_nWinNum[4] = {};
    int32_t m_nLoseNum[4] = {};
    int32_t m_nEqualNum[4] = {};

    void NetToHost();
    void DealWithMessage(IZarnelPlayTable& playTable) const;
};
static_assert(sizeof(CGameStateMessage_FromServer) == 76);
static_assert(offsetof(CGameStateMessage_FromServer, m_nTotalScore) == 12);
static_assert(offsetof(CGameStateMessage_FromServer, m_nWinNum) == 28);
static_assert(offsetof(CGameStateMessage_FromServer, m_nEqualNum) == 60);
