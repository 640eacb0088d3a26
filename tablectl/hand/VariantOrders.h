#pragma once
// The card orders of the hand variants of other games: whether card a comes before card b,
// under the module-wide level value and trump colour of CardOrder.h. Each is a strict weak
// ordering over every card, the special cards of the variants included.

#include "common/card.h"

#include <array>

// The three-five trump ranks: the cards of the trump colour from 4 to the ace, then the 2s,
// 3s, 5s and jokers in the order of one variant. A card ranks by the first entry of its value.
using ThreeFiveRanks = std::array<card, 18>;

// The trump colour, the 2s, 3s and 5s, the level value and the jokers.
bool IsWindTrump(int colour, int value);
// Its entry's index, one more for a 2, 3 or 5 of the trump colour; 18 without an entry.
int ThreeFiveTrumpRank(const card& c, const ThreeFiveRanks& ranks);

bool ThreeFiveTrumpOrder(const card& a, const card& b, const ThreeFiveRanks& ranks);
bool ThreeFive1TrumpOrder(const card& a, const card& b, const ThreeFiveRanks& ranks);
bool ThreeFivePlainOrder(const card& a, const card& b);
bool ThreeFive1PlainOrder(const card& a, const card& b);
bool WindPlainOrder(const card& a, const card& b);
bool WindTrumpOrder(const card& a, const card& b);
bool RoyalOrder(const card& a, const card& b);
bool NmgAOrder(const card& a, const card& b);
