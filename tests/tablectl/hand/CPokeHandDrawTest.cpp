// A hand paints itself onto its owner's context: face-up rows with the selection raised,
// face-down rows and columns from the back strip, face-up columns and wrapped columns, the
// error text, the repaint around one card, and the buffered rows of the mixed and wild-card
// hands with the off-screen buffer they share.

#include "tablectl/hand/CPokeHand.h"
#include "tests/fixtures/PicturePath.h"
#include "tests/tablectl/TableAssets.h"
#include "tests/tablectl/hand/HandTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace tabletest;

namespace {

constexpr int kCardW = 20;
constexpr int kCardH = 28;
constexpr int kRaise = 10;
constexpr COLORREF kPaper = RGB(255, 255, 255);
// The hand's own background, which only the wrapped column and the buffered rows paint.
constexpr COLORREF kFelt = RGB(0, 90, 40);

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
    // A hand of the poke type on the felt background, with its cards in the order given.
    CCommPoke& MakeOn(uint16_t type, int16_t xinter, const std::vector<VC>& cards, int16_t mode = 0)
    {
        m_hand = CPokeHand();
        m_hand.CreatePoke(type, xinter, 15, kRaise, mode, 0, kFelt, m_backs, m_face);
        for (const VC& c : cards) m_hand.AddCardUnsorted(static_cast<int16_t>(c.value), static_cast<int16_t>(c.colour));
        return const_cast<CCommPoke&>(*m_hand.Poke());
    }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    void WritePicture(const std::string& name) const
    {
        EXPECT_TRUE(platform::WritePng(PicturePath(name), *platform::BitmapSurface(m_target)));
    }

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
        if (!p.raised) { EXPECT_EQ(At(x, 20 + 2), kPaper) << p.card; }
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


TEST_F(PokeHandDraw, WrappedColumnGoesOnInColumnsOverTheBackground)
{
    // Seven cards 15 apart, 28 high; a column 25 to the right of the one before.
    struct Case {
        int16_t maxHeight;
        int perColumn; // 0: the plain column, no fill
    };
    for (const Case& c : {Case{60, 3}, Case{58, 3}, Case{57, 2}, Case{20, 1}, Case{118, 0}}) {
        SCOPED_TRACE(c.maxHeight);
        m_dc.FillSolidRect(0, 0, 300, 200, kPaper);
        CCommPoke& poke = MakeOn(2, 25, {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}});
        poke.SetMaxSize(0, c.maxHeight);
        m_hand.SetVertical(1);
        const PokeSize size = m_hand.GetSize();
        m_hand.Draw(m_dc, {30, 10, 290, 190});
        if (c.maxHeight == 60) WritePicture("hand-wrapped-column.png");

        const int perColumn = c.perColumn == 0 ? 7 : c.perColumn;
        const int columns = (7 + perColumn - 1) / perColumn;
        EXPECT_EQ(size.cx, 25 * (columns - 1) + kCardW);
        EXPECT_EQ(size.cy, c.perColumn == 0 ? 15 * 6 + kCardH : c.maxHeight);
        for (int i = 0; i < 7; ++i) {
            const int x = 30 + 25 * (i / perColumn);
            const int y = 10 + 15 * (i % perColumn);
            // Each card covers the lower part of the one before, so every card's top rows show.
            EXPECT_EQ(At(x + 5, y + 5), FaceColour(0, 2 + i)) << i;
            EXPECT_EQ(At(x, y + 5), kBorder) << i;
        }
        EXPECT_EQ(At(30 + size.cx, 15), kPaper) << "nothing right of the hand";
        // A limit below one card still leaves whole cards: the measure stops at the limit.
        EXPECT_EQ(At(35, 10 + std::max<int>(size.cy, kCardH)), kPaper) << "nothing below the hand";
        if (c.perColumn == 0) {
            EXPECT_EQ(At(30 + kCardW + 2, 15), kPaper) << "a plain column leaves its surroundings";
            continue;
        }
        // Between the columns and below the short last one the hand's background shows.
        if (columns > 1) { EXPECT_EQ(At(30 + kCardW + 2, 15), kFelt); }
        const int lastRows = 7 - perColumn * (columns - 1);
        const int lastBottom = 10 + 15 * (lastRows - 1) + kCardH;
        if (lastBottom < 10 + size.cy) { EXPECT_EQ(At(30 + 25 * (columns - 1) + 5, lastBottom), kFelt); }
    }
}

