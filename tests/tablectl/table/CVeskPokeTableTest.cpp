// The game's table laid out on both screen classes: boards, clocks, pass marks, piles,
// played cards and the button row with its clamp, for one to four seats; the seats' names,
// piles and played cards drawn where the layout puts them; passes, left piles and review.

#include "platform/com/ComActivation.h"
#include "tests/fixtures/PicturePath.h"
#include "tests/tablectl/table/TableWindowFixture.h"

#include <array>
#include <cstring>
#include <vector>

using namespace tabletest;

namespace {

// Checks where the table control puts each seat's parts and how host calls change what is drawn
// and counted. A test usually seats the persons with SeatEverybody, drives the control through
// Table(), then reads its rectangles and counts through Poke() and probes pixels of the parent
// window with At. Time passes only through Tick, which moves the virtual clock, so timers fire at
// exact milliseconds. The screen size must be set before the control exists, so Screen makes the
// control anew; after it the table has to be set up and seated again, and references taken from
// Poke() earlier are stale.
class GameTable : public TableWindow {
protected:
    // Another screen: the control is made again on it.
    void Screen(SIZE screen)
    {
        // The old control is released before SetUp overwrites m_object. The skin folder, bitmaps
        // and persons are fixture members, so they survive the change of screen.
        TearDown();
        m_screen = screen;
        SetUp();
    }
};

struct SeatRects {
    RECT board;
    RECT clock;
    RECT passMark;
};

TEST_F(GameTable, SeatsAreLaidOutByTheirLocationOnBothScreensForOneToFourSeats)
{
    // Rectangles are left, top, right, bottom; seat 0 sits at the bottom, 1 at the left, 2 at the
    // top, 3 at the right. Worked for 1024: seat 1's clock starts at 125 + 20 + 2 = 147, past its
    // board and one card back. The two 64-pixel buttons would start centred at 448, inside seat
    // 0's board, so the row begins at 472 + 5 = 477 and ends at 605, and the start button follows
    // 25 pixels later at 630.
    struct Case {
        const char* name;
        SIZE screen;
        std::array<SeatRects, 4> seats;
        RECT buttonRow;
        RECT start;
        RECT strip;
    };
    // The back strip holds 4 designs of 20 pixels; a pile shows one, so bw is 20 and a hand
    // of 13 is 12 x 15 + 20 wide.
    const std::vector<Case> cases = {
        {"1024 x 768",
         {1024, 768},
         {SeatRects{{352, 573, 472, 733}, {490, 491, 534, 535}, {427, 663, 470, 731}},
          SeatRects{{5, 304, 125, 464}, {147, 362, 191, 406}, {80, 394, 123, 462}},
          SeatRects{{352, 5, 472, 165}, {477, 100, 521, 144}, {427, 95, 470, 163}},
          SeatRects{{899, 304, 1019, 464}, {831, 362, 875, 406}, {901, 394, 924, 462}}},
         {477, 540, 605, 568},
         {630, 538, 702, 568},
         {984, 688, 1024, 768}},
        {"800 x 600: smaller boards, lower margins, side seats 25 higher",
         {800, 600},
         {SeatRects{{250, 465, 350, 575}, {378, 383, 422, 427}, {325, 555, 348, 573}},
          SeatRects{{0, 220, 100, 330}, {122, 253, 166, 297}, {75, 310, 98, 328}},
          SeatRects{{250, 1, 350, 111}, {355, 100, 399, 144}, {325, 91, 348, 109}},
          SeatRects{{700, 220, 800, 330}, {632, 253, 676, 297}, {702, 310, 725, 328}}},
         {355, 432, 483, 460},
         {508, 430, 580, 460},
         {760, 520, 800, 600}},
    };
    for (const Case& c : cases) {
        // The expected rectangles are the same for every seat count: a seat's place depends on its
        // location and the screen, not on how many others play. Only locations below the count are
        // compared.
        for (int16_t seats = 1; seats <= 4; ++seats) {
            SCOPED_TRACE(std::string(c.name) + ", seats " + std::to_string(seats));
            Screen(c.screen);
            SeatEverybody(seats);
            for (int16_t loc = 0; loc < seats; ++loc) {
                SCOPED_TRACE(loc);
                EXPECT_EQ(Poke().Seat(loc).m_rcBoard, c.seats[loc].board);
                EXPECT_EQ(Poke().Seat(loc).m_rcClock, c.seats[loc].clock);
                EXPECT_EQ(Poke().Seat(loc).m_rcPassMark, c.seats[loc].passMark);
            }
            EXPECT_EQ(Poke().m_rcButtonRow, c.buttonRow);
            EXPECT_EQ(Poke().m_rcStart, c.start);
            EXPECT_EQ(Poke().m_rcCtrlButtons, c.strip);
            RECT strip;
            // The parent stands at 0, 0 and the control fills it, so screen coordinates equal the
            // table's own and the real window can be compared with the computed rectangle.
            Poke().ControlButtons().GetWindowRect(&strip);
            EXPECT_EQ(strip, c.strip);
        }
    }
}

TEST_F(GameTable, ButtonRowKeepsClearOfMyBoard)
{
    // Two 200-pixel buttons centred would start at 312, inside my board (352 to 472).
    SeatEverybody(4, {200, 28});
    // The row is pushed to 5 pixels right of the board, 472 + 5 = 477, and keeps its full width of
    // 2 x 200, ending at 877.
    EXPECT_EQ(Poke().m_rcButtonRow, (RECT{477, 540, 877, 568}));
    RECT send;
    RECT guo;
    Poke().SendButton().GetWindowRect(&send);
    Poke().GuoButton().GetWindowRect(&guo);
    // The button windows divide the row without a gap: the second starts at 677, where the first
    // ends.
    EXPECT_EQ(send, (RECT{477, 540, 677, 568}));
    EXPECT_EQ(guo, (RECT{677, 540, 877, 568}));
}

TEST_F(GameTable, PilesAndPlayedCardsStandBesideTheirBoards)
{
    // Entries of -1 and the empty points are never compared: seat 0 uses only its y, as the bottom
    // of its played cards, and seat 2's played cards are checked against its pile instead.
    struct Case {
        const char* name;
        SIZE screen;
        // Per seat: where the played cards' left (or for seat 3 right) and top come from.
        std::array<POINT, 4> sentCorner;
        // For seat 3 this is the pile's right top corner, for seats 1 and 2 the left top one.
        std::array<POINT, 4> pileCorner;
    };
    // Seat 0's played cards are centred on the button row, seat 2's below its pile.
    for (const Case& c : {Case{"1024 x 768", {1024, 768},
                               {POINT{-1, 540}, POINT{195, 324}, POINT{-1, -1}, POINT{829, 324}},
                               {POINT{}, POINT{125, 264}, POINT{477, 10}, POINT{899, 264}}},
                          Case{"800 x 600", {800, 600},
                               {POINT{-1, 432}, POINT{130, 225}, POINT{-1, -1}, POINT{670, 225}},
                               {POINT{}, POINT{100, 180}, POINT{355, 10}, POINT{700, 180}}}}) {
        SCOPED_TRACE(c.name);
        Screen(c.screen);
        SeatEverybody(4);
        // Location -1 gives the opponents their 13 cards in one call; seat 0 gets no pile, as its
        // empty rectangle shows below.
        Table().SetDealNum(-1, 13);
        const card played[3] = {{0, 5}, {1, 5}, {2, 5}};
        for (int16_t loc = 0; loc < 4; ++loc) Table().SetRecvCards(loc, 3, played, 0, 0, 0, 0);
        Redraw();
        const int width = c.screen.cx;
        for (int16_t loc = 0; loc < 4; ++loc) {
            SCOPED_TRACE(loc);
            const CVeskTableLocation& seat = Poke().VeskSeat(loc);
            const RECT sent = seat.m_rcSent;
            const PokeSize size = Poke().VeskSeat(loc).SentPoke().GetSize();
            // Without a real size the width and height comparisons below could pass on two empty
            // rectangles.
            ASSERT_GT(size.cx, 0);
            EXPECT_EQ(sent.Width(), size.cx);
            EXPECT_EQ(sent.Height(), size.cy);
            const RECT pile = seat.m_rcHandPile;
            switch (loc) {
            case 0:
                EXPECT_EQ(sent.left, (width - size.cx) / 2);
                EXPECT_EQ(sent.bottom, c.sentCorner[0].y);
                EXPECT_TRUE(pile.IsEmpty());
                break;
            case 2:
                // Centred, but never starting left of the board's right edge. At 1024 the limit is
                // reached by cards 80 pixels wide, since (1024 - 80) / 2 = 472.
                EXPECT_EQ(sent.left, std::max<int>((width - size.cx) / 2, seat.m_rcBoard.right));
                EXPECT_EQ(sent.top, pile.bottom + 10);
                EXPECT_EQ((POINT{pile.left, pile.top}), c.pileCorner[2]);
                // The top seat's pile spreads sideways, while the side seats' piles run downwards.
                EXPECT_GT(pile.Width(), pile.Height());
                break;
            case 1:
                EXPECT_EQ((POINT{sent.left, sent.top}), c.sentCorner[1]);
                EXPECT_EQ((POINT{pile.left, pile.top}), c.pileCorner[1]);
                EXPECT_GT(pile.Height(), pile.Width());
                break;
            case 3:
                EXPECT_EQ((POINT{sent.right, sent.top}), c.sentCorner[3]);
                EXPECT_EQ((POINT{pile.right, pile.top}), c.pileCorner[3]);
                EXPECT_GT(pile.Height(), pile.Width());
                break;
            }
            // The played cards are on the screen where the layout put them, the highest colour first.
            EXPECT_EQ(At(sent.left + 5, sent.top + 5), FaceColour(2, 5));
        }
        // The piles are face down, one pixel tighter per card on the small screen.
        const int step = c.screen.cy >= 768 ? 15 : 14;
        EXPECT_EQ(Poke().VeskSeat(2).m_rcHandPile.Width(), 12 * step + kCardW);
        EXPECT_EQ(At(Poke().VeskSeat(2).m_rcHandPile.left + 3, 15), BackColour(0));
    }
}

TEST_F(GameTable, SideSeatsMakeRoomForOneCardBackNotTheWholeBackStrip)
{
    // The host's back bitmap holds four designs of 20 pixels; a face-down pile shows one.
    SeatEverybody(4);
    Table().SetDealNum(-1, 13);
    const card played[2] = {{0, 5}, {1, 5}};
    Table().SetRecvCards(1, 2, played, 0, 0, 0, 0);
    Table().SetRecvCards(3, 2, played, 0, 0, 0, 0);
    Redraw();
    headless::DumpPng(m_parent, PicturePath("table-side-seats.png"));
    struct Case {
        int16_t loc;
        int side; // 1: the pile, clock and cards go right of the board, -1: left of it
    };
    const Case cases[] = {{1, 1}, {3, -1}};
    // The board's edge that faces the middle of the table. Multiplying a distance by side then
    // lets one formula serve both seats.
    const auto edge = [this](Case c) {
        const RECT board = Poke().VeskSeat(c.loc).m_rcBoard;
        return c.side > 0 ? board.right : board.left;
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.loc);
        const CVeskTableLocation& seat = Poke().VeskSeat(c.loc);
        const int y = seat.m_rcHandPile.top + 5;
        EXPECT_EQ(At(edge(c) + c.side * (kCardW / 2), y), BackColour(0)) << "the pile, one card wide";
        // Seat 1's pile covers 125 to 144, so 146 must be bare table, just before the clock at
        // 147. For seat 3 the probe is at 878, the first pixel left of its pile.
        EXPECT_EQ(At(edge(c) + c.side * (kCardW + 1), y), kTable) << "nothing beside it";
        const RECT sent = seat.m_rcSent;
        // Seat 1: 125 + 20 + 50 = 195 for the left edge; seat 3: 899 - 20 - 50 = 829 for the right
        // edge.
        EXPECT_EQ(c.side > 0 ? sent.left : sent.right, edge(c) + c.side * (kCardW + 50));
        EXPECT_EQ(At(sent.left + 5, sent.top + 5), FaceColour(1, 5)) << "the highest colour first";
    }
    // A clock that starts shows its seat's count at once, beside the pile.
    for (Case c : cases) {
        SCOPED_TRACE(c.loc);
        Table().StartChoice(c.loc);
        const RECT clock = Poke().VeskSeat(c.loc).m_rcClock;
        // The gap differs by side: seat 1's clock starts at 125 + 20 + 2 = 147, seat 3's ends at
        // 899 - 20 - 4 = 875. No repaint or tick comes between StartChoice and the pixel probe.
        EXPECT_EQ(c.side > 0 ? clock.left : clock.right, edge(c) + c.side * (kCardW + (c.side > 0 ? 2 : 4)));
        EXPECT_EQ(At((clock.left + clock.right) / 2, clock.top + 3), kSkin);
    }
}

