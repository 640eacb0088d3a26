#include "tests/shell/TableFrameFixture.h"

#include "platform/sys/Text.h"

using namespace shelltest;

namespace {

std::string Show(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// Skin values of a library with no bitmaps: the layout alone.
Pack LayoutPack(std::map<UINT, std::string> values)
{
    Pack pack;
    pack.strings = std::move(values);
    return pack;
}

} // namespace

TEST_F(TableFrameTest, RecalcLayoutPlacesEveryRectangle)
{
    struct Case {
        const char* name;
        bool bGameSkin;
        std::map<UINT, std::string> values;
        int cx, cy;
        int16_t nWidth;
        RECT table, upper, lower, hband, vband, exit, settings, adv;
    };
    const Case cases[] = {
        // Without margins the table takes all but the right pane, the panes split 1 : 2.
        {"bare 1280x1024", false, {}, 1280, 1024, 300, {0, 0, 980, 1024}, {980, 0, 1280, 341}, {980, 341, 1280, 1023},
         {980, 336, 1280, 346}, {980, 0, 980, 1024}, {906, 1, 930, 25}, {846, 1, 870, 25}, {980, 0, 1280, 0}},
        // The game's skin: title 25, advertisement 100, pane title bars 24 high.
        {"game 1024x768", true, {}, 1024, 768, 280, {2, 27, 746, 766}, {746, 131, 1022, 342}, {746, 342, 1022, 765},
         {746, 337, 1022, 347}, {746, 155, 752, 766}, {672, 34, 696, 58}, {612, 34, 636, 58}, {752, 31, 1016, 131}},
        // Too small for the skin: empty panes and an empty table, nothing negative.
        {"game 200x60", true, {}, 200, 60, 280, {2, 27, 2, 58}, {2, 131, 198, 131}, {2, 131, 198, 131},
         {2, 126, 198, 136}, {2, 155, 8, 58}, {-72, 34, -48, 58}, {-132, 34, -108, 58}, {8, 31, 192, 131}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder{"frame-layout"};
        LoadedPack pack(LayoutPack(c.values), folder.Path() + "/veskres01.dll");
        HMODULE skin = c.bGameSkin ? LoadLibrary(GameStylePack()) : pack.Get();
        ASSERT_NE(skin, nullptr);
        RecordingFrame local;
        ASSERT_TRUE(local.Create(IDC_TABLEWND, &main));
        local.SetProgramFolder(GameProgramFolder());
        local.SetRightPaneWidth(c.nWidth);
        local.LoadSkin(skin, nullptr);
        local.MoveWindow(0, 0, c.cx, c.cy);
        local.RecalcLayout(0, 0, c.cx, c.cy);
        EXPECT_EQ(Show(local.TableRect()), Show(c.table));
        EXPECT_EQ(Show(local.UpperPane()), Show(c.upper));
        EXPECT_EQ(Show(local.LowerPane()), Show(c.lower));
        EXPECT_EQ(Show(local.HorizontalBand()), Show(c.hband));
        EXPECT_EQ(Show(local.VerticalBand()), Show(c.vband));
        EXPECT_EQ(Show(local.ExitArea()), Show(c.exit));
        EXPECT_EQ(Show(local.SettingsArea()), Show(c.settings));
        EXPECT_EQ(Show(local.AdvBrowserRect()), Show(c.adv));
        EXPECT_EQ(Show(local.UpperTitle()), Show(RECT{c.upper.left + (c.bGameSkin ? 6 : 0), c.upper.top,
                                                      c.upper.right - (c.bGameSkin ? 6 : 0),
                                                      c.upper.top + local.GetTitleBarHeight()}));
        local.DestroyWindow();
        if (c.bGameSkin)
            FreeLibrary(skin);
    }
}

TEST_F(TableFrameTest, LoadSkinReadsTheGameSkinThenButtonsThenComponents)
{
    HMODULE skin = LoadLibrary(GameStylePack());
    ASSERT_NE(skin, nullptr);
    Open(skin);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"CreateComponents"});
    EXPECT_EQ(frame.GetTitleBarHeight(), 24);
    EXPECT_EQ(frame.Skin().m_nAdvHeight, 100);
    EXPECT_EQ(frame.GetImageFolder(), GameProgramFolder() + "\\image");
    EXPECT_NE(frame.TableBitmaps()[4], nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame.TableBitmaps()[i], nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(frame.GetListBitmap(i), nullptr);
    // The strips take their pictures' sizes at the top of the right pane and the caption.
    EXPECT_GT(frame.SetupStripRect().Width(), 0);
    EXPECT_GT(frame.TitleStripRect().Width(), 0);
    ASSERT_NE(frame.GetAdvBrowserWnd(), nullptr);
    frame.DestroyWindow();
    FreeLibrary(skin);
}

TEST_F(TableFrameTest, EmptyFrameLooksSkinned)
{
    HMODULE skin = LoadLibrary(GameStylePack());
    ASSERT_NE(skin, nullptr);
    frame.SetCaption("Zarnel");
    // The real font, for the person looking at the picture.
    platform::UseTestFont(false);
    Open(skin);
    frame.DrawTitle();
    Keep(main, "table-frame-empty");
    platform::UseTestFont(true);
    const SkinValues& s = frame.Skin();
    // The table fill inside the table frame, the right pane's fill between its panes' frames.
    EXPECT_EQ(At(main, frame.TableRect().left + 100, frame.TableRect().top + 100), s.m_nTableColor);
    const RECT upper = frame.UpperPane();
    EXPECT_EQ(At(main, upper.left + 20, upper.top + 60), s.m_nFrameColor);
    // The title bar is drawn at the top of the client, not left black.
    EXPECT_NE(At(main, 300, 10), RGB(0, 0, 0));
    frame.DestroyWindow();
    FreeLibrary(skin);
}

TEST_F(TableFrameTest, ClicksOnTheCaptionAndTheHitAreas)
{
    HMODULE skin = LoadLibrary(GameStylePack());
    ASSERT_NE(skin, nullptr);
    Open(skin);
    RECT close, max, min;
    frame.GetCaptionButtonRect(2, &close);
    frame.GetCaptionButtonRect(1, &max);
    frame.GetCaptionButtonRect(0, &min);
    const RECT settings = frame.SettingsArea();
    const RECT exit = frame.ExitArea();
    struct Case {
        const char* name;
        POINT at;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // The close button runs the exit rules; it never closes the window itself.
        {"close", {close.left + 3, close.top + 3}, {"OnExit"}},
        {"settings", {settings.left + 2, settings.top + 2}, {"OnSettings"}},
        {"settings widened", {settings.right + 20, settings.top + 2}, {"OnSettings"}},
        {"exit", {exit.left + 2, exit.top + 2}, {"OnExit"}},
        {"exit widened", {exit.right + 20, exit.top + 2}, {"OnExit"}},
        {"table", {200, 200}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.calls.clear();
        frame.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(c.at.x, c.at.y));
        frame.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.at.x, c.at.y));
        Pump();
        EXPECT_EQ(frame.calls, c.calls);
        EXPECT_EQ(main.closes, 0);
        EXPECT_TRUE(main.IsZoomed());
    }
    frame.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(max.left + 3, max.top + 3));
    EXPECT_FALSE(main.IsZoomed());
    frame.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(max.left + 3, max.top + 3));
    EXPECT_TRUE(main.IsZoomed());
    frame.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(min.left + 3, min.top + 3));
    EXPECT_TRUE(main.IsIconic());
    frame.DestroyWindow();
    FreeLibrary(skin);
}

