/*
 * Plays small GIF files, written on the spot, through a movie control and checks its frames,
 * drawing, hit tests and properties. The fixture creates the control without a window and holds
 * two interfaces on it: one loads and plays, the other places, draws and hit-tests. Time comes
 * from the virtual clock, which a test advances by hand. Drawing goes onto a grey surface, so that
 * a pixel still grey is one left alone. The last test hosts a second control, with a window of its
 * own, over its parent.
 */
#include "platform/controls/CMovieControl.h"

#include "platform/com/IWindowlessView.h"
#include "platform/controls/IShockwaveFlash.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/VirtualClock.h"
#include "tests/fixtures/GifWriter.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/net/ScopedBstr.h"
#include "tests/platform/controls/PlatformControls.h"

#include <string>
#include <vector>

using fixtures::ScopedBstr;
using platform::Surface;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kPaper = 0xFF808080;

// A frame of one palette colour (1 red, 2 green, 3 blue, 0 black or, with transparency, clear).
std::vector<int> Solid(int width, int height, int index)
{
    return std::vector<int>(size_t(width * height), index);
}

class MovieTest : public PlatformControlsTest {
protected:
    void SetUp() override
    {
        PlatformControlsTest::SetUp();
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID("ShockwaveFlash.ShockwaveFlash", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, CLSCTX_INPROC_SERVER, flash), S_OK);
        ASSERT_EQ(flash.QueryInterface(view), S_OK);
        // The callback captures the fixture and writes to its members, so TearDown releases both
        // references while the fixture still exists.
        view->SetFrameChanged([this](const RECT& rect) {
            ++frameChanges;
            changedRect = rect;
        });
    }
    void TearDown() override
    {
        view.Release();
        flash.Release();
        PlatformControlsTest::TearDown();
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = folder.Path() + "/" + name;
        platform::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    // put_Movie has to return S_OK even for a missing or broken file, since tests load such paths
    // through this helper.
    void Load(const std::string& path) { ASSERT_EQ(flash->put_Movie(ScopedBstr(path)), S_OK); }
    int Frame()
    {
        // Starts at -1, so that a call which leaves it unset is not mistaken for the first frame.
        int32_t frame = -1;
        flash->CurrentFrame(&frame);
        return frame;
    }
    Surface Drawn(int width, int height)
    {
        Surface surface(width, height, kPaper);
        EXPECT_EQ(view->Draw(surface), S_OK);
        return surface;
    }
    bool Hit(POINT point)
    {
        BOOL hit = FALSE;
        view->QueryHitPoint(point, &hit);
        return hit != FALSE;
    }
    static platform::VirtualClock& Clock() { return platform::headless::Clock(); }

    TempFolder folder{"movie"};
    CComPtr<IShockwaveFlash> flash;
    CComPtr<IWindowlessView> view;
    int frameChanges = 0;
    RECT changedRect;
};

} // namespace

TEST_F(MovieTest, FramesShowForTheirOwnDelaysAndTheMovieLoops)
{
    GifWriter gif(2, 2);
    const int delays[] = {10, 10, 20, 50};
    for (int i = 0; i < 4; ++i) gif.Control(delays[i]).Frame(0, 0, 2, 2, Solid(2, 2, 1 + i % 3));
    Load(Write("steps.gif", gif.Finish()));
    view->SetObjectRect(RECT{0, 0, 2, 2});
    ASSERT_EQ(flash->Play(), S_OK);
    // ms is the step from the previous check, not the time since the start. The delays add up to
    // 900 ms: frame 1 comes at 100, frame 2 at 200, frame 3 at 400 and frame 0 again at 900. Pairs
    // such as 199 and 1 check the last millisecond of a frame and the first of the next.
    struct Step {
        int64_t ms;
        int frame;
        uint32_t colour;
    };
    // Frame i stays delays[i] * 10 ms; after the last the movie starts again at frame 0.
    const Step steps[] = {{0, 0, kRed}, {99, 0, kRed}, {1, 1, kGreen}, {100, 2, kBlue}, {199, 2, kBlue},
                          {1, 3, kRed}, {499, 3, kRed}, {1, 0, kRed}, {100, 1, kGreen}};
    int64_t now = 0;
    int shown = 0;
    for (const Step& s : steps) {
        const int changesBefore = frameChanges;
        Clock().advance(s.ms);
        now += s.ms;
        SCOPED_TRACE("at " + std::to_string(now) + " ms");
        EXPECT_EQ(Frame(), s.frame);
        EXPECT_EQ(Drawn(2, 2).Pixel(1, 1), s.colour);
        // The container hears of every new frame, at the object's rectangle, and of nothing else.
        EXPECT_EQ(frameChanges - changesBefore, s.frame != shown ? 1 : 0);
        shown = s.frame;
    }
    EXPECT_EQ(changedRect, (RECT{0, 0, 2, 2}));
    const int changesWhilePlaying = frameChanges;
    ASSERT_EQ(flash->Stop(), S_OK);
    // 5000 ms is more than five rounds of 900 ms, so a timer still running would show in the count
    // of changes.
    Clock().advance(5000);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(frameChanges, changesWhilePlaying);
}

