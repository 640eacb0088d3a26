// The sdl backend under SDL's offscreen video driver: real SDL windows and events without a
// display.
#include "tests/fixtures/LayeredPicture.h"
#include "tests/platform/ui/UiFixture.h"

#include "platform/gfx/Png.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/sdl/SdlBackend.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

using namespace platform;
using namespace uitest;

namespace {

// A COLORREF has red in its lowest byte, the reverse of the surface pixels, so the two kinds are
// compared only after conversion.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Ends a loop that would otherwise wait without end when the backend fails.
class Guard : public MessageTarget {
public:
    bool fired = false;
    LRESULT OnMessage(UINT, WPARAM, LPARAM) override
    {
        fired = true;
        return 0;
    }
};

// The tests act by pushing SDL events, posting tasks or calling window methods, then run the main
// loop until the effect shows. SDL windows are created and updated from within that loop, so a
// check made right after an action could come too early.
class SdlBackendTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite environment chooses headless for every test; these choose sdl before
        // anything has started the desktop.
        setenv("QORB_UI", "sdl", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void SetUp() override
    {
        ASSERT_EQ(SelectedUiBackend(), UiBackend::Sdl);
        // Asking for the window manager starts the backend. Only after that does SDL_WasInit tell
        // whether the video driver came up; where it did not, the test is skipped instead of
        // failed.
        WindowManager::Get();
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            GTEST_SKIP() << "SDL's offscreen video driver is unavailable: " << SDL_GetError();
    }

    // Runs the main loop until `done` holds; false when the guard ended it first.
    static bool RunUntil(const std::function<bool()>& done)
    {
        Guard guard;
        MessageLoop::Main().SetTimer(&guard, 1, 10000);
        MessageLoop::Main().RunUntil([&] { return done() || guard.fired; });
        // Asks the condition once more instead of looking at the guard, so a condition that came
        // true together with the timeout still counts.
        return done();
    }
    // Null while the window has no SDL window of its own: its id is then 0, which SDL gives to no
    // window.
    static SDL_Window* Shown(const CWnd& wnd) { return SDL_GetWindowFromID(sdl::WindowId(wnd)); }
    static bool RunUntilShown(const CWnd& wnd)
    {
        return RunUntil([&] { return Shown(wnd) != nullptr; });
    }
    static void Push(SDL_Event event)
    {
        // SDL_PushEvent returns 1 only when the event was queued, 0 when a filter dropped it and a
        // negative number on error. The assertion leaves just this helper; the calling test goes
        // on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The position is relative to the SDL window, as in real mouse events, and not to the screen.
    static void PushButton(const CWnd& wnd, Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.button = {.type = type, .timestamp = 0, .windowID = sdl::WindowId(wnd), .which = 0,
                        .button = SDL_BUTTON_LEFT, .state = type == SDL_MOUSEBUTTONDOWN ? Uint8(SDL_PRESSED) : Uint8(SDL_RELEASED),
                        .clicks = 1, .padding1 = 0, .x = x, .y = y};
        Push(event);
    }
    static void PushKey(const CWnd& wnd, SDL_Keycode key)
    {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.windowID = sdl::WindowId(wnd);
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        Push(event);
    }
    static void PushText(const CWnd& wnd, const char* utf8)
    {
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = sdl::WindowId(wnd);
        // Copies at most one byte less than the buffer holds. The event was zeroed before, so the
        // text stays terminated even when it is cut.
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        Push(event);
    }
    // The colour of a pixel of the SDL window's surface.
    static COLORREF At(const CWnd& wnd, int x, int y)
    {
        SDL_Surface* surface = SDL_GetWindowSurface(Shown(wnd));
        // Without a surface, or beyond its edge, the result is a colour that these tests never
        // paint, so a comparison fails instead of reading outside the memory.
        if (!surface || x >= surface->w || y >= surface->h)
            return RGB(1, 2, 3);
        SDL_LockSurface(surface);
        Uint32 pixel = 0;
        // Rows are pitch bytes apart, which can be more than width times pixel size. The pixel
        // size depends on the window's format, so just that many bytes are copied and SDL
        // translates the value.
        std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        SDL_UnlockSurface(surface);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return RGB(r, g, b);
    }
    bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    Log log;
};

TEST_F(SdlBackendTest, ShownWindowHasABorderlessSdlWindowOfItsPlaceSizeAndTitle)
{
    Probe top("top", log, kRed);
    // The rectangle gives edges, not a size: 360 - 40 = 320 wide and 230 - 30 = 200 high. The
    // title goes in as GBK and has to come out of SDL as UTF-8.
    ASSERT_TRUE(top.Create(gbk(u8"牌桌"), WS_POPUP | WS_VISIBLE, {40, 30, 360, 230}, nullptr));
    ASSERT_TRUE(RunUntilShown(top));
    SDL_Window* window = Shown(top);
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "牌桌");
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);

