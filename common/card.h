#pragma once
// One card, shared by the program, the rules engine and the card-table control.

#include <cstddef>
#include <cstdint>

struct card {
    int32_t m_nColor = -1; // 0 to 3; 4 the small joker, 5 the big joker
    int32_t m_nValue = -1; // 2 to 14 (the ace is 14); 17 the small joker, 18 the big joker

    friend bool operator==(const card&, const card&) = default;
};
static_assert(sizeof(card) == 8);
static_assert(offsetof(card, m_nColor) == 0 && offsetof(card, m_nValue) == 4);