TEST_F(GameTable, NamesStandUnderTheBoardInWhite)
{
    SeatEverybody(4);
    const CLocation& seat = Poke().Seat(1);
    EXPECT_EQ(seat.m_rcUserName, (RECT{5, 464, 125, 476}));
    EXPECT_EQ(seat.m_rcNickName, (RECT{5, 476, 125, 488}));
    // "[west]" is about 36 pixels wide, centred in 120; its strokes are near white.
    bool white = false;
    // The text covers about 42 to 78 of the 120 pixels, so columns 40 to 80 hold all of it. One
    // bright pixel is enough.
    for (int x = 5 + 40; x < 5 + 80; ++x) {
        for (int y = 464; y < 476; ++y) {
            const COLORREF c = At(x, y);
            white = white || (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200);
        }
    }
    EXPECT_TRUE(white);
    // Left of the centred text the table shows through, so the name has no background of its own.
    EXPECT_EQ(At(5 + 10, 470), kTable);
}

TEST_F(GameTable, APassMarksTheSeatUntilTheNextTrick)
{
    SeatEverybody(4);
    const card played[2] = {{0, 5}, {1, 5}};
    Table().SetRecvCards(2, 2, played, 0, 0, 0, 0);
    Table().StartChoice(3);
    ASSERT_TRUE(HasTimer(3));
    // No cards and a null pointer make a pass: status 1, and the seat's clock, whose timer id is
    // the seat number, stops. Seat 2's cards stay until StartOneTrick clears every seat.
    Table().SetRecvCards(3, 0, nullptr, 0, 1, 0, 0);
    EXPECT_EQ(Poke().VeskSeat(3).Status(), 1);
    EXPECT_FALSE(HasTimer(3));
    EXPECT_EQ(Poke().Seat(3).SentPoke().GetCount(), 0);
    EXPECT_EQ(Poke().Seat(2).SentPoke().GetCount(), 2);
    Table().StartOneTrick(1);
    for (int16_t loc = 0; loc < 4; ++loc) EXPECT_EQ(Poke().VeskSeat(loc).Status(), 0) << loc;
    EXPECT_EQ(Poke().Seat(2).SentPoke().GetCount(), 0);
}

