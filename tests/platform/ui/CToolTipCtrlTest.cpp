/*
 * Checks when a tooltip appears, what it says and when it goes away, using a test clock moved by
 * hand in place of real waiting. The strip window relays its mouse messages to the tip control,
 * which starts its delays from them and, once a tip is due, asks the strip for the text through a
 * notification. The strip can answer in three ways, and it records the tools it was asked about.
 */
#include "UiFixture.h"

#include "platform/sys/Text.h"
#include "platform/ui/CToolTipCtrl.h"

#include <cstring>

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

// A strip of two 40-pixel cells with a tool each (ids 1 and 2), relaying its mouse messages
// and answering text requests from its tips.
class Strip : public CWnd {
public:
    std::vector<std::string> tips;
    // When not empty it wins over the other answers: the reply points at this string instead of
    // filling the request's own buffer.
    std::string longText;
    bool fillWholeBuffer = false;
    std::vector<UINT_PTR> asked;
    CToolTipCtrl tip;

    void CreateTips()
    {
        tip.Create(this, TTS_ALWAYSTIP);
        for (UINT_PTR id = 1; id <= 2; ++id) {
            // Tool 1 covers x 0 to 40 and tool 2 x 40 to 80, both 20 pixels high.
            const RECT cell{static_cast<int>(id - 1) * 40, 0, static_cast<int>(id) * 40, 20};
            // The callback marker stands in for a text, which is why the control has to send
            // TTN_NEEDTEXT.
            tip.AddTool(this, LPSTR_TEXTCALLBACK, &cell, id);
        }
    }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The range takes in moves and the left and right button messages. They are relayed first
        // and then handled by the window as usual.
        if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP) {
            MSG relayed{this, message, wParam, lParam};
            tip.RelayEvent(&relayed);
        }
        return CWnd::OnMessage(message, wParam, lParam);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* request = reinterpret_cast<TOOLTIPTEXT*>(lParam);
        // Other notifications are left unhandled.
        if (request->hdr.code != TTN_NEEDTEXT)
            return FALSE;
        const UINT_PTR id = request->hdr.idFrom;
        asked.push_back(id);
        *result = 0;
        if (!longText.empty())
            request->lpszText = longText.data();
        else if (fillWholeBuffer)
            std::memcpy(request->szText, tips[0].data(), sizeof request->szText);
        else if (id != 0 && id <= tips.size())
            WriteTextField(request->szText, tips[id - 1]);
        return TRUE;
    }
};

class ToolTipTest : public UiTest {
protected:
    void SetUp() override
    {
        // The window starts at screen (100, 100), so a mouse at (110, 110) is over tool 1 and one
        // at (150, 110) over tool 2.
        ASSERT_TRUE(strip.Create("strip", WS_POPUP | WS_VISIBLE, {100, 100, 180, 120}, nullptr));
        strip.tips = {gbk(u8"出牌信息"), gbk(u8"动作/魔法")};
        strip.CreateTips();
        Pump();
    }

    TestFontGuard font;
    Strip strip;
};

TEST_F(ToolTipTest, TipAppearsAfterTheInitialDelayWithTheTextItAskedFor)
{
    headless::MouseMove({110, 110});
    // One millisecond short of the delay, to pin down the exact moment of showing.
    Clock().advance(CToolTipCtrl::kInitialMs - 1);
    EXPECT_FALSE(strip.tip.ShownText());
    EXPECT_TRUE(strip.asked.empty()) << "the text is asked for only when the tip shows";
    Clock().advance(1);
    EXPECT_EQ(strip.tip.ShownText(), gbk(u8"出牌信息"));
    EXPECT_EQ(strip.asked, (std::vector<UINT_PTR>{1}));
    RECT rect;
    strip.tip.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 110);
    EXPECT_EQ(rect.top, 130) << "below the cursor";
    // Four characters of 12 pixels plus 8 of margin make 56.
    EXPECT_EQ(rect.Width(), 4 * 12 + 8);
    EXPECT_EQ(headless::TipAt({rect.left + 5, rect.top + 5}), gbk(u8"出牌信息"));
    EXPECT_EQ(strip.tip.GetOwner(), &strip);
    EXPECT_EQ(PixelAt(strip.tip, 2, 2), RGB(255, 255, 225));
    EXPECT_EQ(PixelAt(strip.tip, 5, 5), RGB(0, 0, 0)) << "the first character's block of the test font";
}

