#pragma once
// A card as the board control draws it: the system's card record, field for field.

#include <cstddef>
#include <cstdint>

struct BoardCard {
    int32_t m_nColor = -1; // 0 to 3; 4 the small joker, 5 the big joker
    int32_t m_nValue = -1; // 2 to 14; 17 the small joker, 18 the big joker
};
static_assert(sizeof(BoardCard) == 8 && offsetof(BoardCard, m_nValue) == 4);