TEST_F(GameTable, AnOpponentsPlayLeavesItsPileAndMyOwnPlayLeavesMyHand)
{
    SeatEverybody(4);
    Table().SetDealNum(-1, 13);
    const card dealt[4] = {{0, 3}, {1, 5}, {2, 7}, {3, 9}};
    Table().AddCardsToMyHandWithSort(4, dealt);
    const card played[2] = {{1, 5}, {2, 7}};
    Table().SetRecvCards(1, 2, played, 0, 1, 0, 0);
    // Outside review a play does not reduce an opponent's pile, even with the fifth argument set
    // to 1.
    EXPECT_EQ(Poke().VeskSeat(1).HandPile()->GetCount(), 13);
    // With the fifth argument 0 the play is only shown and my hand keeps its 4 cards; the same
    // call with 1 takes the two out.
    Table().SetRecvCards(0, 2, played, 0, 0, 0, 0);
    EXPECT_EQ(Poke().MyHand().GetCount(), 4);
    Table().SetRecvCards(0, 2, played, 0, 1, 0, 0);
    EXPECT_EQ(Poke().MyHand().GetCount(), 2);
}

TEST_F(GameTable, TheLeftPileIsShownFaceUpOverTheHandPilesPlace)
{
    SeatEverybody(4);
    Table().SetDealNum(-1, 13);
    Redraw();
    const card left[2] = {{3, 9}, {3, 10}};
    Table().SetLeftCards(2, 2, left);
    Table().SetLeftCards(0, 2, left);
    const CVeskTableLocation& seat = Poke().VeskSeat(2);
    EXPECT_EQ(seat.m_rcLeftPile.left, seat.m_rcHandPile.left);
    EXPECT_EQ(seat.m_rcLeftPile.top, seat.m_rcHandPile.top);
    // The higher card lies leftmost although it was given second. The hand pile underneath keeps
    // its count of 13.
    EXPECT_EQ(At(seat.m_rcLeftPile.left + 3, seat.m_rcLeftPile.top + 3), FaceColour(3, 10));
    EXPECT_EQ(seat.HandPile()->GetCount(), 13);
}

