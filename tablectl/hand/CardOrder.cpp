#include "tablectl/hand/CardOrder.h"

int16_t g_nLevelValue = 2;
int16_t g_nTrumpColour = -1;
int32_t g_bSortWithColour = 1;

namespace {

// The jokers and the special cards above them rank by value over everything else; a card
// above the jokers ranked by colour would make the order cyclic (a level card before it, it
// before a joker of a lower colour, the joker before the level card).
bool IsJoker(int value) { return value >= 17; }

// Value first: 19, the jokers, the level cards, then the ace downwards; equal values colour
// descending.
bool ValueOrder(int ca, int va, int cb, int vb, int level)
{
    const auto highest = [](int v) { return v == 17 || v == 18 || v == 19; };
    if (va == level && vb == level) return ca > cb;
    if (vb == level && !highest(va)) return false;
    if (va == level && !highest(vb)) return true;
    if (va == vb) return ca > cb;
    return va > vb;
}

// Colour first, with the level cards (in no order among themselves) below the jokers.
bool ColourOrder(int ca, int va, int cb, int vb, int level)
{
    // The jokers come first also before a special card of a higher colour, or the level
    // cards between them would make the order cyclic.
    if (IsJoker(va) != IsJoker(vb)) return IsJoker(va);
    if (!IsJoker(va) && vb == level) return false;
    if (va == level && !IsJoker(vb)) return true;
    if (ca != cb) return ca > cb;
    return va > vb;
}

// The jokers, the level card of the trump colour, the other level cards, the other trumps,
// then the remaining colours.
bool TrumpOrder(int ca, int va, int cb, int vb, int level, int trump)
{
    const bool levelA = va == level;
    const bool levelB = vb == level;
    if (IsJoker(va) || IsJoker(vb)) return va > vb;
    if (ca != trump && cb == trump) return levelA && !levelB;
    if (ca == trump && cb != trump) return !(levelB && !levelA);
    if (ca == trump && cb == trump) {
        if (levelA) return !levelB;
        if (levelB) return false;
        return va > vb;
    }
    if (levelA && levelB) return ca > cb;
    if (levelA) return true;
    if (levelB) return false;
    if (ca == cb) return va > vb;
    return ca > cb;
}

} // namespace

bool CardOrder(int colourA, int valueA, int colourB, int valueB)
{
    if (g_bSortWithColour == 0) return ValueOrder(colourA, valueA, colourB, valueB, g_nLevelValue);
    if (g_nTrumpColour == -1) return ColourOrder(colourA, valueA, colourB, valueB, g_nLevelValue);
    return TrumpOrder(colourA, valueA, colourB, valueB, g_nLevelValue, g_nTrumpColour);
}