TEST_F(TableFrameTest, SplitterDragsKeepTheirLimits)
{
    HMODULE skin = LoadLibrary(GameStylePack());
    ASSERT_NE(skin, nullptr);
    Open(skin);
    const RECT vband = frame.VerticalBand();
    const RECT hband = frame.HorizontalBand();
    const int16_t upperHeight = frame.UpperHeight();
    frame.DestroyWindow();
    const int y = (vband.top + vband.bottom) / 2 + 100;
    struct Case {
        const char* name;
        bool bVertical;
        int delta;
        int16_t nWidth;      // the right pane's width after the drag
        int16_t nUpperHeight; // the upper pane's height after the drag
    };
    // A release of the vertical splitter makes the right pane as wide as from the band's left
    // edge to the client's right, 2 px more than the table's left margin gave it.
    const Case cases[] = {
        {"vertical 5 px does not move", true, -5, 278, upperHeight},
        {"vertical 40 px left", true, -40, 318, upperHeight},
        // The band stops at the last step that keeps the right pane 150 px wide.
        {"vertical to the right edge stops", true, 140, 163, upperHeight},
        {"horizontal 5 px does not move", false, 5, 280, upperHeight},
        {"horizontal 40 px up", false, -40, 280, int16_t(upperHeight - 40)},
        // It stops at the last step that keeps it 45 px above the lower pane's bottom (765).
        {"horizontal to the bottom stops", false, 400, 280, 579},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.SetRightPaneWidth(280);
        Open(skin);
        const int16_t before = frame.UpperHeight();
        ASSERT_EQ(before, upperHeight);
        const POINT from = c.bVertical ? POINT{vband.left + 3, y} : POINT{hband.left + 100, hband.top + 5};
        const POINT to = c.bVertical ? POINT{from.x + c.delta, from.y} : POINT{from.x, from.y + c.delta};
        // The cursor follows the state of the move before.
        platform::headless::MouseMove(OnScreen(from.x, from.y - 1));
        platform::headless::MouseMove(OnScreen(from.x, from.y));
        Pump();
        EXPECT_EQ(platform::headless::CurrentCursor(), LoadCursor(nullptr, c.bVertical ? IDC_SIZEWE : IDC_SIZENS));
        platform::headless::MouseDown(OnScreen(from.x, from.y));
        // A hand moves in small steps, each more than the 5 px that the splitters ignore.
        const int steps = std::max(1, std::abs(c.delta) / 8);
        for (int i = 1; i <= steps; ++i) {
            const int d = c.delta * i / steps;
            platform::headless::MouseMove(OnScreen(c.bVertical ? from.x + d : from.x, c.bVertical ? from.y : from.y + d));
        }
        Pump();
        EXPECT_TRUE(frame.GetSplitterBar().IsWindowVisible() || std::abs(c.delta) <= 5);
        platform::headless::MouseUp(OnScreen(to.x, to.y));
        Pump();
        EXPECT_EQ(frame.GetRightPaneWidth(), c.nWidth);
        EXPECT_EQ(frame.UpperHeight(), c.nUpperHeight);
        EXPECT_EQ(frame.GetDragState(), CQorbTableWnd2_Adv3::kDragNone);
        EXPECT_FALSE(frame.GetSplitterBar().IsWindowVisible());
        frame.DestroyWindow();
    }
    FreeLibrary(skin);
}