TEST_F(ToolTipTest, AnotherToolReshowsSoonAndAClickOrTheAutopopHidesTheTip)
{
    headless::MouseMove({110, 110});
    Clock().advance(CToolTipCtrl::kInitialMs);
    headless::MouseMove({150, 110});
    Pump();
    EXPECT_FALSE(strip.tip.ShownText()) << "the old tip goes at once";
    // Moving straight from one tool to another shortens the wait to a fifth of the initial delay.
    Clock().advance(CToolTipCtrl::kInitialMs / 5);
    EXPECT_EQ(strip.tip.ShownText(), gbk(u8"动作/魔法"));

    headless::MouseDown({151, 110});
    headless::MouseUp({151, 110});
    // Still on tool 2, so this move must not bring the tip back, even after twice the initial
    // delay.
    headless::MouseMove({152, 111});
    Clock().advance(2 * CToolTipCtrl::kInitialMs);
    EXPECT_FALSE(strip.tip.ShownText()) << "silenced by the click while the mouse stays on the tool";

    // Another tool ends the silence.
    headless::MouseMove({110, 110});
    Clock().advance(CToolTipCtrl::kInitialMs);
    EXPECT_TRUE(strip.tip.ShownText());
    Clock().advance(10 * CToolTipCtrl::kInitialMs);
    EXPECT_FALSE(strip.tip.ShownText()) << "the autopop delay";
}

TEST_F(ToolTipTest, ToolWithoutATextShowsNothing)
{
    // Tool 2 is now without a text, so the strip is asked but has nothing to give.
    strip.tips.resize(1);
    headless::MouseMove({150, 110});
    Clock().advance(CToolTipCtrl::kInitialMs);
    EXPECT_EQ(strip.asked, (std::vector<UINT_PTR>{2}));
    EXPECT_FALSE(strip.tip.ShownText());
    EXPECT_FALSE(headless::TipAt({155, 135}));
}

TEST_F(ToolTipTest, TextOf80BytesOrMoreIsCutOnACharacterBoundary)
{
    std::string chinese;
    // 45 characters of two bytes make 90 bytes, more than the 80-byte buffer holds.
    for (int i = 0; i < 45; ++i)
        chinese += gbk(u8"牌");
    struct Case {
        const char* what;
        std::string tip;
        std::string longText;
        bool fill;
        std::string shown;
    };
    // An 80-byte buffer leaves 79 for text. Two-byte characters fill 78 of them, 39 characters,
    // since a fortieth would be split; with one ASCII byte in front the same 39 fit exactly, 1 +
    // 78 = 79.
    const Case cases[] = {
        {"a long text pointed to", {}, chinese, false, chinese.substr(0, 78)},
        {"a long text pointed to, after one ASCII byte", {}, "a" + chinese, false, "a" + chinese.substr(0, 78)},
        {"the buffer filled to its end without a terminator", chinese, {}, true, chinese.substr(0, 78)},
    };
    for (const Case& c : cases) {
        strip.tips = {c.tip, c.tip};
        strip.longText = c.longText;
        strip.fillWholeBuffer = c.fill;
        headless::MouseMove({110, 110});
        Clock().advance(CToolTipCtrl::kInitialMs);
        EXPECT_EQ(strip.tip.ShownText(), c.shown) << c.what;
        // Leaves tool 1 and so hides the tip; the next round's move then enters the tool afresh
        // and asks for the new text.
        headless::MouseMove({150, 110});
        Pump();
    }
}

} // namespace
