#pragma once
// 601: the game starts, or a new hand of it.

#include <cstddef>
#include <cstdint>

class IZarnelPlayTable;

struct CGameStartMessage_FromServer {
    int16_t m_nUnused = 0;
    int16_t m_nHandNo = 0;
    int16_t m_nOk = 0;

    void NetToHost();
    void DealWithMessage(IZarnelPlayTable& playTable) const;
};
static_assert(sizeof(CGameStartMessage_FromServer) == 6);
