#pragma once
// A group of cards: one value held some number of times, or a run of such values.

#include <cstddef>
#include <cstdint>

struct CardGroup {
    int32_t m_nColor = 0;     // colour of one card of the group
    int32_t m_nValue = 0;     // the value; for a run its top value (A below 2 when the run holds a 2)
    int32_t m_nCount = 0;     // cards of each value: 1 single, 2 pair, 3 triple, 4 four
    int32_t m_nRun = 0;       // consecutive values beyond the first
    int32_t m_nPrevValue = 0; // the two values that may extend the group, in either order
    int32_t m_nNextValue = 0;

    friend bool operator==(const CardGroup&, const CardGroup&) = default;
};
static_assert(sizeof(CardGroup) == 24);
static_assert(offsetof(CardGroup, m_nValue) == 4 && offsetof(CardGroup, m_nCount) == 8 &&
              offsetof(CardGroup, m_nRun) == 12 && offsetof(CardGroup, m_nPrevValue) == 16 &&
              offsetof(CardGroup, m_nNextValue) == 20);
