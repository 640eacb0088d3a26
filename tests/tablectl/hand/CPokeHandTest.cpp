/*
 * Drives CPokeHand, and in a few cases the hand class behind it, through clicks, removals, size
 * queries and settings. The fixture starts each of its cases with an empty type 2 hand whose cards
 * sort by value. Cards enter through AddCard, which sorts them, clicks are aimed by pixel
 * position, and results are read back through the hand or its Poke() object. The card order lives
 * in module-wide variables, so the fixture calls HandTest::SetUp before it makes the hand.
 */
#include "tests/tablectl/hand/HandTest.h"

#include "tablectl/hand/CColor_Seperator_Poke.h"
#include "tablectl/hand/CPokeHand.h"
#include "tablectl/hand/CValue_Seperator_Poke.h"

namespace {

class PokeHandTest : public HandTest {
protected:
    void SetUp() override
    {
        HandTest::SetUp();
        // The step of 15 between cards and the raise of 25 are what the click positions and widths
        // below are worked out from.
        m_hand.CreatePoke(2, 15, 15, 25, 0, 0, 0x00336699, nullptr, FaceBitmap());
        // SetTrump also clears g_bSortWithColour. Without it the type 2 hand would sort by the
        // trump set, and the indices used below could name other cards.
        m_hand.SetTrump(2, 0);
    }
    void Add(const std::vector<VC>& cards)
    {
        for (const VC& c : cards) m_hand.AddCard(static_cast<int16_t>(c.value), static_cast<int16_t>(c.colour));
    }
    // A point in the lower row of unselected card i (no separator).
    void ClickCard(int i) { m_hand.ClickAt(static_cast<int16_t>(15 * i + 5), 60); }
    std::vector<VC> Cards() const { return CardsOf(*m_hand.Poke()); }