    top.MoveWindow(50, 60, 200, 100);
    top.SetWindowText(gbk(u8"大厅"));
    // Moving and renaming reach SDL from the loop, so the new size is waited for before position
    // and title are read.
    EXPECT_TRUE(RunUntil([&] {
        SDL_GetWindowSize(window, &width, &height);
        return width == 200 && height == 100;
    }));
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "大厅");

    top.ShowWindow(SW_HIDE);
    // Hiding keeps the SDL window and only changes its flag, which is why the same pointer can
    // still be asked.
    EXPECT_TRUE(RunUntil([&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0; }));

    // Noted before the window is destroyed, because afterwards the id is the only way left to ask
    // SDL about it.
    const Uint32 id = sdl::WindowId(top);
    top.DestroyWindow();
    EXPECT_TRUE(RunUntil([&] { return SDL_GetWindowFromID(id) == nullptr; }));
}

TEST_F(SdlBackendTest, HiddenWindowHasNoSdlWindow)
{
    Probe hidden("hidden", log, kRed);
    Probe shown("shown", log, kRed);
    ASSERT_TRUE(hidden.Create("hidden", WS_POPUP, {0, 0, 100, 100}, nullptr));
    ASSERT_TRUE(shown.Create("shown", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr));
    // The visible window is created second. Once it has appeared, the backend has had its chance
    // to make an SDL window for the hidden one too.
    ASSERT_TRUE(RunUntilShown(shown));
    EXPECT_EQ(sdl::WindowId(hidden), 0u);
}

TEST_F(SdlBackendTest, PaintsReachTheSdlWindowSurface)
{
    Probe top("top", log, kRed);
    Probe child("child", log, kGreen);
    ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {10, 10, 210, 110}, nullptr));
    // A child's rectangle is relative to its parent, so it covers (120, 40) of the top window. Its
    // pixels are looked up in the parent's SDL window.
    ASSERT_TRUE(child.Create("child", WS_CHILD | WS_VISIBLE, {100, 20, 150, 70}, &top));
    ASSERT_TRUE(RunUntilShown(top));
    EXPECT_EQ(At(top, 5, 5), kRed);
    EXPECT_EQ(At(top, 199, 99), kRed);
    EXPECT_EQ(At(top, 120, 40), kGreen);

    // A handler's drawing outside a paint shows too.
    MessageLoop::Main().PostTask([&] { CClientDC(&child).FillSolidRect({0, 0, 50, 50}, kBlue); });
    // The drawing happens in a task inside the loop, after the first paint, so only a further
    // update of the SDL window can bring the blue there.
    EXPECT_TRUE(RunUntil([&] { return At(top, 120, 40) == kBlue; }));
}

TEST_F(SdlBackendTest, ThePresentedHandlerRunsOnceTheChangedPictureIsInTheWindow)
{
    Probe top("top", log, kRed);
    ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {10, 10, 210, 110}, nullptr));
    ASSERT_TRUE(RunUntilShown(top));
    std::vector<COLORREF> seen;
    // Reads the window from inside the handler: had it run before the new picture was copied over,
    // it would have recorded red.
    sdl::OnPresented([&] { seen.push_back(At(top, 5, 5)); });
    MessageLoop::Main().PostTask([&] { CClientDC(&top).FillSolidRect({0, 0, 50, 50}, kBlue); });
    EXPECT_TRUE(RunUntil([&] { return !seen.empty(); }));
    // Removed before the end of the test, because the handler refers to local variables that are
    // about to go away.
    sdl::OnPresented({});
    // One entry means one call for the one change.
    EXPECT_EQ(seen, std::vector<COLORREF>{kBlue});
}

TEST_F(SdlBackendTest, ClickOnAButtonGivesItsCommand)
{
    Probe top("top", log, kRed);
    CButton button;
    ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, nullptr));
    ASSERT_TRUE(button.Create("OK", WS_VISIBLE, {20, 30, 100, 60}, &top, 7));
    ASSERT_TRUE(RunUntilShown(top));
    // Both positions lie within the button, which covers 20 to 100 by 30 to 60 in its parent. The
    // press and the release have to be matched up there to make a click.
    PushButton(top, SDL_MOUSEBUTTONDOWN, 40, 40);
    PushButton(top, SDL_MOUSEBUTTONUP, 41, 42);
    EXPECT_TRUE(RunUntil([&] { return Logged("top:command7/0"); }));
    // The release at (41, 42) in a window placed at (100, 100) is (141, 142) on the screen.
    EXPECT_EQ(WindowManager::Get().CursorPos(), (POINT{141, 142}));
}

