#pragma once
// 3003: the game could not start; code 0 when a person quit or did not connect in time.

#include <cstddef>
#include <cstdint>

class IQorbPokePlayTable;

struct CStartFailedMessage_FromServer {
    int16_t m_nUnused = 0;
    int16_t m_nCode = 0;
    int16_t m_nWho = 0; // -1: a person quit during the start
    int16_t m_nReserved = 0;
    uint32_t m_nId = 0;

    void NetToHost();
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CStartFailedMessage_FromServer) == 12 && offsetof(CStartFailedMessage_FromServer, m_nId) == 8);