TEST_F(GameTable, ReviewShowsTheOpponentsHandsFaceUpAndPlaysTakeFromThem)
{
    // These are SeatEverybody's steps without trump and timeout, with the review style set before
    // the bitmaps and InitPoke. The skin is written first because InitTable_Avact is given its
    // folder.
    WriteButtonSkin(m_skin.Path(), {64, 28});
    ASSERT_EQ(Table().InitTable_Avact(4, 1, 2, m_skin.Path().c_str()), S_OK);
    Table().SetReviewStyle(1);
    Table().SetCardBitmap(m_face, m_backs);
    Table().InitPoke(15, 15, 25, 0, kTable);
    for (int16_t loc = 0; loc < 4; ++loc) Table().SetPersonLocation(loc, 0, &m_persons[loc]);
    const card hand[3] = {{0, 4}, {1, 8}, {2, 12}};
    Table().AddCardsToHandInReview(2, 3, hand);
    Redraw();
    const CVeskTableLocation& seat = Poke().VeskSeat(2);
    EXPECT_EQ(seat.HandPile()->GetCount(), 3);
    // Here the leftmost card is the lowest, {0, 4}, unlike the left pile, which starts with its
    // highest.
    EXPECT_EQ(At(seat.m_rcHandPile.left + 3, seat.m_rcHandPile.top + 3), FaceColour(0, 4));
    const card played[1] = {{1, 8}};
    // In review the card leaves the seat's pile although the fifth argument is 0, which would
    // leave my own hand alone in play.
    Table().SetRecvCards(2, 1, played, 0, 0, 0, 0);
    EXPECT_EQ(seat.HandPile()->GetCount(), 2);
}