TEST_F(TableFrameTest, CollapsePaneAndRightPaneWidths)
{
    HMODULE skin = LoadLibrary(GameStylePack());
    ASSERT_NE(skin, nullptr);
    Open(skin, 300);
    const RECT upper = frame.UpperPane();
    const RECT lower = frame.LowerPane();

    frame.CollapsePane(2);
    EXPECT_EQ(frame.UpperVisible() + frame.LowerVisible(), 2);
    frame.CollapsePane(0);
    EXPECT_EQ(frame.UpperVisible(), 0);
    EXPECT_EQ(frame.UpperHeight(), 40);
    EXPECT_EQ(frame.UpperPane().bottom, upper.top + 40);
    EXPECT_EQ(frame.LowerPane().top, upper.top + 40);
    EXPECT_EQ(frame.LowerHeight(), lower.bottom - upper.top - 40);
    // With one pane hidden the other is never collapsed.
    frame.CollapsePane(1);
    EXPECT_EQ(frame.LowerVisible(), 1);
    EXPECT_EQ(frame.calls.back(), "UpdatePaneVisibility");

    struct Case {
        const char* name;
        int16_t nWidth;
        int op; // 0 narrow 10, 1 widen 10, 2 maximise, 3 toggle
        BOOL bActed;
        int16_t nAfter;
    };
    // The client is 1024 wide: the table's right edge is 1024 - width + 2.
    const Case cases[] = {
        {"narrow", 300, 0, TRUE, 290},
        {"narrow refused below 200", 190, 0, FALSE, 190},
        {"widen", 300, 1, TRUE, 310},
        {"widen refused with a table under 500", 600, 1, FALSE, 600},
        {"maximise", 300, 2, TRUE, 624},
        {"maximise refused with the table left of 450", 600, 2, FALSE, 600},
        {"toggle 300 gives 200", 300, 3, TRUE, 200},
        {"toggle 200 with the table past 450 keeps it", 200, 3, FALSE, 200},
        {"toggle 600 gives 300", 600, 3, TRUE, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.SetRightPaneWidth(c.nWidth);
        frame.RecalcLayout(0, 0, 1024, 768);
        frame.calls.clear();
        BOOL bActed = FALSE;
        switch (c.op) {
        case 0: bActed = frame.NarrowRightPane(10); break;
        case 1: bActed = frame.WidenRightPane(10); break;
        case 2: bActed = frame.MaximizeRightPane(); break;
        default: bActed = frame.ToggleRightPane(); break;
        }
        EXPECT_EQ(bActed, c.bActed);
        EXPECT_EQ(frame.GetRightPaneWidth(), c.nAfter);
        EXPECT_EQ(frame.calls, c.bActed ? std::vector<std::string>{"InvalidateComponents"} : std::vector<std::string>{});
        EXPECT_EQ(frame.TableRect().right, 2 + 1024 - c.nAfter);
    }
    frame.DestroyWindow();
    FreeLibrary(skin);
}
