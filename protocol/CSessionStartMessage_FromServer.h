#pragma once
// 3010: the session starts: the session value and both sequence numbers.

#include <cstddef>
#include <cstdint>

class IQorbPokePlayTable;

struct CSessionStartMessage_FromServer {
    int32_t m_nUnused1 = 0;
    int16_t m_nUnused2 = 0;
    int16_t m_nReserved1 = 0;
    uint32_t m_nSessionValue = 0;
    int16_t m_nUnused3 = 0;
    int16_t m_nReserved2 = 0;
    uint32_t m_nSendSequence = 0; // the first sequence number to send
    int16_t m_nUnused4 = 0;
    int16_t m_nReserved3 = 0;
    uint32_t m_nRecvSequence = 0;

    void NetToHost();
    // Stores the session values; every listed player without an avatar entry gets the
    // default one, and the seats get their avatars.
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CSessionStartMessage_FromServer) == 28);
static_assert(offsetof(CSessionStartMessage_FromServer, m_nSessionValue) == 8);
static_assert(offsetof(CSessionStartMessage_FromServer, m_nSendSequence) == 16);
static_assert(offsetof(CSessionStartMessage_FromServer, m_nRecvSequence) == 24);
