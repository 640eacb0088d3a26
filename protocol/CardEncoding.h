#pragma once
// Cards on the wire: one signed byte per card, rank × 4 + colour, the ace as rank 1,
// the jokers 56 and 57, 0 for no card.

#include <cstdint>
#include <span>
#include <vector>

#include "common/card.h"

using CardByte = int8_t;

inline constexpr CardByte CARD_SMALL_JOKER = 56;
inline constexpr CardByte CARD_BIG_JOKER = 57;
// The most cards a list may hold to be written at all.
inline constexpr int16_t kMaxCardList = 54;

// Appends one card per byte (the vector is not cleared). A negative count reads nothing and
// a count above the field reads the field; returns the count read. A bad byte is shown and
// becomes the no-card {-1, -1}.
int16_t FromCharsToCards(int16_t nCount, std::span<const CardByte> chars, std::vector<card>& cards);

// Writes the vector's size into nCount and, for 1 to 54 cards, one byte per card, at most as
// many as the field holds (nCount then tells the bytes written). The field is not terminated.
void FromCardsToChars(int16_t& nCount, std::span<CardByte> chars, const std::vector<card>& cards);
