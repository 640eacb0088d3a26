#pragma once
// A card string of a game message: 16 card bytes, zero bytes after the last card.

#include <array>
#include <cstdint>

#include "protocol/CardEncoding.h"

using CardString = std::array<CardByte, 16>;

// A card count from the server as far as its card string holds: negatives are 0.
constexpr int16_t ClampCardCount(int16_t nCount)
{
    if (nCount < 0)
        return 0;
    return nCount > int16_t(std::tuple_size_v<CardString>) ? int16_t(std::tuple_size_v<CardString>) : nCount;
}
