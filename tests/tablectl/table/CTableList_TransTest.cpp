// The score list window: its size from the rows, its captions, grid and cells over the
// picture, names and captions cut on a character boundary, and a missing picture.

#include "platform/sys/Text.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tablectl/CTableList_Trans.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/tablectl/TableAssets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>

using namespace tabletest;
namespace headless = platform::headless;

namespace {

constexpr COLORREF kUnder = RGB(0, 60, 0);
constexpr COLORREF kGrid = RGB(3, 3, 3);
constexpr COLORREF kPicture = RGB(200, 100, 0);
constexpr POINT kAt{50, 40};

class ScoreList : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::UseTestFont(true);
        m_parent.SetBackgroundColor(kUnder);
        ASSERT_TRUE(m_parent.Create("table", WS_VISIBLE, {0, 0, 500, 400}, nullptr));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        headless::Pump();
        platform::UseTestFont(false);
    }
    void Open(CTableList_Trans& list, int rows)
    {
        ASSERT_TRUE(list.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{}, &m_parent, 259));
        list.SetSkinDir(m_skin.Path());
        for (const auto& [caption, width] : {std::pair{u8"用户", 120}, {u8"本局", 30}, {u8"总分", 70}, {u8"赢", 30},
                                             {u8"输", 30}, {u8"平", 30}}) {
            list.AddColumn(platform::gbk(caption), static_cast<int16_t>(width));
        }
        list.Rows().resize(static_cast<size_t>(rows));
        uint16_t w = 0;
        uint16_t h = 0;
        list.CalcSize(&w, &h);
        list.MoveWindow(kAt.x, kAt.y, w, h);
        list.Invalidate();
        headless::Pump();
    }
    COLORREF At(int x, int y) const
    {
        return platform::ColorrefFromArgb(m_parent.GetSurface()->Pixel(x + kAt.x, y + kAt.y));
    }

    TempFolder m_skin{"score-list"};
    CWnd m_parent;
};

TEST_F(ScoreList, SizeFollowsTheRows)
{
    struct Case {
        int rows;
        uint16_t height;
    };
    for (const Case& c : {Case{0, 79}, Case{4, 159}, Case{6, 199}}) {
        CTableList_Trans list;
        Open(list, c.rows);
        uint16_t w = 0;
        uint16_t h = 0;
        list.CalcSize(&w, &h);
        EXPECT_EQ(w, 310);
        EXPECT_EQ(h, c.height) << c.rows;
    }
}

TEST_F(ScoreList, GridSeparatesTheColumnsAndTheRows)
{
    CTableList_Trans list;
    Open(list, 4);
    // Vertical lines between the columns, from the caption band down to two pixels above the bottom.
    for (int x : {120, 150, 220, 250, 280}) {
        EXPECT_EQ(At(x, 46), kGrid) << x;
        EXPECT_EQ(At(x, 156), kGrid) << x;
        EXPECT_EQ(At(x, 157), kUnder) << x;
        EXPECT_EQ(At(x, 45), kUnder) << x;
    }
    // Rows + 1 lines from the top of the caption band, 5 pixels in from each side.
    EXPECT_EQ(At(10, 146), kUnder);
    for (int y : {46, 66, 86, 106, 126}) {
        EXPECT_EQ(At(5, y), kGrid) << y;
        EXPECT_EQ(At(304, y), kGrid) << y;
        EXPECT_EQ(At(4, y), kUnder) << y;
        EXPECT_EQ(At(305, y), kUnder) << y;
    }
    EXPECT_EQ(At(55, 56), RGB(255, 255, 255)); // the caption "用户" centred in its cell
    EXPECT_EQ(At(55, 40), kUnder);
}

TEST_F(ScoreList, WithoutRowsOnlyCaptionsAndColumnLines)
{
    CTableList_Trans list;
    Open(list, 0);
    EXPECT_EQ(At(120, 50), kGrid);
    EXPECT_EQ(At(120, 76), kGrid);
    EXPECT_EQ(At(10, 46), kUnder);
    EXPECT_EQ(At(10, 66), kUnder);
}

TEST_F(ScoreList, RowsShowTheNameAndTheFirstFiveValues)
{
    CTableList_Trans list;
    Open(list, 2);
    SCORE_INFO& row = list.Rows()[1];
    std::strcpy(row.name, "ab");
    row.values[0] = 5;
    row.values[5] = 77;
    list.Invalidate();
    headless::Pump();
    // Row 1 is the band from 86 to 106; "ab" centred in 0..120 covers 54..66, "5" in 120..150 covers 132..138.
    EXPECT_EQ(At(56, 96), RGB(255, 255, 255));
    EXPECT_EQ(At(134, 96), RGB(255, 255, 255));
    EXPECT_EQ(At(128, 96), kUnder);
    // Column 2 shows values[1] (0), never values[5].
    EXPECT_EQ(At(185, 96), RGB(255, 255, 255));
    EXPECT_EQ(At(180, 96), kUnder);
}

TEST_F(ScoreList, CaptionIsCutAt49BytesOnACharacterBoundary)
{
    CTableList_Trans list;
    ASSERT_TRUE(list.Create("", WS_CHILD | WS_VISIBLE, RECT{}, &m_parent, 259));
    // 48 letters and a Chinese character across bytes 48 and 49: the character goes whole.
    list.AddColumn(std::string(48, 'a') + platform::gbk(u8"中"), 400);
    list.MoveWindow(kAt.x, kAt.y, 400, 100);
    list.Invalidate();
    headless::Pump();
    // 48 characters of 6 pixels are 288 wide, centred in 400 from x 56.
    EXPECT_EQ(At(53, 56), kUnder);
    EXPECT_EQ(At(58, 56), RGB(255, 255, 255));
    EXPECT_EQ(At(347, 56), kUnder);
}

TEST_F(ScoreList, MissingPictureIsTriedOnceAndAFoundOneFillsTheList)
{
    CTableList_Trans missing;
    Open(missing, 1);
    EXPECT_EQ(At(30, 20), kUnder);
    ASSERT_TRUE(WriteSolidPng(m_skin.Path() + "/scorelist.png", 10, 10, kPicture));
    missing.Invalidate();
    headless::Pump();
    EXPECT_EQ(At(30, 20), kUnder);
    missing.DestroyWindow();

    CTableList_Trans found;
    Open(found, 1);
    EXPECT_EQ(At(30, 20), kPicture);
    EXPECT_EQ(At(309, 98), kPicture);
    std::strcpy(found.Rows()[0].name, platform::gbk(u8"东家").c_str());
    found.Rows()[0].values[1] = -120;
    found.Invalidate();
    const std::string path = "/tmp/qorb-score-list.png";
    ASSERT_TRUE(headless::DumpPng(m_parent, path));
    std::cout << "picture: " << path << "\n";
}

} // namespace
