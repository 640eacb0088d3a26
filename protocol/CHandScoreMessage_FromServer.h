#pragma once
// 623: the hand's scores, five rows of four seats: the hand's score, the total score,
// games won, lost and drawn.

#include <cstdint>

class IZarnelPlayTable;

struct CHandScoreMessage_FromServer {
    int32_t m_nScores[5][4] = {};

    void NetToHost();
    void DealWithMessage(IZarnelPlayTable& playTable) const;
};
static_assert(sizeof(CHandScoreMessage_FromServer) == 80);