    CPokeHand m_hand;
};

// Sorted, the hand is 9/2, 9/1, 9/0, 8/0. A click on index 0 takes the later 9s with it. The point
// (20, 10) lies in card 1's strip, x 15 to 29, and above the row, which starts at y 25. That click
// passes its new state only to later cards, so index 0 stays selected.
TEST_F(PokeHandTest, ClickSelectsLaterCardsOfTheSameValue)
{
    Add({{9, 0}, {9, 1}, {9, 2}, {8, 0}});
    ClickCard(0);
    EXPECT_EQ(m_hand.GetSelectedIndices(), (std::vector<int16_t>{0, 1, 2}));
    // The second 9 is raised now: its strip above the row toggles it and the third off.
    m_hand.ClickAt(20, 10);
    EXPECT_EQ(m_hand.GetSelectedIndices(), (std::vector<int16_t>{0}));
    EXPECT_EQ(m_hand.GetSelectedCount(), 1);
}

// Selection lists indices in click order, not by position, so a reader of it must not assume
// ascending values.
TEST_F(PokeHandTest, SelectionKeepsTheOrderOfClicks)
{
    Add({{14, 0}, {13, 0}, {12, 0}});
    ClickCard(2);
    ClickCard(0);
    EXPECT_EQ(m_hand.GetSelectedIndices(), (std::vector<int16_t>{2, 0}));
}

TEST_F(PokeHandTest, ClickChangesNothingOnColumnOrFaceDownHand)
{
    Add({{14, 0}, {13, 0}});
    m_hand.SetVertical(1);
    ClickCard(0);
    EXPECT_EQ(m_hand.GetSelectedCount(), 0);

    m_hand.SetVertical(0);
    // The fifth argument, 10 instead of 0, is what makes this hand face down. CreatePoke also
    // empties the hand, so the cards are added again.
    m_hand.CreatePoke(2, 15, 15, 25, 10, 0, 0, nullptr, FaceBitmap());
    Add({{14, 0}, {13, 0}});
    ClickCard(0);
    EXPECT_EQ(m_hand.GetSelectedCount(), 0);
}

TEST_F(PokeHandTest, SetVerticalTogglesOnAnyOtherValue)
{
    // A value such as 2 flips the direction on each call, so repeating it undoes it. The closing 0
    // on an already horizontal hand shows that 0 sets the direction and does not flip it.
    m_hand.SetVertical(2);
    EXPECT_TRUE(m_hand.Poke()->Vertical());
    m_hand.SetVertical(2);
    EXPECT_FALSE(m_hand.Poke()->Vertical());
    m_hand.SetVertical(0);
    EXPECT_FALSE(m_hand.Poke()->Vertical());
}

TEST_F(PokeHandTest, OnlySeparatorOneTurnsGapsOn)
{
    Add({{14, 0}, {13, 0}, {12, 0}});
    m_hand.SetSeparator(1);
    // Two steps of 15, one card width of 71 and a gap of 6 at each of the two changes of value
    // give 113. Without gaps the width is 101.
    EXPECT_EQ(m_hand.GetSize().cx, 30 + kW + 2 * 6);
    m_hand.SetSeparator(2);
    EXPECT_EQ(m_hand.GetSize().cx, 30 + kW);
}

TEST_F(PokeHandTest, InitEmptiesCardsAndSelection)
{
    Add({{14, 0}, {13, 0}, {12, 0}});
    ClickCard(2);
    m_hand.CreatePoke(2, 15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    EXPECT_EQ(m_hand.GetCount(), 0);
    EXPECT_EQ(m_hand.GetSelectedCount(), 0);
    EXPECT_TRUE(m_hand.GetSelectedIndices().empty());
}

TEST_F(PokeHandTest, SecondCreatePokeKeepsTheClassAndTakesTheType)
{
    Add({{14, 0}});
    // Type 1 on a new CPokeHand gives a CColor_Seperator_Poke. Here the existing object is set up
    // again, so only its settings change and its cards go.
    m_hand.CreatePoke(1, 20, 18, 30, 0, 1, 0, nullptr, FaceBitmap());
    EXPECT_NE(dynamic_cast<const CValue_Seperator_Poke*>(m_hand.Poke()), nullptr);
    EXPECT_EQ(m_hand.Poke()->PokeType(), 1);
    EXPECT_EQ(m_hand.Poke()->XInter(), 20);
    EXPECT_EQ(m_hand.Poke()->Raise(), 30);
    EXPECT_EQ(m_hand.GetCount(), 0);
}

TEST_F(PokeHandTest, OtherPokeTypesMakeColourGroupedHands)
{
    for (uint16_t type : {0, 1, 4, 13}) {
        CPokeHand hand;
        hand.CreatePoke(type, 15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
        EXPECT_NE(dynamic_cast<const CColor_Seperator_Poke*>(hand.Poke()), nullptr) << type;
        EXPECT_EQ(hand.Poke()->PokeType(), type);
    }
}

TEST_F(PokeHandTest, RemovesSelectedHighestFirst)
{
    // Index 3 is the 11 and index 1 the 13. Taking index 1 out first would move the 11 to index 2,
    // and index 3 would then remove the 10.
    CValue_Seperator_Poke poke;
    Fill(poke, {{14, 0}, {13, 0}, {12, 0}, {11, 0}, {10, 0}});
    poke.ToggleSelect(3);
    poke.ToggleSelect(1);
    poke.RemoveSelected();
    EXPECT_EQ(CardsOf(poke), (std::vector<VC>{{14, 0}, {12, 0}, {10, 0}}));
    EXPECT_TRUE(poke.Selection().empty());
}

TEST_F(PokeHandTest, RemovalKeepsOnlySelectionEntriesThatNameACard)
{
    Add({{14, 0}, {13, 0}, {12, 0}});
    ClickCard(0);
    ClickCard(2);
    // Two cards are left, so index 2 names nothing and is dropped. Indices are not renumbered: the
    // 12 moves to index 1 and is no longer selected.
    m_hand.RemoveCard(13, 0);
    EXPECT_EQ(m_hand.GetSelectedIndices(), (std::vector<int16_t>{0}));
    m_hand.ClearSelection();
    EXPECT_EQ(m_hand.GetSelectedCount(), 0);
}

TEST_F(PokeHandTest, RemovesByCardAndPosition)
{
    Add({{14, 0}, {13, 0}, {13, 0}, {12, 0}, {11, 0}});
    // One call removes one copy, so a 13/0 remains. The 9/0 that follows is not in the hand, and
    // removing it changes nothing.
    m_hand.RemoveCard(13, 0);
    m_hand.RemoveCard(9, 0);
    EXPECT_EQ(Cards(), (std::vector<VC>{{14, 0}, {13, 0}, {12, 0}, {11, 0}}));

    CValue_Seperator_Poke poke;
    Fill(poke, Cards());
    // The start value 7 is neither result, which proves that both the hit and the miss write to
    // found. RemoveCardEx takes the colour first, unlike RemoveCard.
    uint16_t found = 7;
    poke.RemoveCardEx(0, 12, found);
    EXPECT_EQ(found, 1);
    poke.RemoveCardEx(0, 12, found);
    EXPECT_EQ(found, 0);
    poke.RemoveAt(1);
    EXPECT_EQ(CardsOf(poke), (std::vector<VC>{{14, 0}, {11, 0}}));
    poke.RemoveFirst(0);
    EXPECT_EQ(poke.GetCount(), 2);
    // Asking for more cards than the two still held empties the hand.
    poke.RemoveFirst(5);
    EXPECT_EQ(poke.GetCount(), 0);
}

TEST_F(PokeHandTest, UnsortedCardsKeepTheirOrder)
{
    m_hand.AddCardUnsorted(3, 0);
    m_hand.AddCardUnsorted(14, 2);
    m_hand.AddCardUnsorted(0, 10);
    EXPECT_EQ(Cards(), (std::vector<VC>{{3, 0}, {14, 2}, {0, 10}}));
    uint16_t value = 0;
    uint16_t colour = 0;
    EXPECT_TRUE(m_hand.GetCard(1, value, colour));
    EXPECT_EQ(value, 14);
    EXPECT_EQ(colour, 2);
    // Index 3 is one past the last card, and GetCard answers false.
    EXPECT_FALSE(m_hand.GetCard(3, value, colour));
}

TEST_F(PokeHandTest, ClearEmptiesTheHandAndItsGroups)
{
    m_hand.SetSeparator(1);
    Add({{14, 0}, {13, 0}});
    m_hand.Clear();
    EXPECT_EQ(m_hand.GetCount(), 0);
    EXPECT_EQ(m_hand.Poke()->GroupCount(), 0);
    // An empty hand has no width but keeps the height of one card, without the raise of 25.
    EXPECT_EQ(m_hand.GetSize().cx, 0);
    EXPECT_EQ(m_hand.GetSize().cy, kH);
}

TEST_F(PokeHandTest, KeepsRaiseAndBackgroundColour)
{
    EXPECT_EQ(m_hand.Poke()->BkColor(), 0x00336699u);
    m_hand.SetBkColor(0x00010203);
    EXPECT_EQ(m_hand.Poke()->BkColor(), 0x00010203u);
    m_hand.SetRaiseHeight(0);
    Add({{14, 0}});
    EXPECT_EQ(m_hand.GetSize().cy, kH);
}

TEST_F(PokeHandTest, HandWithoutHandObjectDoesNothing)
{
    CPokeHand hand;
    hand.AddCard(14, 0);
    hand.ClickAt(5, 60);
    // The level is module-wide, so SetTrump writes it even when there is no hand object to sort
    // again.
    hand.SetTrump(5, 1);
    EXPECT_EQ(hand.GetCount(), 0);
    EXPECT_EQ(hand.GetSelectedCount(), 0);
    EXPECT_EQ(hand.Poke(), nullptr);
    EXPECT_EQ(g_nLevelValue, 5);
}

TEST(ColourHandSelection, IdenticalCardsFollowUpToTheLimit)
{
    CColor_Seperator_Poke poke;
    poke.Init(15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
    Fill(poke, {{9, 1}, {9, 1}, {9, 1}, {9, 2}});
    // ToggleSelect sets the state of the clicked card first, and SelectSameValue then gives that
    // state to the cards that follow it. The limit of 2 includes the clicked card, and -1 means no
    // limit. In this class a follower must match in colour too, so 9/2 is left out.
    poke.ToggleSelect(0);
    poke.SelectSameValue(0, 2);
    EXPECT_EQ(poke.Selection(), (std::vector<int16_t>{0, 1}));
    poke.ToggleSelect(0);
    poke.SelectSameValue(0, 2);
    EXPECT_TRUE(poke.Selection().empty());
    poke.ToggleSelect(0);
    poke.SelectSameValue(0, -1);
    EXPECT_EQ(poke.Selection(), (std::vector<int16_t>{0, 1, 2}));
}

} // namespace