TEST_F(MovieTest, FramesWithoutADelayTakeTheDefaults)
{
    // A GIF can leave out the block that holds a frame's delay, or give a delay of 0, and the
    // control has a separate default for each. One millisecond short of it frame 0 still shows;
    // the next brings frame 1. Both cases share one control, so Load also has to go back to frame
    // 0.
    GifWriter withoutBlock(1, 1);
    withoutBlock.Frame(0, 0, 1, 1, {1}).Frame(0, 0, 1, 1, {2});
    GifWriter zeroDelay(1, 1);
    zeroDelay.Control(0).Frame(0, 0, 1, 1, {1}).Control(0).Frame(0, 0, 1, 1, {2});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int64_t ms;
    };
    const Case cases[] = {{"no-block.gif", withoutBlock.Finish(), platform::GifMovie::kDefaultDelayMs},
                          {"zero.gif", zeroDelay.Finish(), platform::GifMovie::kZeroDelayMs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Write(c.name, c.bytes));
        flash->Play();
        Clock().advance(c.ms - 1);
        EXPECT_EQ(Frame(), 0);
        Clock().advance(1);
        EXPECT_EQ(Frame(), 1);
        flash->Stop();
    }
}

TEST_F(MovieTest, ABlankMovieThenTheSamePathRestartsAtTheFirstFrame)
{
    GifWriter gif(1, 1);
    gif.Control(10).Frame(0, 0, 1, 1, {1}).Control(10).Frame(0, 0, 1, 1, {2});
    const std::string path = Write("two.gif", gif.Finish());
    Load(path);
    flash->Play();
    Clock().advance(100);
    ASSERT_EQ(Frame(), 1);
    // With a blank path the control reports frame 0. Loading the earlier path again then has to
    // start afresh, so frame 1 needs a full 100 ms after the new Play.
    Load(" ");
    EXPECT_EQ(Frame(), 0);
    Load(path);
    flash->Play();
    EXPECT_EQ(Frame(), 0);
    Clock().advance(100);
    EXPECT_EQ(Frame(), 1);
}