TEST_F(GameTable, RecoveryShowsThePlayedCardsWithoutAPassMark)
{
    SeatEverybody(4);
    // A running clock is started first so that the recovery can be seen to stop it.
    Table().StartChoice(1);
    const card played[2] = {{0, 6}, {1, 6}};
    Table().SetRecvCardsInRecover(1, 2, played);
    EXPECT_FALSE(HasTimer(1));
    EXPECT_EQ(Poke().Seat(1).SentPoke().GetCount(), 2);
    const RECT sent = Poke().Seat(1).m_rcSent;
    EXPECT_EQ(At(sent.left + 5, sent.top + 5), FaceColour(1, 6));
    // No cards means no pass here: the status stays 0, where SetRecvCards would set 1.
    Table().SetRecvCardsInRecover(3, 0, nullptr);
    EXPECT_EQ(Poke().VeskSeat(3).Status(), 0);
    // There is no seat 7; the call only has to return.
    Table().SetRecvCardsInRecover(7, 2, played);
}

TEST_F(GameTable, AMissingClockImageLeavesEveryClockEmpty)
{
    SeatEverybody(4);
    std::filesystem::remove(ImageFolder(m_skin.Path()) + "/clock.png");
    // SeatEverybody wrote the skin, and calling it again would bring clock.png back. So a new
    // control is made and set up by hand from the folder without the image.
    Screen({1024, 768});
    ASSERT_EQ(Table().InitTable_Avact(4, 1, 2, m_skin.Path().c_str()), S_OK);
    Table().SetCardBitmap(m_face, m_backs);
    Table().InitPoke(15, 15, 25, 0, kTable);
    for (int16_t loc = 0; loc < 4; ++loc) Table().SetPersonLocation(loc, 0, &m_persons[loc]);
    Redraw();
    for (int16_t loc = 0; loc < 4; ++loc) EXPECT_TRUE(Poke().Seat(loc).m_rcClock.IsEmpty()) << loc;
}

