#pragma once
// A system line that the play table hands to the chat control: its text, two marks into
// the text and, for a magic action, the action's catalogue item.

#include <cstddef>
#include <cstdint>

struct CActionItem;

struct SystemLineRecord {
    uint8_t m_byKind = 1;
    int32_t m_nParam = 0;
    char m_reserved[8] = {};
    char m_szText[512] = {}; // at most 510 bytes, zero-filled
    int16_t m_nMark1 = 0;
    int16_t m_nMark2 = 0;
    const CActionItem* m_pActionItem = nullptr; // the catalogue's, not owned
};
static_assert(offsetof(SystemLineRecord, m_nParam) == 4 && offsetof(SystemLineRecord, m_reserved) == 8);
static_assert(offsetof(SystemLineRecord, m_szText) == 16 && offsetof(SystemLineRecord, m_nMark1) == 528);
static_assert(offsetof(SystemLineRecord, m_nMark2) == 530 && offsetof(SystemLineRecord, m_pActionItem) == 536);
static_assert(sizeof(SystemLineRecord) == 544);

// The longest text a system line holds.
constexpr size_t kSystemLineTextMax = 510;