TEST_F(MovieTest, WindowlessDrawingPlacesTheFrameByTheScaleAndHitsOnlyItsPixels)
{
    // Left column transparent (index 0), right column red.
    GifWriter gif(2, 1);
    gif.Control(10, 0).Frame(0, 0, 2, 1, {0, 1});
    Load(Write("half.gif", gif.Finish()));
    ASSERT_EQ(flash->put_WMode(ScopedBstr("transparent")), S_OK);
    ASSERT_EQ(flash->put_Scale(ScopedBstr("noScale")), S_OK);
    // The object is 4 x 4 at (4, 4). The spare width of 2 puts the movie one pixel in, at x = 5;
    // the spare height of 3 halves to 1 in whole numbers, which gives y = 5. Column 5 is the clear
    // one.
    view->SetObjectRect(RECT{4, 4, 8, 8});
    Surface one = Drawn(12, 12);
    // The 2 x 1 movie at its own size in the middle of the object: (5, 5) and (6, 5).
    EXPECT_EQ(one.Pixel(5, 5), kPaper);
    EXPECT_EQ(one.Pixel(6, 5), kRed);
    EXPECT_EQ(one.Pixel(6, 6), kPaper);
    EXPECT_FALSE(Hit({5, 5}));
    EXPECT_TRUE(Hit({6, 5}));
    EXPECT_FALSE(Hit({6, 6}));

    // Show all: the whole movie, its aspect kept, centred; in transparent mode nothing else.
    ASSERT_EQ(flash->put_Scale(ScopedBstr("showAll")), S_OK);
    // In an 8 x 8 object the 2 x 1 movie grows four times to 8 x 4 and takes rows 2 to 5, with red
    // from x = 4. So (6, 1) and (6, 6) lie in the empty bands, and (1, 3) in the clear column.
    view->SetObjectRect(RECT{0, 0, 8, 8});
    Surface all = Drawn(8, 8);
    EXPECT_EQ(all.Pixel(6, 1), kPaper);
    EXPECT_EQ(all.Pixel(6, 3), kRed);
    EXPECT_EQ(all.Pixel(6, 6), kPaper);
    EXPECT_EQ(all.Pixel(1, 3), kPaper);
    EXPECT_TRUE(Hit({6, 3}));
    EXPECT_FALSE(Hit({1, 3}));

    // Opaque: the background colour fills the object and the whole object takes the mouse.
    ASSERT_EQ(flash->put_WMode(ScopedBstr("Opaque")), S_OK);
    // The colour is 0xRRGGBB, not a COLORREF, so 0x0000FF is blue. The surface is 10 x 10 and the
    // object still 8 x 8, so (9, 9) lies outside and keeps the paper colour.
    ASSERT_EQ(flash->put_BackgroundColor(0x0000FF), S_OK);
    Surface opaque = Drawn(10, 10);
    EXPECT_EQ(opaque.Pixel(1, 1), kBlue);
    EXPECT_EQ(opaque.Pixel(6, 3), kRed);
    EXPECT_EQ(opaque.Pixel(9, 9), kPaper);
    EXPECT_TRUE(Hit({1, 1}));
    EXPECT_FALSE(Hit({9, 9}));
}

TEST_F(MovieTest, AFileThatIsNotAGifMovieShowsNothingAndRaisesNothing)
{
    GifWriter gif(2, 2);
    std::vector<uint8_t> cut = gif.Control(10).Frame(0, 0, 2, 2, Solid(2, 2, 1)).Finish();
    // Twenty bytes keep the GIF signature and the 13-byte header but no complete frame, so the
    // file is recognised as a GIF and reported as broken, not as another format.
    cut.resize(20);
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::string path;
        const char* diagnostic;
    };
    const Case cases[] = {
        {"cut GIF", Write("cut.gif", cut), "is broken"},
        {"PNG picture", Write("picture.gif", png), "is not a GIF movie"},
        {"Flash movie", Write("action.swf", {'F', 'W', 'S', 9, 0, 0, 0, 0}), "is not a GIF movie"},
        {"missing file", folder.Path() + "/absent.gif", "cannot read"},
    };
    // The checks below need transparent mode, because an opaque control fills its rectangle and
    // takes the mouse there.
    ASSERT_EQ(flash->put_WMode(ScopedBstr("transparent")), S_OK);
    view->SetObjectRect(RECT{0, 0, 4, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a message from the one before cannot satisfy the last
        // check.
        platform::ClearDiagnostics();
        Load(c.path);
        EXPECT_EQ(flash->Play(), S_OK);
        Clock().advance(1000);
        EXPECT_EQ(Drawn(4, 4), Surface(4, 4, kPaper));
        EXPECT_EQ(Frame(), 0);
        EXPECT_FALSE(Hit({1, 1}));
        EXPECT_TRUE(platform::DiagnosticsContain(c.diagnostic));
    }
}