CAvact_Adv_Item AvatarItem(int personId, int itemId, int seconds)
{
    CAvact_Adv_Item item;
    item.m_nPersonId = personId;
    item.m_nItemId = itemId;
    item.m_nShowSeconds = seconds;
    item.m_nAnimated = 1;
    return item;
}

// Items with one person id share a board, so the second item 11 replaces the first; without a
// person the item id decides, and with neither no board is made. Seats 4 and -1 and a null item
// are ignored. A board hands back the very address it was given, so an item must outlive its use
// there.
TEST_F(GameTable, AvatarItemsMakeOneBoardPerIdOnTheSeatsSide)
{
    SeatEverybody(4);
    CAvact_Adv_Item first = AvatarItem(11, 100, 3);
    CAvact_Adv_Item again = AvatarItem(11, 100, 4);
    CAvact_Adv_Item second = AvatarItem(-1, 200, 5);
    CAvact_Adv_Item none = AvatarItem(-1, -1, 5);
    Table().SetAvactItem(3, &first);
    Table().SetAvactItem(3, &again);
    Table().SetAvactItem(3, &second);
    Table().SetAvactItem(3, &none);
    Table().SetAvactItem(4, &first);
    Table().SetAvactItem(-1, &first);
    Table().SetAvactItem(1, nullptr);
    const auto& boards = Poke().Seat(3).Boards().Boards();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0]->Item(), &again);
    EXPECT_EQ(boards[1]->Item(), &second);
    Table().SetAvactItem(1, &first);
    ASSERT_EQ(Poke().Seat(1).Boards().Boards().size(), 1u);
    // Seat 3's picture stands at the board's right, the others' at its left.
    EXPECT_EQ(boards[0]->PictureRect().right, 120);
    EXPECT_EQ(Poke().Seat(1).Boards().Boards()[0]->PictureRect().left, 0);
    RECT shown;
    boards[0]->GetWindowRect(&shown);
    EXPECT_EQ(shown, Poke().Seat(3).m_rcBoard);
}

