/*
 * Drives the chat control as a user and a COM client would, and checks the pixels, events and
 * state that result. The fixture turns on a test font of known cell size, creates a 320 x 240
 * control at the host's origin and connects a recorder to its events. Tests then add lines through
 * the interface or send clicks, keys and wheel turns to the headless window system, let Pump
 * handle them, and read the host's surface, the recorded events or the window class behind the
 * interface.
 */
#include "platform/controls/IGChat.h"

#include "platform/controls/CChatWnd.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Text.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/WindowManager.h"
#include "tests/fixtures/RecordingOpener.h"
#include "tests/fixtures/com/EventRecorder.h"
#include "tests/platform/controls/PlatformControls.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using platform::CChatWnd;
using platform::gbk;

namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 220);
// The test font: 12 pixels a line, plus the row gap; the log ends 3 pixels above the bar.
constexpr int kRow = 13;
// 240 is the control height that SetUp asks for. Row n, counted from the bottom, starts at
// kLogBottom - n * kRow, so a change to the control's rectangle means changing this value and the
// click points below.
constexpr int kLogBottom = 240 - CChatWnd::kBarHeight - 3;
constexpr POINT kInput{60, 228};
constexpr POINT kSend{248, 228};
constexpr POINT kSave{295, 228};

// A COLORREF holds red in its low byte, while a surface pixel is opaque ARGB: kRed is 0x000000C8
// here and 0xFFC80000 on the surface.
uint32_t Argb(COLORREF colour)
{
    return platform::ArgbFromColorref(colour);
}

GChatLineFormat Format(COLORREF colour, int16_t size = 9)
{
    GChatLineFormat format;
    platform::WriteTextField(format.m_szFace, gbk(u8"宋体"));
    format.m_nColor = int32_t(colour);
    format.m_nSize = size;
    return format;
}

class ChatControlTest : public PlatformControlsTest {
protected:
    void SetUp() override
    {
        PlatformControlsTest::SetUp();
        platform::UseTestFont(true);
        chat = CreateControl<IGChat>(CLSID_GChat, &host, RECT{0, 0, 320, 240}, 0x8010);
        ASSERT_TRUE(chat.pControl);
        recorder = std::make_unique<fixtures::EventRecorder>(chat.pControl.get(), IGChatEvents::iid);
        // What a SendChat carries, read inside the event as the table window reads it.
        recorder->onEvent = [this](const fixtures::EventRecorder::Event& event) {
            if (event.id != DISPID_GChat_SendChat)
                return;
            ASSERT_EQ(event.args.size(), 3u);
            const auto* format = static_cast<const GChatLineFormat*>(event.args[0].byref);
            // The byref arguments are pointers, so their text is copied during the call, as
            // text|face|number.
            sent.push_back(std::string(static_cast<const char*>(event.args[2].byref)) + "|" +
                           platform::ReadTextField(format->m_szFace) + "|" + std::to_string(event.args[1].lVal));
        };
    }
    void TearDown() override
    {
        // The recorder was built on the control's raw pointer, so it goes while the control is
        // still held. The test font is a global switch that would otherwise stay on for later
        // tests.
        recorder.reset();
        chat.pControl.Release();
        platform::UseTestFont(false);
        PlatformControlsTest::TearDown();
    }
    void Show(COLORREF colour, const std::string& text)
    {
        const GChatLineFormat format = Format(colour);
        ASSERT_EQ(chat.pControl->ShowMessage(&format, 0, text.c_str()), S_OK);
    }
    uint32_t Pixel(int x, int y)
    {
        // Painting first brings pending changes onto the surface; without it the pixel could date
        // from before the last Show.
        host.UpdateWindow();
        return host.GetSurface()->Pixel(x, y);
    }
    std::vector<DISPID> Events() const
    {
        std::vector<DISPID> ids;
        for (const auto& event : recorder->events) ids.push_back(event.id);
        return ids;
    }

    HostedControl<IGChat> chat;
    std::unique_ptr<fixtures::EventRecorder> recorder;
    std::vector<std::string> sent;
};

} // namespace

