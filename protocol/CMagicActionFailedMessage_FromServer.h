/*
 * A 20-byte record of which only the id and the reason decide what is shown; the other fields hold
 * their places in the layout.
 */
#pragma once
// 3041: my magic action failed, with the reason.

#include <cstddef>
#include <cstdint>

class IQorbPokePlayTable;

struct CMagicActionFailedMessage_FromServer {
    int16_t m_nUnused1 = 0;
    int16_t m_nReserved1 = 0;
    uint32_t m_nId = 0;
    int32_t m_nUnused2 = 0;
    int32_t m_nUnused3 = 0;
    // 1 not entitled, 2 not enough wealth, 3 too often, 4 over the limit.
    int16_t m_nReason = 0;
    int16_t m_nReserved2 = 0;

    void NetToHost();
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CMagicActionFailedMessage_FromServer) == 20);
static_assert(offsetof(CMagicActionFailedMessage_FromServer, m_nId) == 4);
static_assert(offsetof(CMagicActionFailedMessage_FromServer, m_nReason) == 16);
