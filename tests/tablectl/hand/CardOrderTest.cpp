/*
 * Checks how the three module-wide settings, level, trump colour and sort-with-colour, decide the
 * order of a hand. The table case writes them directly and calls Sort, while the others go through
 * CPokeHand, whose constructor chain and SetTrump change them as a side effect. A hand keeps its
 * cards in the order of its last sort, so a changed setting shows only after the next one.
 */
#include "tests/tablectl/hand/HandTest.h"

#include "tablectl/hand/CColor_Seperator_Poke.h"
#include "tablectl/hand/CPokeHand.h"
#include "tablectl/hand/CValue_Seperator_Poke.h"

namespace {

using CardOrderTest = HandTest;

// With withColour 0 the value set applies whatever the trump colour. With 1, a trump of -1 gives
// the colour set and a real colour gives the trump set.
struct OrderCase {
    const char* name;
    int16_t level;
    int16_t trump;
    int32_t withColour;
    std::vector<VC> cards;
    std::vector<VC> sorted;
};

TEST_F(CardOrderTest, SortsByEachRuleSet)
{
    // In the last case, level 7 and trump colour 2, the 7/2 leads, followed by the other 7s from
    // colour 3 down. The rest of colour 2 comes next, 12 then 3, and the remaining colours follow
    // from 3 down to 0.
    const std::vector<OrderCase> cases = {
        {"value set, level 2", 2, -1, 0,
         {{2, 0}, {18, 5}, {14, 3}, {2, 3}, {17, 4}},
         {{18, 5}, {17, 4}, {2, 3}, {2, 0}, {14, 3}}},
        {"value set, level 7, equal values colour descending", 7, 0, 0,
         {{3, 1}, {7, 0}, {14, 0}, {7, 2}, {3, 3}, {13, 1}, {17, 4}, {8, 2}},
         {{17, 4}, {7, 2}, {7, 0}, {14, 0}, {13, 1}, {8, 2}, {3, 3}, {3, 1}}},
        {"value set, level 14", 14, -1, 0,
         {{13, 0}, {14, 1}, {18, 5}, {12, 3}, {14, 2}},
         {{18, 5}, {14, 2}, {14, 1}, {13, 0}, {12, 3}}},
        {"colour set, level 2", 2, -1, 1,
         {{9, 0}, {2, 1}, {14, 0}, {13, 3}, {17, 4}, {5, 3}, {18, 5}, {10, 2}},
         {{18, 5}, {17, 4}, {2, 1}, {13, 3}, {5, 3}, {10, 2}, {14, 0}, {9, 0}}},
        {"colour set, level 10", 10, -1, 1,
         {{10, 3}, {14, 1}, {3, 1}, {9, 3}, {11, 0}},
         {{10, 3}, {9, 3}, {14, 1}, {3, 1}, {11, 0}}},
        {"trump set, trump colour 0, level 2", 2, 0, 1,
         {{14, 3}, {2, 2}, {5, 0}, {2, 0}, {17, 4}, {13, 0}, {9, 1}, {2, 3}, {18, 5}},
         {{18, 5}, {17, 4}, {2, 0}, {2, 3}, {2, 2}, {13, 0}, {5, 0}, {14, 3}, {9, 1}}},
        {"trump set, trump colour 2, level 7", 7, 2, 1,
         {{7, 0}, {3, 2}, {7, 2}, {14, 3}, {12, 2}, {7, 3}, {14, 0}, {4, 1}},
         {{7, 2}, {7, 3}, {7, 0}, {12, 2}, {3, 2}, {14, 3}, {4, 1}, {14, 0}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_nLevelValue = c.level;
        g_nTrumpColour = c.trump;
        g_bSortWithColour = c.withColour;
        // This class leaves the settings as the case wrote them, while a CValue_Seperator_Poke
        // made here would set the trump colour to 0. Fill keeps the given order, so Sort must be
        // called.
        CColor_Seperator_Poke poke;
        Fill(poke, c.cards);
        poke.Sort();
        EXPECT_EQ(CardsOf(poke), c.sorted);
    }
}

TEST_F(CardOrderTest, ValueHandSetsTrumpColourZero)
{
    EXPECT_EQ(g_nTrumpColour, -1);
    CValue_Seperator_Poke poke;
    EXPECT_EQ(g_nTrumpColour, 0);
    EXPECT_EQ(poke.GroupGap(), 6);
    EXPECT_EQ(poke.PokeType(), 2);
}

TEST_F(CardOrderTest, HandSortedBeforeFirstSetTrumpUsesTrumpSetUntilSetTrumpClearsColour)
{
    CPokeHand hand;
    hand.CreatePoke(2, 15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    for (VC c : std::vector<VC>{{14, 3}, {5, 0}, {2, 2}, {13, 1}}) hand.AddCard(static_cast<int16_t>(c.value), static_cast<int16_t>(c.colour));
    // Trump set with colour 0: the level card, then colour 0, then colours from 3 down.
    EXPECT_EQ(CardsOf(*hand.Poke()), (std::vector<VC>{{2, 2}, {5, 0}, {14, 3}, {13, 1}}));

    // SetTrump sorts the cards already held. The 5/0 loses its place as a trump and falls behind
    // 14 and 13.
    hand.SetTrump(2, 0);
    EXPECT_EQ(g_bSortWithColour, 0);
    EXPECT_EQ(CardsOf(*hand.Poke()), (std::vector<VC>{{2, 2}, {14, 3}, {13, 1}, {5, 0}}));

    // Nothing sets the colour order back; the level still changes and every hand re-sorts.
    hand.SetTrump(13, 1);
    EXPECT_EQ(g_bSortWithColour, 0);
    EXPECT_EQ(g_nLevelValue, 13);
    // With level 13 the 2 is an ordinary card again and drops from first to last.
    EXPECT_EQ(CardsOf(*hand.Poke()), (std::vector<VC>{{13, 1}, {14, 3}, {5, 0}, {2, 2}}));
}

TEST_F(CardOrderTest, SettingsAreSharedByEveryHand)
{
    CPokeHand first;
    CPokeHand second;
    first.CreatePoke(2, 15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    second.CreatePoke(2, 15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    second.AddCard(9, 0);
    second.AddCard(5, 1);
    // The call goes to the hand without cards, yet it changes the order for both.
    first.SetTrump(5, 0);
    // The order changed for both, but only the hand that sorted again shows it.
    EXPECT_EQ(CardsOf(*second.Poke()), (std::vector<VC>{{9, 0}, {5, 1}}));
    // Adding any card sorts the whole hand, so the 5, now the level card, moves ahead of the 9.
    second.AddCard(3, 3);
    EXPECT_EQ(CardsOf(*second.Poke()), (std::vector<VC>{{5, 1}, {9, 0}, {3, 3}}));
}

} // namespace