// The last of the three lines takes row 1, so the oldest, red, is probed in row 3. Adding 6 to a
// row's top lands halfway down the 12-pixel line, and 3 + 3 is the left margin plus half of a
// 6-pixel character.
TEST_F(ChatControlTest, ShowsEachLineInTheColourOfItsFormatWithTheNewestAtTheBottom)
{
    Show(kRed, "red line");
    Show(kGreen, gbk(u8"绿色的一行"));
    Show(kBlue, "blue line");
    // A character of the test font is a block inset by one pixel from its cell.
    struct Probe {
        int row; // counted up from the bottom
        COLORREF colour;
    };
    for (const Probe& probe : {Probe{1, kBlue}, Probe{2, kGreen}, Probe{3, kRed}}) {
        SCOPED_TRACE(probe.row);
        EXPECT_EQ(Pixel(3 + 3, kLogBottom - probe.row * kRow + 6), Argb(probe.colour));
    }
    EXPECT_EQ(Pixel(300, 100), 0xFFFFFFFF) << "the log's background";
    EXPECT_EQ(Pixel(6, kLogBottom - 4 * kRow + 6), 0xFFFFFFFF) << "nothing above the oldest line";
    WritePicture("chat-log.png");
}

// At 6 pixels a character, 52 fit into 314 pixels, so the 60 letters fill one row and put 8 on the
// next, and the third row up stays white. The 20 later lines need 20 * 13 = 260 pixels, more than
// the whole control has, so the red rows leave the view.
TEST_F(ChatControlTest, ALineWiderThanTheLogWrapsOntoMoreRowsAndOldLinesScrollAway)
{
    Show(kRed, std::string(60, 'a')); // 360 pixels in a log 314 wide
    EXPECT_EQ(Pixel(6, kLogBottom - 2 * kRow + 6), Argb(kRed));
    EXPECT_EQ(Pixel(6, kLogBottom - 1 * kRow + 6), Argb(kRed));
    EXPECT_EQ(Pixel(6, kLogBottom - 3 * kRow + 6), 0xFFFFFFFF);
    for (int i = 0; i < 20; ++i)
        Show(kBlue, "later " + std::to_string(i));
    EXPECT_EQ(Pixel(6, 10), Argb(kBlue)) << "the log is full of the later lines";
    // Lines counts messages, not rows: the wrapped one is a single entry, which gives 1 + 20 = 21.
    const auto& lines = static_cast<CChatWnd*>(chat.pWnd)->Lines();
    ASSERT_EQ(lines.size(), 21u);
    for (int i = 0; i < int(CChatWnd::kMaxLines); ++i)
        Show(kBlue, "more");
    EXPECT_EQ(lines.size(), CChatWnd::kMaxLines) << "the oldest lines go";
}

TEST_F(ChatControlTest, TypedTextGoesOutAsSendChatOnEnterOrTheSendButtonAndEmptiesTheInput)
{
    platform::headless::Click(kInput);
    platform::headless::TypeText("hello");
    platform::headless::KeyDown(VK_RETURN);
    platform::headless::Pump();
    platform::headless::Click(kInput);
    // The committed text is UTF-8, but the event carries it as GBK, so the expected string is
    // converted.
    platform::headless::CommitText(u8"你好");
    platform::headless::Click(kSend);
    platform::headless::Pump();
    // Neither an empty input nor the save button sends a line.
    platform::headless::Click(kSend);
    platform::headless::Pump();
    EXPECT_EQ(sent, (std::vector<std::string>{"hello|" + gbk(u8"宋体") + "|0", gbk(u8"你好") + "|" + gbk(u8"宋体") + "|0"}));
    EXPECT_EQ(static_cast<CChatWnd*>(chat.pWnd)->Input().GetWindowText(), "");
    EXPECT_EQ(Events(), (std::vector<DISPID>{DISPID_GChat_SendChat, DISPID_GChat_SendChat}));
}

// 398 letters leave one byte of the 399. The next character needs two in GBK, which would make
// 400, and its first byte alone would be half a character, so both Chinese characters are dropped
// and 398 bytes remain.
TEST_F(ChatControlTest, TheInputLineTakesAtMost399BytesWithoutSplittingACharacter)
{
    platform::headless::Click(kInput);
    platform::headless::TypeText(std::string(398, 'x') + gbk(u8"中文"));
    platform::headless::Pump();
    EXPECT_EQ(static_cast<CChatWnd*>(chat.pWnd)->Input().GetWindowText(), std::string(398, 'x'));
}

