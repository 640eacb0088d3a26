#pragma once
// One row of the score list as the program hands it to the card-table control.

#include <cstddef>
#include <cstdint>

struct SCORE_INFO {
    char name[32] = {};      // GBK, zero-terminated: the player's nickname
    int32_t values[8] = {};  // this hand, total, wins, losses, draws; the last three not shown
};
static_assert(sizeof(SCORE_INFO) == 64);
static_assert(offsetof(SCORE_INFO, name) == 0 && offsetof(SCORE_INFO, values) == 32);
