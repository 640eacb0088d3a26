#pragma once
// 616: the cards left in every seat's hand at the end of a hand. A seat's remaining cards
// are the first string's cards less the second string's (the play table subtracts them).

#include <cstdint>
#include <span>
#include <vector>

#include "protocol/CardString.h"

class IZarnelPlayTable;

struct CLeftCardsMessage_FromServer {
    struct Entry {
        int16_t m_nSeat = 0;
        CardString m_cards = {};
        CardString m_leaveOut = {};
    };
    static constexpr size_t kEntrySize = 34;

    int16_t m_nSeat = 0; // not used
    std::vector<Entry> m_entries;

    // The entries that the body holds whole, however many it declares; false for a body
    // without its 4-byte head.
    bool Decode(std::span<const uint8_t> body);
    void DealWithMessage(IZarnelPlayTable& playTable) const;
};
