#pragma once
// 632: the running hand after a reconnect: my cards, every seat's pass state and card
// count, and the plays of the running trick.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/CardString.h"

class IZarnelPlayTable;

struct CHandStateMessage_FromServer {
    struct Head {
        int16_t m_nHandNo = 0;
        int16_t m_nTrickNo = 0;  // from 0; the controls are given it + 1
        int16_t m_nSeatToAct = 0;
        int16_t m_nNoPass = 0;   // non-zero: on my turn my pass light stays off
        CardString m_myCards = {};
        CardString m_leaveOut = {}; // taken away from my cards as in 616
        int16_t m_nPassState[4] = {}; // 1: passed in this trick
        int16_t m_nCardCount[4] = {};
        int16_t m_nPlays = 0;
    };
    struct Play {
        int16_t m_nSeat = 0;
        int16_t m_nCount = 0;
        CardString m_cards = {};
    };
    static constexpr size_t kPlaySize = 20;

    Head m_head;
    std::vector<Play> m_plays;

    // The plays that the body holds whole, however many it declares, with their card counts
    // bounded by their strings; false for a body without its 58-byte head.
    bool Decode(std::span<const uint8_t> body);
    void DealWithMessage(IZarnelPlayTable& playTable) const;
};
static_assert(sizeof(CHandStateMessage_FromServer::Head) == 58);
static_assert(offsetof(CHandStateMessage_FromServer::Head, m_myCards) == 8);
static_assert(offsetof(CHandStateMessage_FromServer::Head, m_leaveOut) == 24);
static_assert(offsetof(CHandStateMessage_FromServer::Head, m_nPassState) == 40);
static_assert(offsetof(CHandStateMessage_FromServer::Head, m_nCardCount) == 48);
static_assert(offsetof(CHandStateMessage_FromServer::Head, m_nPlays) == 56);
static_assert(sizeof(CHandStateMessage_FromServer::Play) == CHandStateMessage_FromServer::kPlaySize);
