// A whole table in play, drawn with the skin of the built game folder: four seats with names
// and avatar boards, my hand with two cards raised, played cards, a pass mark, clocks, the
// buttons and the score list; saved for a person to look at and checked by probes.

#include "platform/com/ComActivation.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/GifWriter.h"
#include "tests/fixtures/PicturePath.h"
#include "tests/tablectl/table/TableWindowFixture.h"

#include <cstring>
#include <functional>
#include <vector>

using namespace tabletest;

namespace {

// The suites live in build/tests, the game folder in build/game.
std::string GameBin()
{
    return std::string(platform::FolderOf(platform::FolderOf(platform::ModulePath()))) + "/game/bin";
}

class TablePicture : public TableWindow {
protected:
    ~TablePicture() override
    {
        // The control is gone by now (TearDown): the cards are ours again.
        for (HBITMAP b : {m_bigFace, m_bigBack}) DeleteObject(b);
    }
    // A one-frame avatar of the picture area's size in one of the GIF's colours.
    std::string Avatar(const std::string& name, int colour)
    {
        GifWriter gif(90, 160);
        gif.Control(10).Frame(0, 0, 90, 160, std::vector<int>(90 * 160, colour));
        const std::vector<uint8_t> bytes = gif.Finish();
        const std::string path = m_skin.Path() + "/" + name;
        platform::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    HBITMAP m_bigFace = MakeFaceBitmap(50, 70);
    HBITMAP m_bigBack = MakeBackStrip(50, 70, 1);
};

TEST_F(TablePicture, AWholeTableInPlay)
{
    ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
    const std::string bin = GameBin();
    ASSERT_TRUE(platform::FileExists(bin + "/image/send.png")) << bin;
    ASSERT_EQ(Table().InitTable_Avact(4, 1, 2, bin.c_str()), S_OK);
    Table().SetCardBitmap(m_bigFace, m_bigBack);
    Table().InitPoke(15, 15, 25, 0, RGB(0, 70, 30));
    Table().SetTrump(2, 0);
    Table().SetTimerOut(1000, 30);
    const std::array<std::string, 4> nicks = {platform::gbk(u8"我"), platform::gbk(u8"西家"), platform::gbk(u8"北家"),
                                              platform::gbk(u8"东家")};
    for (int16_t loc = 0; loc < 4; ++loc) {
        std::strncpy(m_persons[loc].nickname, nicks[loc].c_str(), sizeof(m_persons[loc].nickname) - 1);
        Table().SetPersonLocation(loc, 0, &m_persons[loc]);
    }
    std::array<CAvact_Adv_Item, 4> avatars;
    for (int16_t loc = 0; loc < 4; ++loc) {
        CAvact_Adv_Item& item = avatars[loc];
        item.m_nPersonId = 10 + loc;
        item.m_nShowSeconds = 30;
        item.m_nAnimated = 1;
        const std::string file = Avatar("avatar" + std::to_string(loc) + ".gif", 1 + loc % 3);
        std::memcpy(item.m_szFile, file.c_str(), std::min(file.size(), sizeof(item.m_szFile) - 1));
        Table().SetAvactItem(loc, &item);
    }
    const card mine[13] = {{0, 3}, {1, 3}, {2, 5}, {3, 6}, {0, 7}, {1, 8}, {2, 9},
                           {3, 10}, {0, 11}, {1, 12}, {2, 13}, {3, 14}, {0, 15}};
    Table().AddCardsToMyHandWithSort(13, mine);
    Table().SetDealNum(-1, 13);
    Table().ShowButtons();
    Redraw();

    // West played a pair, north passed, east is thinking, and it is my turn.
    const card pair[2] = {{0, 9}, {3, 9}};
    Table().StartChoice(1);
    Table().SetRecvCards(1, 2, pair, 0, 1, 0, 0);
    Table().StartChoice(2);
    Table().SetRecvCards(2, 0, nullptr, 0, 1, 0, 0);
    Table().StartChoice(3);
    Tick(3000);
    const card triple[3] = {{0, 12}, {2, 12}, {3, 12}};
    Table().SetRecvCards(3, 3, triple, 0, 1, 0, 0);
    Table().StartChoice(0);
    Table().LightSend(1);
    Table().LightGuoPai(1);
    Tick(5000);
    const RECT hand = Poke().m_rcMyHand;
    for (int index : {3, 4}) {
        headless::Click({hand.left + index * 15 + 5, hand.top + 40});
        headless::Pump();
    }
    ASSERT_EQ(Poke().MyHand().GetSelectedCount(), 2);

    SCORE_INFO rows[4];
    for (int i = 0; i < 4; ++i) {
        std::strncpy(rows[i].name, m_persons[i].username, sizeof(rows[i].name) - 1);
        rows[i].values[0] = 10 * (i + 1);
        Table().SetScoreInfo(4, static_cast<int16_t>(i), &rows[i]);
    }
    Table().ShowScoreInfo(1);
    // The whole window painted as the system paints it: the table first, then its children;
    // the clocks come back at their next tick.
    m_object->Window().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::Pump();
    Tick(1000);
    headless::DumpPng(m_parent, PicturePath("table-in-play.png"));

    // My two raised cards stand 25 pixels above the others.
    const int raisedX = hand.left + 3 * 15 + 5;
    EXPECT_EQ(At(raisedX, hand.top + 5), At(raisedX, hand.top + 30));
    EXPECT_NE(At(hand.left + 5, hand.top + 5), At(hand.left + 5, hand.top + 30));
    // The played cards of west and east, and north's pass mark on its board.
    const RECT west = Poke().Seat(1).m_rcSent;
    const RECT east = Poke().Seat(3).m_rcSent;
    EXPECT_EQ(At(west.left + 5, west.top + 5), FaceColour(3, 9));
    EXPECT_EQ(At(east.left + 5, east.top + 5), FaceColour(3, 12));
    EXPECT_TRUE(Poke().VeskSeat(2).Passed());
    EXPECT_EQ(Poke().Seat(2).SentPoke().GetCount(), 0);
    // Every board shows its avatar's picture area.
    for (int16_t loc = 0; loc < 4; ++loc) {
        const auto& boards = Poke().Seat(loc).Boards().Boards();
        ASSERT_EQ(boards.size(), 1u) << loc;
        EXPECT_TRUE(boards[0]->IsWindowVisible()) << loc;
        RECT board;
        boards[0]->GetWindowRect(&board);
        EXPECT_EQ(board, Poke().Seat(loc).m_rcBoard) << loc;
    }
    // My clock and east's stand where the layout put them, and the score list is shown.
    EXPECT_FALSE(Poke().Seat(0).m_rcClock.IsEmpty());
    EXPECT_TRUE(HasTimer(0));
    EXPECT_TRUE(Poke().ScoreList().IsWindowVisible());
    EXPECT_TRUE(Poke().SendButton().IsWindowEnabled());
    EXPECT_TRUE(Poke().ControlButtons().IsWindowVisible());
}

} // namespace

namespace {

// Every pixel of the rectangle of the parent's surface, row by row.
std::vector<uint32_t> PixelsIn(const CWnd& wnd, const RECT& r)
{
    std::vector<uint32_t> pixels;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) pixels.push_back(wnd.GetSurface()->Pixel(x, y));
    }
    return pixels;
}

