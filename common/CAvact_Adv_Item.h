#pragma once
// One avatar entry. The card-table control keeps its address and reads it in place while
// the seat's board shows it, so every field stays at its fixed offset.

#include <array>
#include <cstddef>
#include <cstdint>

struct CAvact_Adv_Item {
    int32_t m_nSlot0 = 0;      // the first four bytes are never read by either side
    int32_t m_nPersonId = -1;  // the person whose avatar it is
    int32_t m_nItemId = -1;
    char m_szFile[252] = {};   // picture path, at most 250 bytes and a zero
    char m_reserved[260] = {};
    int32_t m_nShowSeconds = 5;
    int32_t m_nShowSeconds2 = 0;
    int32_t m_nAnimated = -1;  // 1 an animated picture, anything else a movie
    std::array<int32_t, 4> m_rcCore = {}; // left, top, right, bottom
};
static_assert(sizeof(CAvact_Adv_Item) == 552);
static_assert(offsetof(CAvact_Adv_Item, m_nPersonId) == 4 && offsetof(CAvact_Adv_Item, m_nItemId) == 8);
static_assert(offsetof(CAvact_Adv_Item, m_szFile) == 12 && offsetof(CAvact_Adv_Item, m_reserved) == 264);
static_assert(offsetof(CAvact_Adv_Item, m_nShowSeconds) == 524 && offsetof(CAvact_Adv_Item, m_nShowSeconds2) == 528);
static_assert(offsetof(CAvact_Adv_Item, m_nAnimated) == 532 && offsetof(CAvact_Adv_Item, m_rcCore) == 536);

// The longest picture path an entry holds.
constexpr size_t kAvactFileMax = 250;
