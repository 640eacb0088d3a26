/*
 * Sorts, groups and draws a hand in which the ace of the trump colour stands apart from the other
 * aces. RebuildGroups reduces the cards, in their current order, to a list of run values, and
 * GroupsBetween looks two cards up in that list to count the gaps between them. The list therefore
 * has to be rebuilt after the cards, their order or g_nTrumpColour change.
 */
#include "tablectl/hand/CNmgA_Poke.h"

#include "tablectl/hand/CardOrder.h"
#include "tablectl/hand/VariantOrders.h"

#include <cstdlib>

namespace {

constexpr int kAce = 14;

bool IsTrumpAce(const card& c) { return c.m_nValue == kAce && c.m_nColor == g_nTrumpColour; }

} // namespace

CNmgA_Poke::CNmgA_Poke()
{
    SetPokeType(14);
    // The flag is global, so constructing this hand changes it for every reader.
    g_bSortWithColour = 0;
}

bool CNmgA_Poke::GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const
{
    const card* c = CardAt(index);
    if (c == nullptr || c->m_nColor < 4 || c->m_nColor > 11) return CValue_Seperator_Poke::GetFacePos(index, x, y);
    // Colours 4 to 11 map to columns 0 to 7, so colour 6 starts two card widths in.
    x = static_cast<uint16_t>((c->m_nColor - 4) * CardWidth());
    y = static_cast<uint16_t>(4 * CardHeight());
    return true;
}

void CNmgA_Poke::RebuildGroups()
{
    std::vector<int16_t>& groups = GroupValues();
    groups.clear();
    if (!Separator()) return;
    // Runs of equal value, except that the trump ace's run ends at the first other ace.
    bool trumpAceRun = false;
    // A trump ace, two other aces and a king (13) give 14, 14, 13: the value 14 may stand in the
    // list twice.
    for (const card& c : Cards()) {
        const auto value = static_cast<int16_t>(c.m_nValue);
        const bool splitAces = trumpAceRun && value == kAce && !IsTrumpAce(c);
        if (groups.empty() || groups.back() != value || splitAces) {
            groups.push_back(value);
            trumpAceRun = IsTrumpAce(c);
        }
    }
}

int16_t CNmgA_Poke::NmgAGroupIndexOf(int colour, int value) const
{
    const std::vector<int16_t>& groups = GroupValues();
    const int16_t trumpAce = !groups.empty() && groups.front() == kAce ? int16_t{0} : int16_t{-1};
    if (value == kAce && colour == g_nTrumpColour) return trumpAce;
    if (value == kAce) {
        // The search runs from the back and stops before entry 0, so with 14, 14, 13 a plain ace
        // gets group 1. With a single ace group it falls through to 0.
        for (size_t k = groups.size(); k-- > 1;) {
            if (groups[k] == kAce) return static_cast<int16_t>(k);
        }
        return trumpAce;
    }
    for (size_t k = 0; k < groups.size(); ++k) {
        if (groups[k] == value) return static_cast<int16_t>(k);
    }
    return -1;
}

int16_t CNmgA_Poke::GroupsBetween(int16_t i, int16_t j) const
{
    if (!Separator()) return 0;
    const card* a = CardAt(i);
    const card* b = CardAt(j);
    if (a == nullptr || b == nullptr) return 0;
    if (a->m_nValue == b->m_nValue && !(a->m_nValue == kAce && (IsTrumpAce(*a) != IsTrumpAce(*b)))) return 0;
    return static_cast<int16_t>(std::abs(NmgAGroupIndexOf(a->m_nColor, a->m_nValue) -
                                         NmgAGroupIndexOf(b->m_nColor, b->m_nValue)));
}

void CNmgA_Poke::SelectSameValue(int16_t index, int limit)
{
    const card* c = CardAt(index);
    if (c == nullptr || IsTrumpAce(*c)) return;
    CValue_Seperator_Poke::SelectSameValue(index, limit);
}

bool CNmgA_Poke::CardBefore(const card& a, const card& b) const
{
    return NmgAOrder(a, b);
}
