// The card orders of every hand class the factory makes: table-driven orders of the variants
// and a property check that each is a strict weak ordering over every card.
#include "tests/tablectl/hand/HandTest.h"

#include "tablectl/hand/CPokeHand.h"

#include <string>
#include <vector>

namespace {

// One poke type of every hand class.
constexpr uint16_t kClassTypes[] = {1, 2, 3, 8, 9, 10, 11, 12, 14};

// Making the hand may write the module-wide order, so callers set level, trump colour and colour
// sorting after this call, never before it.
CPokeHand MakeHand(uint16_t type)
{
    CPokeHand hand;
    hand.CreatePoke(type, 15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    return hand;
}

// Each AddCard sorts, so the hand is in its final order after the last one. The cards stay in the
// hand, and a second call on the same hand would add to them.
std::vector<VC> Sorted(CPokeHand& hand, const std::vector<VC>& cards)
{
    for (const VC& c : cards) hand.AddCard(static_cast<int16_t>(c.value), static_cast<int16_t>(c.colour));
    return CardsOf(*hand.Poke());
}

class VariantOrderTest : public HandTest {};

// The cards of every game: the four colours, the jokers, the variants' special cards above the
// jokers and a hidden card.
std::vector<card> AllCards()
{
    // The list holds 52 plain cards and 6 special ones, 58 in all. The check below is cubic in
    // this number, about 195,000 triples for each combination of settings, so every card added
    // here costs time. Note that card takes the colour first, the reverse of VC.
    std::vector<card> all;
    for (int colour = 0; colour < 4; ++colour)
        for (int value = 2; value <= 14; ++value) all.push_back(card{colour, value});
    for (card special : {card{4, 17}, card{5, 18}, card{6, 19}, card{7, 19}, card{6, 15}, card{-1, -1}})
        all.push_back(special);
    return all;
}

std::string Name(const card& c) { return std::to_string(c.m_nValue) + "/" + std::to_string(c.m_nColor); }

// The first pair or triple of cards that breaks a strict weak ordering (irreflexive,
// asymmetric, transitive, and with transitive incomparability), or "" for none.
template <class Less>
std::string FirstViolation(const std::vector<card>& all, Less before)
{
    const size_t n = all.size();
    // Every pair is compared once and stored at row i, column j, so the triple loop reads a table
    // and does not call the order again.
    std::vector<char> less(n * n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) less[i * n + j] = before(all[i], all[j]) ? 1 : 0;
    const auto lt = [&](size_t i, size_t j) { return less[i * n + j] != 0; };
    // Two cards are equivalent when neither goes before the other, which need not mean they are
    // the same card.
    const auto eq = [&](size_t i, size_t j) { return !lt(i, j) && !lt(j, i); };
    for (size_t i = 0; i < n; ++i) {
        if (lt(i, i)) return Name(all[i]) + " before itself";
        for (size_t j = 0; j < n; ++j) {
            // A card compared with itself was already ruled out above, so a hit here names two
            // different cards.
            if (lt(i, j) && lt(j, i)) return Name(all[i]) + " and " + Name(all[j]) + " each before the other";
            for (size_t k = 0; k < n; ++k) {
                if (lt(i, j) && lt(j, k) && !lt(i, k))
                    return Name(all[i]) + " < " + Name(all[j]) + " < " + Name(all[k]) + " but not the first before the last";
                // Sort algorithms such as std::sort rely on this rule as well. If a ties with b
                // and b ties with c, but a goes before c, the result could depend on the order of
                // the input.
                if (eq(i, j) && eq(j, k) && !eq(i, k))
                    return Name(all[i]) + " ~ " + Name(all[j]) + " ~ " + Name(all[k]) + " but the first and last differ";
            }
        }
    }
    return "";
}

} // namespace

TEST_F(VariantOrderTest, EachVariantSortsByItsOwnOrder)
{
    struct Case {
        const char* name;
        uint16_t type;
        int trump; // set after the hand is made
        int level; // -1: as the constructor left it
        std::vector<VC> cards;
        std::vector<VC> sorted;
    };
    // With trump colour 1, type 3 puts the jokers first, then the 5s, 3s and 2s, each with its
    // trump colour card leading. The rest of colour 1 follows, 14 then 4, and the plain cards come
    // last. Type 11 differs in placing the 5s above the jokers.
    const Case cases[] = {
        {"three-five, no trump", 3, -1, -1, {{5, 0}, {18, 5}, {3, 2}, {14, 1}, {2, 3}},
         {{18, 5}, {5, 0}, {3, 2}, {2, 3}, {14, 1}}},
        {"second three-five, no trump", 11, -1, -1, {{5, 0}, {18, 5}, {3, 2}, {14, 1}, {2, 3}},
         {{5, 0}, {18, 5}, {3, 2}, {2, 3}, {14, 1}}},
        {"three-five plain colours", 3, -1, -1, {{4, 0}, {14, 0}, {9, 3}, {5, 1}, {5, 3}, {17, 4}},
         {{17, 4}, {5, 3}, {5, 1}, {9, 3}, {14, 0}, {4, 0}}},
        {"three-five, trump colour 1", 3, 1, -1,
         {{4, 1}, {14, 1}, {2, 0}, {2, 1}, {3, 2}, {3, 1}, {5, 0}, {5, 1}, {17, 4}, {18, 5}, {9, 3}, {14, 0}},
         {{18, 5}, {17, 4}, {5, 1}, {5, 0}, {3, 1}, {3, 2}, {2, 1}, {2, 0}, {14, 1}, {4, 1}, {9, 3}, {14, 0}}},
        {"second three-five, trump colour 1", 11, 1, -1,
         {{4, 1}, {14, 1}, {2, 0}, {2, 1}, {3, 2}, {3, 1}, {5, 0}, {5, 1}, {17, 4}, {18, 5}, {9, 3}},
         {{5, 1}, {5, 0}, {18, 5}, {17, 4}, {3, 1}, {3, 2}, {2, 1}, {2, 0}, {14, 1}, {4, 1}, {9, 3}}},
        {"wind, no trump, level 2", 8, -1, -1, {{3, 0}, {5, 2}, {2, 1}, {14, 3}, {2, 3}, {18, 5}, {17, 4}, {9, 0}},
         {{18, 5}, {17, 4}, {2, 3}, {2, 1}, {5, 2}, {3, 0}, {14, 3}, {9, 0}}},
        {"wind, trump colour 2", 8, 2, -1, {{9, 2}, {14, 2}, {3, 0}, {5, 3}, {14, 3}, {18, 5}, {7, 1}},
         {{18, 5}, {5, 3}, {9, 2}, {14, 2}, {3, 0}, {14, 3}, {7, 1}}},
        {"royal, level 7", 12, -1, 7, {{7, 0}, {14, 1}, {19, 6}, {17, 4}, {9, 3}, {9, 1}, {7, 3}},
         {{19, 6}, {17, 4}, {7, 0}, {7, 3}, {14, 1}, {9, 3}, {9, 1}}},
        {"NmgA, trump colour 0", 14, 0, -1, {{14, 0}, {14, 2}, {3, 1}, {18, 5}}, {{14, 0}, {18, 5}, {3, 1}, {14, 2}}},
        {"NmgA, trump colour 2", 14, 2, -1, {{14, 0}, {14, 2}, {2, 1}, {17, 4}, {3, 3}, {13, 0}},
         {{14, 2}, {17, 4}, {3, 3}, {2, 1}, {14, 0}, {13, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CPokeHand hand = MakeHand(c.type);
        // The trump colour goes in after MakeHand, because the constructors of types 12 and 14 set
        // it to 0.
        g_nTrumpColour = static_cast<int16_t>(c.trump);
        // A level of -1 keeps what the constructor chose: 3 for types 3 and 11, 2 for type 8.
        if (c.level >= 0) g_nLevelValue = static_cast<int16_t>(c.level);
        EXPECT_EQ(Sorted(hand, c.cards), c.sorted);
    }
}

TEST_F(VariantOrderTest, ConstructorsSetTheModuleWideOrder)
{
    struct Case {
        uint16_t type;
        int level;
        int trump;
        int sortWithColour;
    };
    // Each starts from level 9, trump colour 3 and sorting with colour.
    const Case cases[] = {{1, 9, 3, 1}, {3, 3, 3, 1}, {11, 3, 3, 1}, {8, 2, 3, 1}, {9, 9, 3, 1},
                          {10, 9, 0, 0}, {12, 9, 0, 0}, {14, 9, 0, 0}, {2, 9, 0, 1}};
    // Types 3, 11 and 8 write the level, types 10, 12 and 14 the trump colour and colour sorting,
    // and type 2 only the trump colour. Types 1 and 9 leave all three alone. The start values
    // differ from every value written, so each write shows up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        g_nLevelValue = 9;
        g_nTrumpColour = 3;
        g_bSortWithColour = 1;
        const CPokeHand hand = MakeHand(c.type);
        EXPECT_EQ(hand.Poke()->PokeType(), c.type);
        EXPECT_EQ(g_nLevelValue, c.level);
        EXPECT_EQ(g_nTrumpColour, c.trump);
        EXPECT_EQ(g_bSortWithColour, c.sortWithColour);
    }
}

TEST_F(VariantOrderTest, ThreeFiveVariantsKeepRankTablesOfTheirOwn)
{
    // Whichever sorts first, the other still sorts by its own ranks.
    for (bool secondFirst : {false, true}) {
        SCOPED_TRACE(secondFirst);
        // Both hands exist before either sorts, so neither constructor can hide ranks left behind
        // by the other hand's sort.
        CPokeHand first = MakeHand(secondFirst ? 11 : 3);
        CPokeHand second = MakeHand(secondFirst ? 3 : 11);
        g_nTrumpColour = 1;
        const std::vector<VC> cards = {{17, 4}, {5, 0}, {18, 5}};
        // Only the side effect matters here: this sort builds the first hand's rank table. If the
        // classes shared one table, the second hand would place the 5 on the wrong side of the
        // jokers.
        Sorted(first, cards);
        const std::vector<VC> expected =
            secondFirst ? std::vector<VC>{{18, 5}, {17, 4}, {5, 0}} : std::vector<VC>{{5, 0}, {18, 5}, {17, 4}};
        EXPECT_EQ(Sorted(second, cards), expected);
    }
}

TEST_F(VariantOrderTest, EveryOrderIsAStrictWeakOrdering)
{
    const std::vector<card> all = AllCards();
    int checked = 0;
    for (uint16_t type : kClassTypes) {
        // The range runs from no trump, -1, through the four plain colours to 4 and 5, the colours
        // of the two jokers.
        for (int trump : {-1, 0, 1, 2, 3, 4, 5}) {
            for (int level : {2, 3, 5, 14}) {
                for (int sortWithColour : {0, 1}) {
                    Reset();
                    CPokeHand hand = MakeHand(type);
                    // These three writes must stand between MakeHand, which may overwrite them,
                    // and the first AddCard, whose sort already uses them.
                    g_nTrumpColour = static_cast<int16_t>(trump);
                    g_nLevelValue = static_cast<int16_t>(level);
                    g_bSortWithColour = sortWithColour;
                    // The first sort builds what an order needs (the three-five rank tables).
                    hand.AddCard(9, 0);
                    // CardBefore compares any two cards, so the hand needs only the one card that
                    // triggered the sort, not the whole list.
                    const CCommPoke& poke = *hand.Poke();
                    EXPECT_EQ(FirstViolation(all, [&](const card& a, const card& b) { return poke.CardBefore(a, b); }),
                              "")
                        << "type " << type << ", trump " << trump << ", level " << level << ", with colour "
                        << sortWithColour;
                    ++checked;
                }
            }
        }
    }
    // The total of 504 confirms that every combination was reached. Adding a type, trump colour or
    // level above means changing the matching factor here.
    EXPECT_EQ(checked, 9 * 7 * 4 * 2);
}
