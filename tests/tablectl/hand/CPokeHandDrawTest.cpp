// A hand paints itself onto its owner's context: face-up rows with the selection raised,
// face-down rows and columns from the back strip, face-up columns, and the error text.

#include "tablectl/hand/CPokeHand.h"
#include "tests/tablectl/TableAssets.h"
#include "tests/tablectl/hand/HandTest.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

constexpr int kCardW = 20;
constexpr int kCardH = 28;
constexpr int kRaise = 10;
constexpr COLORREF kPaper = RGB(255, 255, 255);

class PokeHandDraw : public HandTest {
protected:
    void SetUp() override
    {
        HandTest::SetUp();
        m_dc.CreateCompatibleDC(nullptr);
        m_dc.SelectObject(m_target);
        m_dc.FillSolidRect(0, 0, 300, 200, kPaper);
    }
    void TearDown() override
    {
        m_dc.SelectObject(HBITMAP{});
        for (HBITMAP b : {m_face, m_backs, m_target}) DeleteObject(b);
        HandTest::TearDown();
    }
    void Make(int16_t mode, int16_t backColumn = 0)
    {
        m_hand.CreatePoke(2, 15, 15, kRaise, mode, backColumn, 0, m_backs, m_face);
    }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }

    HBITMAP m_face = MakeFaceBitmap(kCardW, kCardH);
    HBITMAP m_backs = MakeBackStrip(kCardW, kCardH, 4);
    HBITMAP m_target = CreateCompatibleBitmap(nullptr, 300, 200);
    CDC m_dc;
    CPokeHand m_hand;
};

TEST_F(PokeHandDraw, RowRaisesSelectedCardsAndLowersTheOthers)
{
    Make(0);
    for (int value : {3, 5, 7, 9}) m_hand.AddCardUnsorted(static_cast<int16_t>(value), 1);
    m_hand.ClickAt(2, 2 + kRaise);  // card 0
    m_hand.ClickAt(32, 2 + kRaise); // card 2
    ASSERT_EQ(m_hand.GetSelectedIndices(), (std::vector<int16_t>{0, 2}));
    m_hand.Draw(m_dc, {10, 20, 200, 100});

    struct Probe {
        int card;
        int value;
        bool raised;
    };
    for (const Probe& p : {Probe{0, 3, true}, Probe{1, 5, false}, Probe{2, 7, true}, Probe{3, 9, false}}) {
        const int x = 10 + 15 * p.card + 5;
        const int top = 20 + (p.raised ? 0 : kRaise);
        EXPECT_EQ(At(x, top + 5), FaceColour(1, p.value)) << p.card;
        EXPECT_EQ(At(x, top), kBorder) << p.card;
        // Nothing is drawn where no card is: above a lowered card the paper stays.
        if (!p.raised) EXPECT_EQ(At(x, 20 + 2), kPaper) << p.card;
    }
    // The last card shows whole, with its right border.
    EXPECT_EQ(At(10 + 45 + kCardW - 1, 20 + kRaise + 5), kBorder);
    EXPECT_EQ(At(10 + 45 + kCardW, 20 + kRaise + 5), kPaper);
}

TEST_F(PokeHandDraw, RaiseZeroPutsEveryCardOnOneLine)
{
    Make(0);
    m_hand.AddCardUnsorted(4, 0);
    m_hand.AddCardUnsorted(6, 0);
    m_hand.ClickAt(2, 2 + kRaise);
    m_hand.SetRaiseHeight(0);
    m_hand.Draw(m_dc, {0, 0, 100, 100});
    EXPECT_EQ(At(5, 5), FaceColour(0, 4));
    EXPECT_EQ(At(20, 5), FaceColour(0, 6));
}