TEST_F(ChatControlTest, TheSaveButtonAsksForTheLogToBeSaved)
{
    platform::headless::Click(kSave);
    platform::headless::Pump();
    EXPECT_EQ(Events(), (std::vector<DISPID>{DISPID_GChat_SaveChat}));
}

TEST_F(ChatControlTest, AnAdvertisingLineWithALinkOpensItWhenClicked)
{
    const GChatLineFormat format = Format(kRed);
    ASSERT_EQ(chat.pControl->ShowAdvMessage(&format, "http://example.com/adv", "visit us"), S_OK);
    ASSERT_EQ(chat.pControl->ShowAdvMessage(&format, nullptr, "no link here"), S_OK);
    host.UpdateWindow();
    {
        RecordingOpener opener;
        // Messages stack upwards, so the second one, without a link, is in the last row: the click
        // lands 6 pixels above kLogBottom. The later click goes one kRow higher, to the first
        // message.
        platform::headless::Click({10, kLogBottom - kRow / 2});
        platform::headless::Pump();
        EXPECT_FALSE(opener.Recorded(false)) << "the line without a link";
    }
    RecordingOpener opener;
    platform::headless::Click({10, kLogBottom - kRow - kRow / 2});
    platform::headless::Pump();
    EXPECT_EQ(opener.Recorded(), "1\nhttp://example.com/adv\n");
}

