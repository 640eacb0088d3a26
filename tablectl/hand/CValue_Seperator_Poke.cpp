#include "tablectl/hand/CValue_Seperator_Poke.h"

#include "tablectl/hand/CardOrder.h"

#include <algorithm>

CValue_Seperator_Poke::CValue_Seperator_Poke()
{
    SetGroupGap(6);
    SetPokeType(2);
    g_nTrumpColour = 0;
}

void CValue_Seperator_Poke::RebuildGroups()
{
    m_vecGroupValues.clear();
    if (!Separator()) return;
    for (const card& c : Cards()) {
        const auto value = static_cast<int16_t>(c.m_nValue);
        if (m_vecGroupValues.empty() || m_vecGroupValues.back() != value) m_vecGroupValues.push_back(value);
    }
}

int16_t CValue_Seperator_Poke::GroupIndexOf(uint16_t key) const
{
    const auto it = std::find(m_vecGroupValues.begin(), m_vecGroupValues.end(), static_cast<int16_t>(key));
    return it == m_vecGroupValues.end() ? int16_t{-1} : static_cast<int16_t>(it - m_vecGroupValues.begin());
}

int16_t CValue_Seperator_Poke::GroupCount() const
{
    return static_cast<int16_t>(m_vecGroupValues.size());
}

int16_t CValue_Seperator_Poke::GroupsBetween(int16_t i, int16_t j) const
{
    // The changes of value between the two cards in the current order: unlike the group list,
    // this stays right for a hand that is not sorted, where one value can form two runs.
    if (!Separator()) return 0;
    const auto& cards = Cards();
    const int from = std::min(i, j);
    const int to = std::max(i, j);
    int16_t changes = 0;
    for (int k = from + 1; k <= to; ++k) {
        if (cards[static_cast<size_t>(k)].m_nValue != cards[static_cast<size_t>(k - 1)].m_nValue) ++changes;
    }
    return changes;
}
