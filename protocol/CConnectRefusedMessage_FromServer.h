#pragma once
// 3004: the server refuses the connection; its long and short carry nothing we read.

#include <cstdint>

class IQorbPokePlayTable;

struct CConnectRefusedMessage_FromServer {
    uint8_t m_unused[6] = {};

    void NetToHost() {}
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CConnectRefusedMessage_FromServer) == 6);