TEST_F(ChatControlTest, SystemLinesAndTheChatTargetAreShownAndNullArgumentsRefused)
{
    // The text field covers bytes 16 to 527, and zeros follow it. A read that ran on to the first
    // zero would give 512 characters; the 510 expected below shows that the control sets its own
    // limit.
    std::vector<char> record(544, 0);
    record[0] = 1;
    std::memset(record.data() + 16, 'S', 512); // no terminator inside the text field
    ASSERT_EQ(chat.pControl->ShowSystemMessage(record.data(), 0), S_OK);
    EXPECT_EQ(static_cast<CChatWnd*>(chat.pWnd)->Lines().back().text.size(), 510u);
    EXPECT_EQ(Pixel(6, kLogBottom - kRow + 6), Argb(RGB(160, 0, 0)));

    ASSERT_EQ(chat.pControl->SetChatTarget(gbk(u8"小明").c_str()), S_OK);
    EXPECT_EQ(static_cast<CChatWnd*>(chat.pWnd)->ChatTarget(), gbk(u8"小明"));
    RECT input;
    static_cast<CChatWnd*>(chat.pWnd)->Input().GetWindowRect(&input);
    // In the test font the two Chinese characters take 12 pixels each, 24 in all, after a margin
    // of 3, so the input line has to begin to the right of x = 27.
    EXPECT_GT(input.left, 3 + 24) << "the name stands before the input line";

    const GChatLineFormat format = Format(kRed);
    EXPECT_EQ(chat.pControl->ShowMessage(nullptr, 0, "x"), E_POINTER);
    EXPECT_EQ(chat.pControl->ShowMessage(&format, 0, nullptr), E_POINTER);
    // The null text is what is refused here; a null link is accepted for a line that opens
    // nothing.
    EXPECT_EQ(chat.pControl->ShowAdvMessage(&format, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(chat.pControl->SetChatTarget(nullptr), E_POINTER);
    EXPECT_EQ(chat.pControl->ShowSystemMessage(nullptr, 0), E_POINTER);
}

TEST_F(ChatControlTest, ChineseLinesInTheInstalledFontKeepTheirColours)
{
    // Rows of kRow pixels belong to the test font, and the third line is larger still, so this
    // test counts coloured pixels over the whole log instead of probing fixed points.
    platform::UseTestFont(false);
    Show(kRed, gbk(u8"张三(zs)说：大家好，开始吧"));
    Show(kGreen, gbk(u8"李四(ls[旁观<张三>])说：加油"));
    const GChatLineFormat big = Format(kBlue, 14);
    ASSERT_EQ(chat.pControl->ShowMessage(&big, 0, gbk(u8"裁判：本局开始").c_str()), S_OK);
    host.UpdateWindow();
    // Every line has pixels of its own hue (smoothed glyphs blend it with the white).
    const platform::Surface& screen = *host.GetSurface();
    const auto count = [&](COLORREF colour) {
        int n = 0;
        for (int y = 0; y < kLogBottom; ++y)
            for (int x = 0; x < 320; ++x) {
                const COLORREF pixel = platform::ColorrefFromArgb(screen.Pixel(x, y));
                const int channels[3] = {int(GetRValue(pixel)), int(GetGValue(pixel)), int(GetBValue(pixel))};
                const int wanted[3] = {int(GetRValue(colour)), int(GetGValue(colour)), int(GetBValue(colour))};
                bool close = true;
                // A blended pixel passes only when the text covers more than about three quarters
                // of it: at half cover, red on white is near (227, 127, 127), and 127 is too far
                // from 0. The limit of 60 also keeps the three colours apart, so a pixel counts
                // for one of them at most.
                for (int c = 0; c < 3; ++c)
                    close = close && std::abs(channels[c] - wanted[c]) < 60;
                n += close;
            }
        return n;
    };
    EXPECT_GT(count(kRed), 20);
    EXPECT_GT(count(kGreen), 20);
    EXPECT_GT(count(kBlue), 20);
    WritePicture("chat-log-font.png");
}

TEST_F(ChatControlTest, TheWheelAndTheScrollBarGoBackToOlderLinesAndNewLinesWaitThere)
{
    auto& wnd = *static_cast<CChatWnd*>(chat.pWnd);
    EXPECT_FALSE(wnd.ScrollBar().IsWindowVisible()) << "nothing to scroll to yet";
    for (int i = 0; i < 20; ++i)
        Show(kRed, "old " + std::to_string(i));
    for (int i = 0; i < 20; ++i)
        Show(kBlue, "new " + std::to_string(i));
    host.UpdateWindow();
    ASSERT_TRUE(wnd.ScrollBar().IsWindowVisible());
    // LastShownLine is a zero-based index into 40 one-row lines: 0 to 19 are red, 20 to 39 blue.
    // One notch back gives 39 - 3 = 36, and six more give 36 - 18 = 18, a red line.
    EXPECT_EQ(wnd.LastShownLine(), 39);
    const auto screen = [&](int x, int y) {
        POINT p{x, y};
        wnd.ClientToScreen(&p);
        return p;
    };
    const int bottomRow = kLogBottom - kRow + 6;
    EXPECT_EQ(Pixel(6, bottomRow), Argb(kBlue));

    // Away from the user: three lines a notch back; seven notches show the old lines.
    platform::headless::Wheel(screen(100, 100), WHEEL_DELTA);
    platform::headless::Pump();
    EXPECT_EQ(wnd.LastShownLine(), 36);
    platform::headless::Wheel(screen(100, 100), 6 * WHEEL_DELTA);
    platform::headless::Pump();
    EXPECT_EQ(wnd.LastShownLine(), 18);
    EXPECT_EQ(Pixel(6, bottomRow), Argb(kRed));
    // A new line does not pull the log away from what is read.
    Show(kBlue, "newest");
    EXPECT_EQ(wnd.LastShownLine(), 18);
    EXPECT_EQ(Pixel(6, bottomRow), Argb(kRed));
    // The scroll bar's lower arrow: one line on.
    RECT bar;
    wnd.ScrollBar().GetWindowRect(&bar);
    platform::headless::Click({(bar.left + bar.right) / 2, bar.bottom - 3});
    platform::headless::Pump();
    EXPECT_EQ(wnd.LastShownLine(), 19);
    // Back at the newest line, the log follows new lines again.
    platform::headless::Wheel(screen(100, 100), -20 * WHEEL_DELTA);
    platform::headless::Pump();
    EXPECT_EQ(wnd.LastShownLine(), 40);
    Show(kGreen, "after");
    EXPECT_EQ(wnd.LastShownLine(), 41);
    EXPECT_EQ(Pixel(6, bottomRow), Argb(kGreen));
    WritePicture("chat-log-scrolled.png");
}
