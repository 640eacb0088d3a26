#pragma once
// The module-wide card order shared by every hand of the control (every hand of every table in
// the process): the level value, the trump colour and the sort-with-colour switch.

#include <cstdint>

// Cards of this value rank directly below the jokers; set by SetTrump.
extern int16_t g_nLevelValue;
// -1 (0xFFFF) for none; constructing a value-grouped hand sets it to 0.
extern int16_t g_nTrumpColour;
// Order by colour first; cleared by SetTrump with a zero second argument, never set again.
extern int32_t g_bSortWithColour;

// Whether card a comes before card b in the current order.
bool CardOrder(int colourA, int valueA, int colourB, int valueB);