TEST_F(PokeHandDraw, FaceDownHandsShowTheirBackDesign)
{
    struct Case {
        int16_t mode;
        int16_t backColumn;
        bool vertical;
        int design;
    };
    for (const Case& c : {Case{10, 0, false, 0}, Case{12, 0, false, 2}, Case{12, 1, false, 0}, Case{13, 0, true, 3}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " column " << c.backColumn);
        m_dc.FillSolidRect(0, 0, 300, 200, kPaper);
        CPokeHand hand;
        hand.CreatePoke(2, 15, 15, kRaise, c.mode, c.backColumn, 0, m_backs, m_face);
        hand.SetVertical(c.vertical ? 1 : 0);
        for (int i = 0; i < 3; ++i) hand.AddCardUnsorted(0, 10);
        hand.Draw(m_dc, {0, 0, 200, 200});
        // No raise and no group gaps: card i at step i, the column as high as GetSize says.
        const int last = 2 * 15;
        EXPECT_EQ(At(c.vertical ? 5 : last + 5, c.vertical ? last + 5 : 5), BackColour(c.design));
        const PokeSize size = hand.GetSize();
        EXPECT_EQ(At(c.vertical ? 5 : size.cx - 1, c.vertical ? size.cy - 1 : kCardH - 1), BackColour(c.design));
        EXPECT_EQ(At(c.vertical ? 5 : size.cx, c.vertical ? size.cy : 5), kPaper);
    }
}

TEST_F(PokeHandDraw, SecondBitmapOfSetBitmapsGivesTheBacks)
{
    Make(10);
    m_hand.AddCardUnsorted(0, 10);
    m_hand.Draw(m_dc, {0, 0, 100, 100});
    EXPECT_EQ(At(5, 5), BackColour(0));
    const COLORREF otherBack = RGB(1, 2, 3);
    const HBITMAP other = platform::CreateBitmapFromSurface(platform::Surface(kCardW, kCardH, ArgbFromColorref(otherBack)));
    m_hand.SetBitmaps(nullptr, other);
    m_hand.Draw(m_dc, {0, 0, 100, 100});
    EXPECT_EQ(At(5, 5), otherBack);
    DeleteObject(other);
}

TEST_F(PokeHandDraw, ColumnDrawsFacesDownwardsWithoutRaise)
{
    Make(0);
    m_hand.SetVertical(1);
    for (int value : {14, 13, 12}) m_hand.AddCardUnsorted(static_cast<int16_t>(value), 3);
    m_hand.Draw(m_dc, {40, 10, 100, 200});
    EXPECT_EQ(At(45, 10 + 5), FaceColour(3, 14));
    EXPECT_EQ(At(45, 10 + 15 + 5), FaceColour(3, 13));
    EXPECT_EQ(At(45, 10 + 30 + 5), FaceColour(3, 12));
    EXPECT_EQ(At(45, 10 + 30 + kCardH), kPaper);
}

TEST_F(PokeHandDraw, JokersComeFromTheLastRow)
{
    Make(0);
    m_hand.AddCardUnsorted(17, 4);
    m_hand.AddCardUnsorted(18, 5);
    m_hand.Draw(m_dc, {0, 0, 100, 100});
    EXPECT_EQ(At(5, kRaise + 5), FaceColour(4, 17));
    EXPECT_EQ(At(20, kRaise + 5), FaceColour(5, 18));
}

TEST_F(PokeHandDraw, CardWithoutAFaceCellIsSkipped)
{
    Make(0);
    m_hand.AddCardUnsorted(5, 2);
    m_hand.AddCardUnsorted(15, 2); // no such value
    m_hand.AddCardUnsorted(7, 9);  // no such colour
    m_hand.AddCardUnsorted(8, 2);
    m_hand.Draw(m_dc, {0, 0, 200, 100});
    // The two bad cards leave their places empty; the good ones keep theirs.
    EXPECT_EQ(At(5, kRaise + 5), FaceColour(2, 5));
    EXPECT_EQ(At(20, kRaise + 5), kPaper);
    EXPECT_EQ(At(40, kRaise + 5), kPaper);
    EXPECT_EQ(At(50, kRaise + 5), FaceColour(2, 8));
}

TEST_F(PokeHandDraw, OtherModeWritesErrorInsteadOfCards)
{
    platform::UseTestFont(true);
    Make(5);
    m_hand.AddCardUnsorted(5, 2);
    m_hand.Draw(m_dc, {0, 0, 100, 60});
    platform::UseTestFont(false);
    // Five characters of 6 pixels centred at the top (x 35 to 65); no card anywhere.
    EXPECT_NE(At(37, 5), kPaper);
    EXPECT_NE(At(63, 5), kPaper);
    EXPECT_EQ(At(30, 5), kPaper);
    EXPECT_EQ(At(70, 5), kPaper);
    EXPECT_EQ(At(5, kRaise + 5), kPaper);
}

} // namespace
