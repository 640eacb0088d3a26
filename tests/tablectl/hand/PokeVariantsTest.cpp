// The hand classes of other games: which class each poke type makes, and what each changes
// in grouping, selection and faces.
#include "tests/tablectl/hand/HandTest.h"

#include "tablectl/hand/CColor_Seperator_Poke.h"
#include "tablectl/hand/CMix_Poke.h"
#include "tablectl/hand/CNmgA_Poke.h"
#include "tablectl/hand/CPokeHand.h"
#include "tablectl/hand/CRealJoke_Poke.h"
#include "tablectl/hand/CRoyal_Poke.h"
#include "tablectl/hand/CThree_Five_Poke1.h"
#include "tablectl/hand/CValue_Seperator_Poke.h"
#include "tablectl/hand/CWind_Poke.h"

#include <optional>
#include <typeinfo>

namespace {

// Making a hand can overwrite the module-wide order, so a test that needs its own trump colour
// sets it after Make and before adding cards.
class PokeVariantsTest : public HandTest {
protected:
    // A new hand each time: a second CreatePoke keeps the class of the first.
    CCommPoke& Make(uint16_t type)
    {
        m_hand = CPokeHand();
        m_hand.CreatePoke(type, 15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
        // Poke() gives read-only access, and the cast lets tests call the changing methods
        // directly. The object belongs to m_hand, so use the reference only until the next Make.
        return const_cast<CCommPoke&>(*m_hand.Poke());
    }
    void Add(const std::vector<VC>& cards)
    {
        for (const VC& c : cards) m_hand.AddCard(static_cast<int16_t>(c.value), static_cast<int16_t>(c.colour));
    }
    // The face cell of card i in cells (column, row), or none.
    std::optional<std::pair<int, int>> Cell(const CCommPoke& poke, int16_t i)
    {
        // The marker values show that GetFacePos leaves both outputs untouched when it returns
        // false.
        uint16_t x = 0xBEEF;
        uint16_t y = 0xBEEF;
        if (!poke.GetFacePos(i, x, y)) {
            EXPECT_EQ(x, 0xBEEF);
            EXPECT_EQ(y, 0xBEEF);
            return std::nullopt;
        }
        // Dividing the bitmap offset by the card size gives the cell: 14/3 at x 852, y 288 is
        // column 12, row 3.
        return std::pair{x / kW, y / kH};
    }

    CPokeHand m_hand;
};

} // namespace

TEST_F(PokeVariantsTest, FactoryMakesTheClassOfEachPokeType)
{
    struct Case {
        uint16_t type;
        // A type_info cannot be copied, but typeid objects live as long as the program, so a
        // reference is enough.
        const std::type_info& made;
    };
    const Case cases[] = {
        {0, typeid(CColor_Seperator_Poke)}, {1, typeid(CColor_Seperator_Poke)},  {2, typeid(CValue_Seperator_Poke)},
        {3, typeid(CThree_Five_Poke)},      {4, typeid(CColor_Seperator_Poke)},  {7, typeid(CColor_Seperator_Poke)},
        {8, typeid(CWind_Poke)},            {9, typeid(CMix_Poke)},              {10, typeid(CRealJoke_Poke)},
        {11, typeid(CThree_Five_Poke1)},    {12, typeid(CRoyal_Poke)},           {13, typeid(CColor_Seperator_Poke)},
        {14, typeid(CNmgA_Poke)},           {15, typeid(CColor_Seperator_Poke)}, {400, typeid(CColor_Seperator_Poke)},
    };
    // Types without a class of their own, such as 15 and 400, fall back to CColor_Seperator_Poke
    // but still report the number they were asked for. Each pass needs a new CPokeHand because the
    // class is fixed by the first CreatePoke.
    for (const Case& c : cases) {
        CPokeHand hand;
        hand.CreatePoke(c.type, 15, 15, 25, 0, 0, 0, nullptr, FaceBitmap());
        const CCommPoke& poke = *hand.Poke();
        EXPECT_EQ(typeid(poke), c.made) << c.type;
        EXPECT_EQ(poke.PokeType(), static_cast<int16_t>(c.type)) << "the requested type is kept";
    }
}

TEST_F(PokeVariantsTest, NmgATrumpAceStandsInAGroupOfItsOwn)
{
    CCommPoke& poke = Make(14);
    g_nTrumpColour = 0;
    m_hand.SetSeparator(1);
    Add({{14, 0}, {14, 2}, {3, 1}, {18, 5}});
    EXPECT_EQ(CardsOf(poke), (std::vector<VC>{{14, 0}, {18, 5}, {3, 1}, {14, 2}}));
    poke.RebuildGroups();
    // The trump ace, the joker, the 3 and the other ace each form a group. Three boundaries lie
    // before the last card, so its x is 45 for the steps plus 18 for the gaps, or 63.
    EXPECT_EQ(poke.GroupCount(), 4);
    EXPECT_EQ(poke.GroupsBetween(0, 3), 3) << "the two aces are three groups apart";
    EXPECT_EQ(poke.CardX(3), 15 * 3 + 6 * 3);

    // Aces next to each other: the trump ace's run ends at the first other ace.
    m_hand.Clear();
    Add({{14, 0}, {14, 3}, {14, 1}, {13, 2}});
    poke.RebuildGroups();
    // The groups are 14/0 alone, then 14/3 with 14/1, then 13/2. Equal value is not enough to join
    // the trump ace to the others.
    EXPECT_EQ(poke.GroupCount(), 3);
    EXPECT_EQ(poke.GroupsBetween(0, 1), 1);
    EXPECT_EQ(poke.GroupsBetween(1, 2), 0);
    EXPECT_EQ(poke.GroupsBetween(2, 3), 1);
    // With separators off, GroupsBetween answers 0 even for cards of different groups, so no gap
    // is added to positions.
    m_hand.SetSeparator(0);
    EXPECT_EQ(poke.GroupsBetween(0, 3), 0);
}

TEST_F(PokeVariantsTest, WindTrumpsFormTheTrumpGroup)
{
    CCommPoke& poke = Make(8);
    g_nTrumpColour = 1;
    m_hand.SetSeparator(1);
    Add({{9, 1}, {5, 0}, {2, 3}, {9, 0}});
    poke.RebuildGroups();
    // IsTrump takes the colour first. The 5 of colour 0 and the 2 of colour 3 count as trumps
    // although the trump colour is 1, while the 9 of colour 3 does not.
    EXPECT_TRUE(poke.IsTrump(0, 5));
    EXPECT_TRUE(poke.IsTrump(3, 2));
    EXPECT_FALSE(poke.IsTrump(3, 9));
    EXPECT_EQ(CardsOf(poke), (std::vector<VC>{{2, 3}, {9, 1}, {5, 0}, {9, 0}}));
    EXPECT_EQ(poke.GroupsBetween(0, 2), 0) << "wind trumps of three colours share one group";
    EXPECT_GT(poke.GroupsBetween(0, 3), 0);
}

TEST_F(PokeVariantsTest, SomeCardsSelectNoGroup)
{
    struct Case {
        const char* name;
        uint16_t type;
        int trump;
        std::vector<VC> cards;
        int16_t clicked;
        std::vector<int16_t> selected;
    };
    const Case cases[] = {
        {"royal joker alone", 12, 0, {{18, 5}, {18, 5}, {9, 0}}, 0, {0}},
        {"royal plain card with its value", 12, 0, {{9, 3}, {9, 0}, {4, 1}}, 0, {0, 1}},
        {"NmgA trump ace alone", 14, 2, {{14, 2}, {14, 2}, {9, 0}}, 0, {0}},
        {"NmgA other ace with its value", 14, 2, {{14, 2}, {14, 1}, {14, 0}}, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructors of types 12 and 14 change the settings, so each case starts again from
        // the defaults.
        Reset();
        CCommPoke& poke = Make(c.type);
        // This must follow Make, since the type 14 constructor would replace a trump colour of 2
        // with 0.
        g_nTrumpColour = static_cast<int16_t>(c.trump);
        Fill(poke, c.cards);
        // The clicked card is toggled first, and SelectGroup then decides which later cards follow
        // it. In the first case the second 18/5 stays unselected although it is identical. In the
        // last, clicking index 1 takes index 2 but not the trump ace before it.
        poke.ToggleSelect(static_cast<uint16_t>(c.clicked));
        m_hand.SelectGroup(c.clicked, -1);
        EXPECT_EQ(poke.Selection(), c.selected);
    }
}

TEST_F(PokeVariantsTest, FacesOfTheSpecialCards)
{
    using Cells = std::vector<std::optional<std::pair<int, int>>>;
    const auto cell = [](int column, int row) { return std::optional<std::pair<int, int>>{{column, row}}; };
    struct Case {
        const char* name;
        uint16_t type;
        std::vector<VC> cards;
        Cells cells;
    };
    // A plain card's column is its value less 2 and its row is its colour, so 10/2 is at (8, 2).
    // The jokers 17 and 18 take columns 0 and 1 of row 4. For NmgA cards of value 0 the column in
    // row 4 is the colour less 4: 11 gives 7, while 12 has no face.
    const Case cases[] = {
        {"standard cells", 1, {{2, 0}, {14, 3}, {17, 4}, {18, 5}, {15, 0}, {9, 6}},
         {cell(0, 0), cell(12, 3), cell(0, 4), cell(1, 4), std::nullopt, std::nullopt}},
        {"royal specials", 12, {{19, 6}, {19, 7}, {17, 4}, {10, 2}}, {cell(3, 4), cell(2, 4), cell(0, 4), cell(8, 2)}},
        {"NmgA specials", 14, {{0, 4}, {0, 7}, {0, 11}, {0, 12}, {13, 1}},
         {cell(0, 4), cell(3, 4), cell(7, 4), std::nullopt, cell(11, 1)}},
        // The wild card represents no card: it has no face and is drawn from the first back.
        {"wild card without a represented card", 10, {{9, 6}, {9, 2}}, {std::nullopt, cell(7, 2)}},
        {"hidden card", 9, {{-1, -1}, {9, 2}}, {std::nullopt, cell(7, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommPoke& poke = Make(c.type);
        poke.ClearCards();
        Fill(poke, c.cards);
        // Fill does not sort, so card i still matches entry i of the expected cells.
        for (int16_t i = 0; i < poke.GetCount(); ++i) EXPECT_EQ(Cell(poke, i), c.cells[size_t(i)]) << i;
    }
}

TEST_F(PokeVariantsTest, MixedRowHidesCardsOfNoColourOrValue)
{
    CMix_Poke poke;
    // A -1 in either field is enough to hide a card.
    Fill(poke, {{-1, -1}, {9, -1}, {-1, 2}, {9, 2}});
    const bool hidden[] = {true, true, true, false};
    for (int16_t i = 0; i < 4; ++i) EXPECT_EQ(poke.IsHidden(i), hidden[i]) << i;
    // Index 4 is one past the last card and counts as not hidden.
    EXPECT_FALSE(poke.IsHidden(4));
}
