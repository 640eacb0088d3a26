#include "tablectl/hand/VariantOrders.h"

#include "tablectl/hand/CardOrder.h"

namespace {

bool High(const card& c) { return c.m_nValue >= 17; }
bool IsLevel(const card& c) { return c.m_nValue == g_nLevelValue; }
bool HigherValue(const card& a, const card& b) { return a.m_nValue > b.m_nValue; }
bool HigherColour(const card& a, const card& b) { return a.m_nColor > b.m_nColor; }
bool ColourThenValue(const card& a, const card& b)
{
    if (a.m_nColor != b.m_nColor) return HigherColour(a, b);
    return HigherValue(a, b);
}

// The 5s, then the 3s, then the 2s, each colour descending; then colour and value descending.
bool FivesThreesTwos(const card& a, const card& b)
{
    const auto place = [](const card& c) {
        switch (c.m_nValue) {
        case 5: return 0;
        case 3: return 1;
        case 2: return 2;
        default: return 3;
        }
    };
    const int pa = place(a);
    const int pb = place(b);
    if (pa != pb) return pa < pb;
    if (pa < 3) return HigherColour(a, b);
    return ColourThenValue(a, b);
}

// Rules 2 to 4 of the three-five trump orders: trumps first, plain cards by colour and value,
// trumps by rank, equal ranks by colour.
bool ThreeFiveTrumps(const card& a, const card& b, const ThreeFiveRanks& ranks)
{
    const bool trumpA = IsWindTrump(a.m_nColor, a.m_nValue);
    const bool trumpB = IsWindTrump(b.m_nColor, b.m_nValue);
    if (trumpA != trumpB) return trumpA;
    if (!trumpA) return ColourThenValue(a, b);
    const int ra = ThreeFiveTrumpRank(a, ranks);
    const int rb = ThreeFiveTrumpRank(b, ranks);
    if (ra != rb) return ra > rb;
    return HigherColour(a, b);
}

} // namespace

bool IsWindTrump(int colour, int value)
{
    return colour == g_nTrumpColour || value == 2 || value == 3 || value == 5 || value == g_nLevelValue ||
           value == 17 || value == 18;
}

int ThreeFiveTrumpRank(const card& c, const ThreeFiveRanks& ranks)
{
    for (size_t i = 0; i < ranks.size(); ++i) {
        if (ranks[i].m_nValue != c.m_nValue) continue;
        const bool trumpSmall = c.m_nColor == g_nTrumpColour && (c.m_nValue == 2 || c.m_nValue == 3 || c.m_nValue == 5);
        return static_cast<int>(i) + (trumpSmall ? 1 : 0);
    }
    return static_cast<int>(ranks.size());
}

bool ThreeFiveTrumpOrder(const card& a, const card& b, const ThreeFiveRanks& ranks)
{
    if (High(a) || High(b)) return HigherValue(a, b);
    return ThreeFiveTrumps(a, b, ranks);
}

bool ThreeFive1TrumpOrder(const card& a, const card& b, const ThreeFiveRanks& ranks)
{
    // No rule of its own for the jokers: they rank by the table, below the 5s.
    return ThreeFiveTrumps(a, b, ranks);
}

bool ThreeFivePlainOrder(const card& a, const card& b)
{
    if (High(a) || High(b)) return HigherValue(a, b);
    return FivesThreesTwos(a, b);
}

bool ThreeFive1PlainOrder(const card& a, const card& b)
{
    // The 5s rank above the jokers.
    if (High(a)) return b.m_nValue == 5 ? false : HigherValue(a, b);
    if (High(b)) return a.m_nValue == 5 ? true : HigherValue(a, b);
    return FivesThreesTwos(a, b);
}

bool WindPlainOrder(const card& a, const card& b)
{
    if (High(a) || High(b)) return HigherValue(a, b);
    if (IsLevel(a)) return IsLevel(b) ? HigherColour(a, b) : true;
    if (IsLevel(b)) return false;
    return FivesThreesTwos(a, b);
}

bool WindTrumpOrder(const card& a, const card& b)
{
    if (High(a) || High(b)) return HigherValue(a, b);
    const bool trumpA = IsWindTrump(a.m_nColor, a.m_nValue);
    const bool trumpB = IsWindTrump(b.m_nColor, b.m_nValue);
    if (trumpA != trumpB) return trumpA;
    if (!trumpA) return ColourThenValue(a, b);
    // The wind trumps have no ranks of their own: they all rank alike, the higher colour first.
    return HigherColour(a, b);
}

bool RoyalOrder(const card& a, const card& b)
{
    if (High(a) || High(b)) return a.m_nValue == b.m_nValue ? HigherColour(a, b) : HigherValue(a, b);
    // The level cards come next, in no order among themselves.
    if (IsLevel(b)) return false;
    if (IsLevel(a)) return true;
    return a.m_nValue == b.m_nValue ? HigherColour(a, b) : HigherValue(a, b);
}

bool NmgAOrder(const card& a, const card& b)
{
    const auto cls = [](const card& c) {
        if (c.m_nValue == 14 && c.m_nColor == g_nTrumpColour) return -1;
        switch (c.m_nValue) {
        case 18: return 0;
        case 17: return 1;
        case 3: return 2;
        case 2: return 3;
        default: return 4;
        }
    };
    const int ca = cls(a);
    const int cb = cls(b);
    if (ca != cb) return ca < cb;
    if (a.m_nValue != b.m_nValue) return HigherValue(a, b);
    return HigherColour(a, b);
}
