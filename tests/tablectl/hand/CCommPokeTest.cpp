#include "tests/tablectl/hand/HandTest.h"

#include "tablectl/hand/CColor_Seperator_Poke.h"
#include "tablectl/hand/CValue_Seperator_Poke.h"

#include <memory>

namespace {

using GroupTest = HandTest;
using LayoutTest = HandTest;
using HitTestTest = HandTest;

std::vector<int> Positions(const CCommPoke& poke)
{
    std::vector<int> xs;
    for (int16_t i = 0; i < poke.GetCount(); ++i) xs.push_back(poke.CardX(i));
    return xs;
}

// A value-grouped row: step 15, raise 25, cards of 71 by 96.
std::unique_ptr<CValue_Seperator_Poke> ValueRow(const std::vector<VC>& cards, bool separator, int16_t xinter = 15)
{
    auto poke = std::make_unique<CValue_Seperator_Poke>();
    poke->Init(xinter, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    poke->SetSeparator(separator);
    Fill(*poke, cards);
    poke->RebuildGroups();
    return poke;
}

TEST_F(GroupTest, ValueGroupsFollowRunsOfEqualValue)
{
    struct Case {
        std::vector<VC> cards;
        bool separator;
        int groups;
    };
    const std::vector<Case> cases = {
        {{{9, 0}, {9, 1}, {9, 2}, {8, 0}}, true, 2},
        {{{9, 0}, {9, 1}, {9, 2}, {8, 0}}, false, 0},
        {{}, true, 0},
        // One value in two separate runs has two entries.
        {{{9, 0}, {8, 1}, {9, 2}}, true, 3},
    };
    for (const Case& c : cases) {
        auto poke = ValueRow(c.cards, c.separator);
        EXPECT_EQ(poke->GroupCount(), c.groups);
    }
    auto poke = ValueRow({{14, 0}, {13, 1}, {13, 2}, {5, 0}}, true);
    EXPECT_EQ(poke->GroupIndexOf(13), 1);
    EXPECT_EQ(poke->GroupIndexOf(5), 2);
    EXPECT_EQ(poke->GroupIndexOf(7), -1);
}

TEST_F(GroupTest, ColourGroupsPutTrumpsFirstAndDropAbsentColours)
{
    struct Case {
        int16_t trump;
        std::vector<VC> cards;
        int groups;
        std::vector<std::pair<int, int>> indexOfKey; // (colour, group index)
    };
    const std::vector<Case> cases = {
        // Places 0, 3, 2, 1: every one held.
        {0, {{5, 0}, {9, 3}, {9, 2}, {9, 1}}, 4, {{0, 0}, {3, 1}, {2, 2}, {1, 3}}},
        // Places 2, 3, 1, 0; colour 1 absent.
        {2, {{5, 2}, {9, 3}, {9, 0}}, 3, {{2, 0}, {3, 1}, {1, -1}, {0, 2}}},
        // Places 4, 3, 2, 1, 0: a joker is a trump, colour 3 absent.
        {4, {{17, 4}, {9, 2}, {9, 1}, {9, 0}}, 4, {{4, 0}, {3, -1}, {2, 1}, {1, 2}, {0, 3}}},
        // No trump card: the trump place goes.
        {0, {{9, 3}, {9, 1}}, 2, {{0, -1}, {3, 0}, {1, 1}}},
        // Colour 2 has only a level card, which stands with the trumps: no group of its own.
        {0, {{2, 2}, {9, 3}, {9, 1}}, 3, {{0, 0}, {3, 1}, {2, -1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trump);
        g_nTrumpColour = c.trump;
        g_nLevelValue = 2;
        CColor_Seperator_Poke poke;
        poke.SetSeparator(true);
        Fill(poke, c.cards);
        poke.RebuildGroups();
        EXPECT_EQ(poke.GroupCount(), c.groups);
        for (auto [colour, index] : c.indexOfKey) EXPECT_EQ(poke.GroupIndexOf(static_cast<uint16_t>(colour)), index) << colour;
    }
}

TEST_F(GroupTest, ColourHandHasNoGroupsWithoutTrumpColour)
{
    CColor_Seperator_Poke poke;
    poke.Init(15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    poke.SetSeparator(true);
    Fill(poke, {{9, 3}, {9, 1}});
    poke.RebuildGroups();
    EXPECT_EQ(poke.GroupCount(), 0);
    EXPECT_EQ(Positions(poke), (std::vector<int>{0, 15}));
}

TEST_F(LayoutTest, ColourOfOnlyTrumpsLeavesNoEmptyGap)
{
    // Trump colour 0, level 2: the 2 of colour 2 is a trump, so the hearts and the clubs are
    // neighbouring groups, one gap apart, and the width counts three groups.
    g_nTrumpColour = 0;
    CColor_Seperator_Poke poke;
    poke.Init(15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    poke.SetSeparator(true);
    Fill(poke, {{2, 2}, {13, 3}, {13, 1}});
    poke.RebuildGroups();
    EXPECT_EQ(Positions(poke), (std::vector<int>{0, 22, 44}));
    EXPECT_EQ(poke.CalcSize().cx, 44 + kW);
}

TEST_F(LayoutTest, PlacesExampleRowWithGaps)
{
    auto poke = ValueRow({{14, 0}, {14, 1}, {13, 0}, {9, 0}, {9, 2}}, true, 13);
    EXPECT_EQ(Positions(*poke), (std::vector<int>{0, 13, 32, 51, 64}));
    const PokeSize size = poke->CalcSize();
    EXPECT_EQ(size.cx, 64 + kW);
    EXPECT_EQ(size.cy, 25 + kH);
    EXPECT_EQ(poke->CardSpan(1), 19);
    EXPECT_EQ(poke->CardSpan(4), kW);
    EXPECT_EQ(poke->SpanWidth(1, 3), 64 - 13);
    EXPECT_EQ(poke->SpanWidth(-1, 3), 0);
}

TEST_F(LayoutTest, PlacesTwentySevenCardRow)
{
    // A dealt hand in the value order with level 2: fifteen runs of equal value.
    const std::vector<VC> hand = {
        {18, 5}, {17, 4}, {2, 3},  {2, 1},  {14, 3}, {14, 0}, {13, 2}, {13, 2}, {13, 1},
        {12, 0}, {11, 3}, {11, 2}, {10, 1}, {9, 3},  {9, 0},  {8, 2},  {7, 1},  {7, 1},
        {6, 0},  {5, 3},  {5, 2},  {5, 0},  {4, 1},  {4, 0},  {3, 3},  {3, 2},  {3, 0}};
    auto grouped = ValueRow(hand, true);
    EXPECT_EQ(Positions(*grouped), (std::vector<int>{0,   21,  42,  57,  78,  93,  114, 129, 144,
                                                      165, 186, 201, 222, 243, 258, 279, 300, 315,
                                                      336, 357, 372, 387, 408, 423, 444, 459, 474}));
    EXPECT_EQ(grouped->CalcSize().cx, 474 + kW);
    EXPECT_EQ(grouped->CalcSize().cy, 25 + kH);

    auto plain = ValueRow(hand, false);
    std::vector<int> steps;
    for (int i = 0; i < 27; ++i) steps.push_back(15 * i);
    EXPECT_EQ(Positions(*plain), steps);
    EXPECT_EQ(plain->CalcSize().cx, 15 * 26 + kW);
}

TEST_F(LayoutTest, OffsetsCountChangesOfValueInUnsortedHand)
{
    // 9 returns after an 8: the third card lies two gaps on, not back in the first group.
    auto poke = ValueRow({{9, 0}, {8, 1}, {9, 2}, {9, 3}}, true);
    EXPECT_EQ(Positions(*poke), (std::vector<int>{0, 21, 42, 57}));
    EXPECT_EQ(poke->CalcSize().cx, 57 + kW);
}

TEST_F(LayoutTest, MeasuresEmptyAndColumnHands)
{
    auto row = ValueRow({}, true);
    EXPECT_EQ(row->CalcSize().cx, 0);
    EXPECT_EQ(row->CalcSize().cy, kH);

    auto column = ValueRow({}, true);
    column->SetVertical(true);
    EXPECT_EQ(column->CalcSize().cx, kW);
    EXPECT_EQ(column->CalcSize().cy, 0);
    Fill(*column, {{9, 0}, {8, 0}, {7, 0}});
    EXPECT_EQ(column->CalcSize().cx, kW);
    EXPECT_EQ(column->CalcSize().cy, 2 * 15 + kH);
}

TEST_F(LayoutTest, CardsWithoutFaceBitmapHaveNoSize)
{
    CValue_Seperator_Poke poke;
    poke.Init(15, 15, 25, 0, 0, 0, nullptr, nullptr);
    Fill(poke, {{9, 0}});
    EXPECT_EQ(poke.CalcSize().cx, 0);
    EXPECT_EQ(poke.CalcSize().cy, 25);
}

// Rows of distinct values, step 15, raise 25: card i spans 15 i to 15 i + 71 when selected
// (y 0 to 96) and 15 i + 25 lower otherwise.
TEST_F(HitTestTest, FindsTheCardUnderThePoint)
{
    struct Case {
        const char* name;
        std::vector<int16_t> selected;
        int x;
        int y;
        int expected;
    };
    const std::vector<Case> cases = {
        {"left edge belongs to the card before", {}, 15, 60, 0},
        {"inside the second card", {}, 16, 60, 1},
        {"last card out to its right edge", {}, 60 + kW, 60, 4},
        {"past the last card", {}, 61 + kW, 60, -1},
        {"above unselected cards", {}, 20, 10, -1},
        {"below unselected cards", {}, 20, 25 + kH, -1},
        {"left of the hand", {}, -1, 60, -1},
        {"raised card above the row", {1}, 40, 10, 1},
        {"raised card ends at its own right edge", {1}, 15 + kW, 10, 1},
        {"nothing right of the raised card's edge", {1}, 16 + kW, 10, -1},
        {"raised strip stops at the next raised card", {1, 3}, 46, 10, 3},
        {"raised card under its own column", {1}, 30, 80, 1},
        {"lower card in front of the raised one's foot", {1}, 31, 80, 2},
        {"raised last card", {4}, 61, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto poke = ValueRow({{14, 0}, {13, 0}, {12, 0}, {11, 0}, {10, 0}}, false);
        for (int16_t s : c.selected) poke->ToggleSelect(static_cast<uint16_t>(s));
        EXPECT_EQ(poke->HitTest(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)), c.expected);
    }
}

TEST_F(HitTestTest, GapBetweenGroupsBelongsToTheCardLeftOfIt)
{
    auto poke = ValueRow({{14, 0}, {14, 1}, {9, 0}}, true);
    // The third card starts at 15 + 15 + 6 = 36.
    EXPECT_EQ(poke->HitTest(33, 60), 1);
    EXPECT_EQ(poke->HitTest(36, 60), 1);
    EXPECT_EQ(poke->HitTest(37, 60), 2);
}

TEST_F(HitTestTest, RaisedCardDoesNotReachPastItsEdgeTowardsDistantRaisedCard)
{
    // Cards 0 and 4 raised, four gaps apart: card 4 starts at 84, card 0 ends at 71. The strip
    // between them shows only the table.
    auto poke = ValueRow({{14, 0}, {13, 0}, {12, 0}, {11, 0}, {10, 0}}, true);
    poke->ToggleSelect(0);
    poke->ToggleSelect(4);
    EXPECT_EQ(poke->HitTest(71, 10), 0);
    EXPECT_EQ(poke->HitTest(78, 10), -1);
    EXPECT_EQ(poke->HitTest(85, 10), 4);
}

TEST_F(HitTestTest, EmptyHandHitsNothing)
{
    auto poke = ValueRow({}, true);
    EXPECT_EQ(poke->HitTest(10, 60), -1);
}

} // namespace
