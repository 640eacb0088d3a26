#pragma once
// Shared by the hand tests: the module-wide card order back at its start values around every
// case, and cards written as (value, colour) pairs.

#include "common/card.h"
#include "tablectl/hand/CCommPoke.h"
#include "tablectl/hand/CardOrder.h"

#include <gtest/gtest.h>

#include <vector>

class HandTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        g_nLevelValue = 2;
        g_nTrumpColour = -1;
        g_bSortWithColour = 1;
    }
};

struct VC {
    int value;
    int colour;
    friend bool operator==(const VC&, const VC&) = default;
};

inline std::vector<VC> CardsOf(const CCommPoke& poke)
{
    std::vector<VC> out;
    for (int16_t i = 0; i < poke.GetCount(); ++i) out.push_back({poke.CardAt(i)->m_nValue, poke.CardAt(i)->m_nColor});
    return out;
}

inline void Fill(CCommPoke& poke, const std::vector<VC>& cards)
{
    for (const VC& c : cards) {
        const card k{c.colour, c.value};
        poke.AddCards(1, &k);
    }
}

inline void PrintTo(const VC& c, std::ostream* os) { *os << c.value << "/" << c.colour; }

// A face bitmap of 13 by 5 cards of 71 by 96 pixels, kept for the whole run.
constexpr int kW = 71;
constexpr int kH = 96;
inline HBITMAP FaceBitmap()
{
    static const HBITMAP face = CreateCompatibleBitmap(nullptr, 13 * kW, 5 * kH);
    return face;
}