TEST_F(GameTable, BoardsCycleByTheirItemsTimes)
{
    SeatEverybody(4);
    // Without a person id the item id tells the boards apart.
    CAvact_Adv_Item first = AvatarItem(-1, 100, 3);
    CAvact_Adv_Item second = AvatarItem(-1, 200, 5);
    Table().SetAvactItem(2, &first);
    Table().SetAvactItem(2, &second);
    CAvact_Boards& boards = Poke().Seat(2).Boards();
    ASSERT_EQ(boards.Boards().size(), 2u);
    EXPECT_EQ(boards.BoardIndex(), 0);
    struct Step {
        int64_t ms;
        int16_t index;
    };
    // A new board is made visible on an empty rectangle; the first turn hides it.
    Tick(2999);
    EXPECT_EQ(boards.BoardIndex(), 0);
    // Times add up from the start: the first board's 3 seconds end at 3000, the second's 5 at
    // 8000, and the first's next turn at 11000. Exactly one of the two boards is visible after
    // each step.
    for (const Step& step : {Step{1, 1}, Step{4999, 1}, Step{1, 0}, Step{3000, 1}}) {
        Tick(step.ms);
        EXPECT_EQ(boards.BoardIndex(), step.index);
        EXPECT_TRUE(boards.Boards()[static_cast<size_t>(step.index)]->IsWindowVisible());
        EXPECT_FALSE(boards.Boards()[static_cast<size_t>(1 - step.index)]->IsWindowVisible());
    }
    // A review stops the cycle at its next turn.
    Table().SetReviewStyle(1);
    Tick(5000);
    Tick(5000);
    EXPECT_EQ(boards.BoardIndex(), 1);
}

TEST_F(GameTable, AMagicActionPlaysAtTheReceiverTheSenderOrTheCentreAndHidesAfterEightSeconds)
{
    ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
    SeatEverybody(4);
    CActionItem item;
    item.m_nShowWidth = 250;
    item.m_nShowHeight = 250;
    // A valid receiver comes first, then a valid sender, then the centre. With a 250-pixel movie,
    // seat 0's top is 733 - 250 = 483, and the centre's corner is (1024 - 250) / 2 = 387 and (768
    // - 250) / 2 = 259.
    struct Case {
        const char* name;
        int16_t send;
        int16_t recv;
        int16_t seat; // -1: the centre
        RECT rect;
    };
    // My own seat's movie rises from its board's bottom (733), the others hang from its top.
    for (const Case& c : {Case{"to seat 2", 1, 2, 2, {352, 5, 602, 255}},
                          Case{"from me to nobody", 0, 9, 0, {352, 483, 602, 733}},
                          Case{"nobody", -1, 7, -1, {387, 259, 637, 509}}}) {
        SCOPED_TRACE(c.name);
        Table().PlayFlash(c.send, c.recv, &item, "");
        CFlashWnd* flash = c.seat >= 0 ? Poke().Seat(c.seat).FlashWnd() : Poke().CentreFlash();
        ASSERT_NE(flash, nullptr);
        ASSERT_TRUE(flash->IsCreated());
        RECT rect;
        flash->GetWindowRect(&rect);
        EXPECT_EQ(rect, c.rect);
        EXPECT_TRUE(flash->IsWindowVisible());
        // Each seat has its own hide timer, with the number after the last seat for the centre, so
        // movies at different places end independently.
        const UINT_PTR hide = TIMER_SEAT_FLASH_HIDE + static_cast<UINT_PTR>(c.seat >= 0 ? c.seat : 4);
        EXPECT_EQ(platform::MessageLoop::Main().TimerPeriod(&m_object->Window(), hide), 8000u);
        Tick(8000);
        EXPECT_FALSE(flash->IsWindowVisible());
        EXPECT_FALSE(flash->IsShowing());
        EXPECT_FALSE(HasTimer(hide));
    }
    // The movie is a popup: it stands in screen coordinates over the table wherever it is.
    m_parent.MoveWindow(100, 50, 1024, 768);
    Table().PlayFlash(0, 2, &item, "");
    RECT moved;
    Poke().Seat(2).FlashWnd()->GetWindowRect(&moved);
    // Seat 2's place 352, 5 moved by the parent's 100, 50 gives 452, 55.
    EXPECT_EQ(moved, (RECT{452, 55, 702, 305}));
}

} // namespace