TEST_F(TablePicture, ARepaintedBoardShowsTheTableItsBackgroundAndItsAvatarAgain)
{
    ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
    const std::string bin = GameBin();
    ASSERT_EQ(Table().InitTable_Avact(4, 1, 2, bin.c_str()), S_OK);
    Table().SetCardBitmap(m_bigFace, m_bigBack);
    Table().InitPoke(15, 15, 25, 0, RGB(0, 70, 30));
    for (int16_t loc = 0; loc < 4; ++loc) Table().SetPersonLocation(loc, 0, &m_persons[loc]);
    CAvact_Adv_Item item;
    item.m_nPersonId = 11;
    item.m_nShowSeconds = 30;
    item.m_nAnimated = 1;
    const std::string file = Avatar("west.gif", 2);
    std::memcpy(item.m_szFile, file.c_str(), std::min(file.size(), sizeof(item.m_szFile) - 1));
    Table().SetAvactItem(1, &item);
    Redraw();
    CAvact_Board& board = *Poke().Seat(1).Boards().Boards()[0];
    const RECT placed = Poke().Seat(1).m_rcBoard;
    const RECT picture = board.PictureRect().Offset(placed.left, placed.top);
    const uint32_t green = 0xFF00FF00;
    ASSERT_EQ(m_parent.GetSurface()->Pixel(picture.left + 45, picture.top + 80), green);
    const std::vector<uint32_t> drawn = PixelsIn(m_parent, placed);

    struct Step {
        const char* name;
        std::function<void()> act;
        bool passMark;
    };
    const Step steps[] = {
        // Something drew over the board; the seat's repaint draws all of it again.
        {"covered, then the seat repainted",
         [&] {
             CClientDC dc(&board);
             dc.FillSolidRect(RECT{0, 0, placed.Width(), placed.Height()}, RGB(0, 0, 0));
             Table().Update(1);
         },
         false},
        // The translucent board background is laid over the table each time, never over itself.
        {"repainted three times", [&] { for (int i = 0; i < 3; ++i) board.Repaint(); }, false},
        {"passed", [&] { Table().SetRecvCards(1, 0, nullptr, 0, 1, 0, 0); }, true},
        {"the next trick takes the pass mark away", [&] { Table().StartOneTrick(2); }, false},
        {"the whole table drawn again", [&] { Table().Update(-1); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(m_parent.GetSurface()->Pixel(picture.left + 45, picture.top + 80), green);
        EXPECT_EQ(PixelsIn(m_parent, placed) == drawn, !step.passMark);
    }
    headless::DumpPng(m_parent, PicturePath("table-board-repainted.png"));
}

} // namespace