TEST_F(MovieTest, PropertiesKeepWhatTheyAreGivenAndRefuseUnknownNames)
{
    int32_t version = 0;
    ASSERT_EQ(flash->get_FlashVersion(&version), S_OK);
    EXPECT_EQ(version >> 16 & 0xFF, 9);
    EXPECT_EQ(flash->put_EmbedMovie(VARIANT_TRUE), S_OK);
    EXPECT_EQ(flash->SetVariable(ScopedBstr("tipword.text"), ScopedBstr("hello")), S_OK);
    // The caller frees the strings it gets back, so value is released before each reuse. A
    // variable that was never set gives S_OK and an empty string, not an error.
    BSTR value = nullptr;
    ASSERT_EQ(flash->GetVariable(ScopedBstr("tipword.text"), &value), S_OK);
    EXPECT_STREQ(value, "hello");
    SysFreeString(value);
    ASSERT_EQ(flash->GetVariable(ScopedBstr("other"), &value), S_OK);
    EXPECT_STREQ(value, "");
    SysFreeString(value);
    // The path is kept as given, although there is no movie to read from it.
    Load("/nowhere/x.gif");
    ASSERT_EQ(flash->get_Movie(&value), S_OK);
    EXPECT_STREQ(value, "/nowhere/x.gif");
    SysFreeString(value);
    EXPECT_EQ(flash->put_WMode(ScopedBstr("TRANSPARENT")), S_OK);
    EXPECT_EQ(flash->put_WMode(ScopedBstr("glass")), E_INVALIDARG);
    EXPECT_EQ(flash->put_Scale(ScopedBstr("stretchy")), E_INVALIDARG);
    VARIANT_BOOL playing = VARIANT_TRUE;
    ASSERT_EQ(flash->get_Playing(&playing), S_OK);
    EXPECT_EQ(playing, VARIANT_FALSE);
}

TEST_F(MovieTest, TheWindowedFormShowsTheMovieOverItsParentAndPassesClicksOnEmptyPixels)
{
    // The same grey as kPaper, so a clear pixel that lets the parent through compares equal to it.
    host.SetBackgroundColor(RGB(128, 128, 128));
    HostedControl<IShockwaveFlash> movie =
        CreateControl<IShockwaveFlash>(CLSID_ShockwaveFlash, &host, RECT{40, 30, 200, 110}, 5);
    ASSERT_TRUE(movie.pControl);
    // A red bar over a clear middle column, then a green frame.
    GifWriter gif(4, 2);
    gif.Control(50, 0).Frame(0, 0, 4, 2, {1, 0, 0, 1, 1, 0, 0, 1}).Control(50, 0).Frame(0, 0, 4, 2, Solid(4, 2, 2));
    movie.pControl->put_WMode(ScopedBstr("transparent"));
    movie.pControl->put_Movie(ScopedBstr(Write("bar.gif", gif.Finish())));
    movie.pControl->Play();
    host.UpdateWindow();
    const Surface& screen = *host.GetSurface();
    // showAll: 160 x 80 object, the 4 x 2 movie fills it exactly, 40 pixels a column.
    EXPECT_EQ(screen.Pixel(45, 50), kRed);
    EXPECT_EQ(screen.Pixel(120, 50), kPaper);
    EXPECT_EQ(screen.Pixel(195, 100), kRed);
    EXPECT_EQ(screen.Pixel(30, 50), kPaper);
    // Columns start at x = 40: red to 79, clear from 80 to 159, red from 160 to 199. Over a clear
    // pixel the hit goes to the parent; once the green frame covers x = 120, it goes to the movie.
    EXPECT_EQ(WindowFromPoint({45, 50}), movie.pWnd);
    EXPECT_EQ(WindowFromPoint({120, 50}), &host);
    Clock().advance(500);
    host.UpdateWindow();
    EXPECT_EQ(screen.Pixel(120, 50), kGreen);
    EXPECT_EQ(WindowFromPoint({120, 50}), movie.pWnd);
    // Back at the first frame the parent shows through the middle again.
    Clock().advance(500);
    host.UpdateWindow();
    EXPECT_EQ(screen.Pixel(120, 50), kPaper);
    WritePicture("movie-window.png");
}