TEST_F(PokeHandDraw, HeightLimitWrapsOnlyFaceUpColumnsAndWidthLimitHidesRows)
{
    struct Case {
        const char* name;
        int16_t mode;
        bool vertical;
        int16_t maxWidth;
        int16_t maxHeight;
        POINT probe;
        COLORREF shows;
    };
    const Case cases[] = {
        // A face-down column keeps its one column, the limit notwithstanding.
        {"face-down column", 11, true, 0, 40, {5, 15 * 4 + 5}, BackColour(1)},
        {"face-up column", 0, true, 0, 40, {25 + 5, 5}, FaceColour(0, 3)},
        // A row with a width limit has no painter.
        {"face-up row", 0, false, 60, 0, {5, kRaise + 5}, kPaper},
        {"face-down row", 10, false, 60, 0, {5, 5}, kPaper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dc.FillSolidRect(0, 0, 300, 200, kPaper);
        MakeOn(2, 25, {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, c.mode).SetMaxSize(c.maxWidth, c.maxHeight);
        m_hand.SetVertical(c.vertical ? 1 : 0);
        m_hand.Draw(m_dc, {0, 0, 300, 200});
        EXPECT_EQ(At(c.probe.x, c.probe.y), c.shows);
    }
}


TEST_F(PokeHandDraw, DrawFullGivesTheRowThatAWholeRepaintGives)
{
    // A row with group gaps wider than a card's step, so strips meet both neighbours.
    struct Case {
        const char* name;
        std::vector<int16_t> selectedBefore;
        int16_t toggled;
    };
    const Case cases[] = {
        {"raising a middle card", {}, 2},
        {"lowering a middle card", {1, 2, 3}, 2},
        {"raising the first card", {1}, 0},
        {"lowering the last card", {4}, 4},
    };
    const std::vector<VC> cards = {{9, 0}, {9, 1}, {8, 3}, {8, 2}, {5, 0}};
    // The owner restores the background under the hand before it draws.
    const RECT area{10, 20, 130, 20 + kRaise + kCardH};
    CDC reference;
    reference.CreateCompatibleDC(nullptr);
    const HBITMAP expected = CreateCompatibleBitmap(nullptr, 300, 200);
    reference.SelectObject(expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommPoke& poke = MakeOn(2, 15, cards);
        m_hand.SetSeparator(1);
        m_hand.GetSize();
        for (int16_t i : c.selectedBefore) poke.ToggleSelect(static_cast<uint16_t>(i));
        m_dc.FillSolidRect(0, 0, 300, 200, kPaper);
        m_dc.FillSolidRect(area, kFelt);
        m_hand.Draw(m_dc, {10, 20, 200, 100});
        poke.ToggleSelect(static_cast<uint16_t>(c.toggled));
        EXPECT_TRUE(poke.DrawFull(m_dc, 10, 20, c.toggled));

        reference.FillSolidRect(0, 0, 300, 200, kPaper);
        reference.FillSolidRect(area, kFelt);
        m_hand.Draw(reference, {10, 20, 200, 100});
        int differing = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) differing += At(x, y) != reference.GetPixel(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
    WritePicture("hand-draw-full.png");
    reference.SelectObject(HBITMAP{});
    DeleteObject(expected);
    // No card there, or a hand that is not a face-up row: nothing to repaint.
    CCommPoke& poke = MakeOn(2, 15, cards);
    EXPECT_FALSE(poke.DrawFull(m_dc, 10, 20, 5));
    EXPECT_FALSE(poke.DrawFull(m_dc, 10, 20, -1));
    m_hand.SetVertical(1);
    m_hand.Draw(m_dc, {10, 20, 200, 100});
    EXPECT_FALSE(poke.DrawFull(m_dc, 10, 20, 0));
}

TEST_F(PokeHandDraw, BackBufferStartsAtAMinimumAndOnlyGrows)
{
    struct Case {
        uint16_t type;
        int16_t backColumn;
        int w;
        int h;
        PokeSize made;
    };
    const Case cases[] = {
        {9, 0, 50, 30, {180, 100}}, {9, 1, 50, 30, {90, 40}},  {10, 0, 200, 30, {200, 30}},
        {10, 0, 50, 100, {50, 100}}, {9, 1, 90, 10, {90, 10}}, {4, 0, 50, 30, {50, 30}},
        {13, 1, 10, 10, {10, 10}},  {14, 0, 179, 99, {180, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.w << "x" << c.h);
        CPokeHand hand;
        hand.CreatePoke(c.type, 15, 15, kRaise, 0, c.backColumn, 0, m_backs, m_face);
        CCommPoke& poke = const_cast<CCommPoke&>(*hand.Poke());
        ASSERT_TRUE(poke.EnsureBackBuffer(m_dc, c.w, c.h));
        EXPECT_EQ(poke.BufferSize().cx, c.made.cx);
        EXPECT_EQ(poke.BufferSize().cy, c.made.cy);
    }

    // Growing replaces the bitmap by one of the size asked; a smaller request keeps it.
    CCommPoke& poke = MakeOn(9, 15, {});
    const size_t before = platform::LiveGdiObjectCount();
    ASSERT_TRUE(poke.EnsureBackBuffer(m_dc, 50, 30));
    EXPECT_EQ(platform::LiveGdiObjectCount(), before + 1);
    struct Step {
        int w;
        int h;
        PokeSize kept;
    };
    for (const Step& s : {Step{100, 50, {180, 100}}, Step{250, 60, {250, 60}}, Step{200, 40, {250, 60}},
                          Step{100, 120, {100, 120}}}) {
        ASSERT_TRUE(poke.EnsureBackBuffer(m_dc, s.w, s.h));
        EXPECT_EQ(poke.BufferSize().cx, s.kept.cx) << s.w << "x" << s.h;
        EXPECT_EQ(poke.BufferSize().cy, s.kept.cy) << s.w << "x" << s.h;
    }
    EXPECT_EQ(platform::LiveGdiObjectCount(), before + 1) << "the old bitmap goes when a new one comes";
}

TEST_F(PokeHandDraw, BackBufferTooHighIsMadeAtHalfTheHeight)
{
    CCommPoke& poke = MakeOn(9, 15, {});
    // Taller than any bitmap can be; half of it can.
    ASSERT_TRUE(poke.EnsureBackBuffer(m_dc, 200, 20000));
    EXPECT_EQ(poke.BufferSize().cx, 200);
    EXPECT_EQ(poke.BufferSize().cy, 10000);
    // Not even half of it: no buffer, and nothing claimed.
    CCommPoke& other = MakeOn(9, 15, {});
    EXPECT_FALSE(other.EnsureBackBuffer(m_dc, 200, 40000));
    EXPECT_EQ(other.BufferSize().cx, 0);
    EXPECT_EQ(other.BufferSize().cy, 0);
}

TEST_F(PokeHandDraw, BufferedHandFreesItsBufferWithTheHand)
{
    const size_t before = platform::LiveGdiObjectCount();
    {
        CPokeHand hand;
        hand.CreatePoke(9, 15, 15, kRaise, 0, 0, kFelt, m_backs, m_face);
        hand.AddCardUnsorted(9, 2);
        hand.Draw(m_dc, {0, 0, 200, 100});
        // The background brush and the buffer.
        EXPECT_EQ(platform::LiveGdiObjectCount(), before + 2);
        EXPECT_EQ(hand.Poke()->BufferSize().cx, 180);
    }
    EXPECT_EQ(platform::LiveGdiObjectCount(), before);
}

TEST_F(PokeHandDraw, MixedRowDrawsEveryCardOnOneLineHiddenOnesAsBacks)
{
    // Hidden cards (colour or value -1) show the first back design whatever the mode; a
    // selected card does not stand out; the vertical hand still lies in a row.
    struct Case {
        const char* name;
        int16_t mode;
        bool vertical;
    };
    const std::vector<VC> cards = {{9, 2}, {-1, -1}, {5, 1}, {9, -1}, {12, 3}, {-1, 0}};
    const std::optional<COLORREF> faces[] = {FaceColour(2, 9), BackColour(0), FaceColour(1, 5),
                                             BackColour(0), FaceColour(3, 12), BackColour(0)};
    for (const Case& c : {Case{"face-up row", 0, false}, Case{"face-down mode", 12, false}, Case{"vertical", 0, true}}) {
        SCOPED_TRACE(c.name);
        m_dc.FillSolidRect(0, 0, 300, 200, kPaper);
        CCommPoke& poke = MakeOn(9, 15, cards, c.mode);
        poke.ToggleSelect(0);
        poke.ToggleSelect(4);
        m_hand.SetVertical(c.vertical ? 1 : 0);
        m_hand.Draw(m_dc, {10, 20, 290, 190});
        if (c.mode == 0 && !c.vertical) WritePicture("hand-mixed-row.png");

        const int w = 15 * 5 + kCardW;
        for (int16_t i = 0; i < 6; ++i) {
            EXPECT_EQ(At(10 + poke.CardX(i) + 5, 20 + 5), faces[i]) << i;
            // Below every card lies the hand's background, down to the raise it leaves room for.
            EXPECT_EQ(At(10 + poke.CardX(i) + 5, 20 + kCardH + 2), kFelt) << i;
        }
        EXPECT_EQ(At(10 + w - 1, 20 + kRaise + kCardH - 1), kFelt);
        // The buffer is larger than the hand, but only the hand's area is copied.
        EXPECT_EQ(At(10 + w, 25), kPaper);
        EXPECT_EQ(At(15, 20 + kRaise + kCardH), kPaper);
    }
}

TEST_F(PokeHandDraw, WildCardRowRaisesTheSelectionOverTheBackground)
{
    // The wild card (colour 6) represents no card: it shows the first back design.
    CCommPoke& poke = MakeOn(10, 15, {{9, 6}, {9, 2}, {5, 1}, {14, 0}});
    poke.ToggleSelect(1);
    m_hand.Draw(m_dc, {10, 20, 290, 190});
    WritePicture("hand-wild-card-row.png");
    struct Probe {
        int16_t card;
        COLORREF face;
        bool raised;
    };
    for (const Probe& p : {Probe{0, BackColour(0), false}, Probe{1, FaceColour(2, 9), true}, Probe{2, FaceColour(1, 5), false},
                           Probe{3, FaceColour(0, 14), false}}) {
        const int x = 10 + poke.CardX(p.card) + 5;
        EXPECT_EQ(At(x, 20 + (p.raised ? 0 : kRaise) + 5), p.face) << p.card;
        // Above a lowered card the hand's own background, not what lay there before.
        if (!p.raised) { EXPECT_EQ(At(x, 20 + 2), kFelt) << p.card; }
    }
    const int w = 15 * 3 + kCardW;
    EXPECT_EQ(At(10 + w, 25), kPaper);
    EXPECT_EQ(At(10 + w - 1, 20 + kRaise + kCardH - 1), kBorder);
    EXPECT_EQ(At(15, 20 + kRaise + kCardH), kPaper);
}

} // namespace