TEST_F(SdlBackendTest, KeysAndTextInputArriveAsKeysAndGbkCharacters)
{
    Probe top("top", log, kRed);
    ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr));
    ASSERT_TRUE(RunUntilShown(top));
    ASSERT_EQ(GetFocus(), &top);
    // SDL names this key by the small letter, 97, but it must arrive as the virtual key 65. It
    // gives no character, because letters come with the text input event; Backspace has no such
    // event and brings its character 8 itself.
    PushKey(top, SDLK_a);
    PushKey(top, SDLK_F2);
    PushKey(top, SDLK_BACKSPACE);
    PushText(top, "中文");
    // This is the last byte of the second ideograph, so by then everything before it has been
    // logged as well.
    EXPECT_TRUE(RunUntil([&] { return Logged("top:char196"); }));
    // 中 and 文 in GBK are D6 D0 and CE C4, each byte one WM_CHAR, lead byte first.
    const Log expected{"top:key65", "top:key113", "top:key8", "top:char8",
                       "top:char214", "top:char208", "top:char206", "top:char196"};
    Log typed;
    // The log also holds other messages of the window, so only keys and characters are compared,
    // in their order.
    std::copy_if(log.begin(), log.end(), std::back_inserter(typed),
                 [](const std::string& e) { return e.starts_with("top:key") || e.starts_with("top:char"); });
    EXPECT_EQ(typed, expected);
}

TEST_F(SdlBackendTest, LayeredPopupIsComposedIntoItsOwnersWindowAndItsPngDump)
{
    Probe top("top", log, kRed);
    Probe popup("popup", log, kGreen);
    ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, nullptr));
    // The popup is placed by screen coordinates. Relative to its owner at (100, 100) it covers 50
    // to 90 by 20 to 40, so (60, 30) lies inside it and (10, 10) outside.
    ASSERT_TRUE(popup.CreateEx(WS_EX_LAYERED, "popup", WS_POPUP | WS_VISIBLE, {150, 120, 190, 140}, &top));
    // Blue at half alpha: premultiplied, the colour is already halved.
    MessageLoop::Main().PostTask([&] {
        ShowLayeredPicture(popup, Surface(40, 20, PackArgb(128, 0, 0, 128)), nullptr, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}, ULW_ALPHA);
    });
    ASSERT_TRUE(RunUntilShown(top));
    // Alpha 128 leaves 127/255 of the red below, which is 127, and adds the stored blue of 128
    // unchanged.
    const COLORREF blended = RGB(127, 0, 128);
    EXPECT_TRUE(RunUntil([&] { return At(top, 60, 30) == blended; }));
    EXPECT_EQ(At(top, 10, 10), kRed);
    EXPECT_EQ(sdl::WindowId(popup), 0u) << "no SDL window of its own";
    EXPECT_EQ(WindowFromPoint({160, 130}), &popup) << "the mouse over it still reaches it";

    const std::string path = (std::filesystem::temp_directory_path() / ("qorb-sdl-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(sdl::DumpPng(top, path));
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // Deleted before the checks that can end the test, so a failure leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(bytes);
    std::optional<Surface> png = DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    ASSERT_TRUE(png);
    EXPECT_EQ(ColorrefFromArgb(png->Pixel(60, 30)), blended);
    EXPECT_EQ(ColorrefFromArgb(png->Pixel(10, 10)), kRed);
    // The popup has no SDL window of its own, so there is nothing to dump for it; its picture is
    // part of its owner's.
    EXPECT_FALSE(sdl::DumpPng(popup, path));
}

TEST_F(SdlBackendTest, ClosingTheSdlWindowClosesTheWindow)
{
    Probe top("top", log, kRed);
    ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr));
    ASSERT_TRUE(RunUntilShown(top));
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = sdl::WindowId(top);
    Push(event);
    // The close request goes to the SDL window alone, and the platform window has to follow by
    // destroying itself.
    EXPECT_TRUE(RunUntil([&] { return !top.IsCreated(); }));
    EXPECT_TRUE(Logged("top:destroy"));
}

TEST_F(SdlBackendTest, FocusedEditTakesCompositionAndCommittedTextFromTheInputMethod)
{
    Probe top("top", log, kRed);
    ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {0, 0, 200, 100}, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE, {10, 10, 150, 30}, &top, 5));
    ASSERT_TRUE(RunUntilShown(top));
    edit.SetFocus();
    // Giving an edit the focus makes it the text input window and switches on SDL's text input,
    // without which no composition would arrive.
    ASSERT_EQ(TextInputWindow(), &edit);
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event composing{};
    composing.edit.type = SDL_TEXTEDITING;
    // Addressed to the top window, since the edit as a child has no SDL window. The backend passes
    // the text on to the focused edit.
    composing.edit.windowID = sdl::WindowId(top);
    std::strncpy(composing.edit.text, "zhong", sizeof composing.edit.text - 1);
    Push(composing);
    // Unfinished input is kept apart from the edit's text, which stays empty until something is
    // committed.
    EXPECT_TRUE(RunUntil([&] { return edit.Composition() == "zhong"; }));
    PushText(top, "中文");
    EXPECT_TRUE(RunUntil([&] { return !edit.GetWindowText().empty(); }));
    EXPECT_EQ(edit.GetWindowText(), gbk(u8"中文"));
    // Committing the text ends the composition, or "zhong" would remain beside the finished
    // characters.
    EXPECT_EQ(edit.Composition(), "");
    EXPECT_FALSE(Logged("top:char214")) << "the edit's text does not also arrive as typed bytes";
}

} // namespace
