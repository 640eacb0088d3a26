/*
 * Drives an image button, a checkable game button and the strip of title buttons with mouse, focus
 * and window messages on a host window. Results are read back as single pixels of the host, as the
 * commands the host recorded and as the state of the main window. The helpers write plainly
 * coloured pictures first, then create the control, load the pictures and pump, so tests built on
 * them start from a control that is already drawn. The game button tests create their buttons
 * themselves and decide when the first drawing happens.
 */
#include "shell/widgets/CGameButton.h"
#include "shell/widgets/CImageButton.h"
#include "shell/widgets/CTitle_Buttons.h"

#include "platform/sys/Text.h"
#include "tests/shell/WidgetHost.h"

using namespace shelltest;

namespace {

// The three faces are single flat colours, so one pixel is enough to tell which picture was drawn.
constexpr COLORREF kNormal = RGB(0, 0, 200);
constexpr COLORREF kDisabled = RGB(90, 90, 90);
constexpr COLORREF kHover = RGB(250, 140, 0);

class ButtonsTest : public WidgetTest {
protected:
    // An owner-drawn button of the host, taken over by the image button as a dialog's is.
    void MakeImageButton(CImageButton& button, DWORD extraStyle)
    {
        WritePicture("n.png", 10, 10, kNormal);
        WritePicture("d.png", 10, 10, kDisabled);
        WritePicture("h.png", 10, 10, kHover);
        // The button measures 50 by 20 while the pictures are 10 by 10, so a picture shown at its
        // own size would not fill it. An ASSERT here leaves only this helper; the calling test
        // carries on.
        ASSERT_TRUE(plain.Create("send", WS_VISIBLE | BS_OWNERDRAW | extraStyle, {20, 20, 70, 40}, &host, 106));
        ASSERT_TRUE(button.SubclassDlgItem(106, &host));
        button.LoadImages(ImagePath("n.png"), ImagePath("d.png"), ImagePath("h.png"));
        Pump();
    }
    // Creates the window that the image button then takes over. As a member it outlives the helper
    // call, which a local object would not.
    CButton plain;
};

// The hover face needs four things together: BS_FLAT, hover enabled, an enabled window and the
// mouse over it. Each later case takes one of them away, and the disabled face wins over hovering.
TEST_F(ButtonsTest, ImageButtonShowsItsFaceForEachState)
{
    struct Case {
        const char* what;
        DWORD style;
        BOOL hoverEnabled;
        BOOL enabled;
        bool mouseOver;
        COLORREF face;
    };
    const Case cases[] = {
        {"resting", BS_FLAT, TRUE, TRUE, false, kNormal},
        {"hovered flat", BS_FLAT, TRUE, TRUE, true, kHover},
        {"hover not enabled", BS_FLAT, FALSE, TRUE, true, kNormal},
        {"not flat", 0, TRUE, TRUE, true, kNormal},
        {"disabled under the mouse", BS_FLAT, TRUE, FALSE, true, kDisabled},
    };
    for (const Case& c : cases) {
        // Each case has its own button and destroys the window at the end, because the next case
        // creates control 106 on the same host again.
        CImageButton button;
        MakeImageButton(button, c.style);
        button.SetHoverEnabled(c.hoverEnabled);
        button.EnableWindow(c.enabled);
        if (c.mouseOver)
            MoveTo(button, 25, 10);
        // The picture is stretched over the whole button.
        EXPECT_EQ(At(host, 21, 21), c.face) << c.what;
        // Right and bottom edges are exclusive, so 69, 39 is the last pixel of the rectangle {20,
        // 20, 70, 40}, diagonally opposite the point checked before.
        EXPECT_EQ(At(host, 69, 39), c.face) << c.what;
        // The point 300, 200 lies outside the button, so the hovered case has to fall back to the
        // normal face, while a disabled button keeps its disabled one.
        MoveTo(host, 300, 200);
        EXPECT_EQ(At(host, 40, 30), c.enabled ? kNormal : kDisabled) << c.what;
        EXPECT_FALSE(button.IsHovering()) << c.what;
        button.DestroyWindow();
    }
}

TEST_F(ButtonsTest, ImageButtonClickStillReachesItsOwnerAsACommand)
{
    CImageButton button;
    MakeImageButton(button, BS_FLAT);
    ClickAt(button, 10, 10);
    // The whole list is compared, so a command sent twice or any other recorded message fails the
    // test too.
    EXPECT_EQ(host.received, (std::vector<std::string>{"command 106"}));
}

TEST_F(ButtonsTest, GameButtonTogglesOnlyOnceDrawnAndShowsItsMark)
{
    CGameButton sound;
    ASSERT_TRUE(sound.Create(platform::gbk(u8"音效"), WS_VISIBLE | WS_TABSTOP | BS_FLAT | BS_OWNERDRAW, {20, 20, 120, 50},
                             &host, 251));
    sound.SetBkColor(RGB(0, 90, 0), RGB(255, 255, 255));
    // Never drawn: a press clears the mark instead of flipping it.
    sound.m_bChecked = TRUE;
    sound.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    sound.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(sound.m_bChecked);
    Pump();
    EXPECT_EQ(At(host, 60, 22), RGB(0, 90, 0));
    // Unchecked: the caption at the right; checked: "√  音效" centred at the bottom.
    const COLORREF white = RGB(255, 255, 255);
    // The point 117, 26 is three pixels in from the right edge at 120, inside the last character
    // of the caption.
    EXPECT_EQ(At(host, 20 + 100 - 3, 20 + 6), white);
    // Whatever the first press reported is dropped, so the list compared below holds the three
    // clicks of the loop alone.
    host.received.clear();
    std::vector<bool> marks;
    for (int i = 0; i < 3; ++i) {
        // Without this pause a click would follow the last one within the double-click time and
        // could arrive as a double click instead of a second press.
        Advance(GetDoubleClickTime() + 1);
        ClickAt(sound, 50, 15);
        marks.push_back(sound.m_bChecked);
    }
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(host.received, (std::vector<std::string>{"command 251", "command 251", "command 251"}));
    // "√  音效": 6 characters of 12, 6, 6, 12 and 12 pixels, 48 wide, centred in 100: x 26 to 74.
    EXPECT_EQ(At(host, 20 + 26 + 3, 20 + 30 - 6), white);
    // The same point that was white while unchecked is background now, so the caption has moved
    // down and is not drawn in both places.
    EXPECT_EQ(At(host, 20 + 100 - 3, 20 + 6), RGB(0, 90, 0));
    Keep(host, "game-button-checked");
}

// A mark goes only when the focus passes to another game button and the second argument of
// SetCheckStyle is TRUE. Passing the focus to a plain window keeps the mark with either setting.
TEST_F(ButtonsTest, GameButtonLosesItsMarkWhenTheFocusMovesToAnother)
{
    CGameButton first, second;
    ASSERT_TRUE(first.Create("a", WS_VISIBLE | BS_OWNERDRAW, {10, 10, 60, 40}, &host, 1));
    ASSERT_TRUE(second.Create("b", WS_VISIBLE | BS_OWNERDRAW, {70, 10, 120, 40}, &host, 2));
    CWnd other;
    ASSERT_TRUE(other.Create("", WS_CHILD | WS_VISIBLE, {130, 10, 180, 40}, &host, 3));
    for (BOOL bClear : {TRUE, FALSE}) {
        first.SetCheckStyle(TRUE, bClear);
        // Set anew in each round, because the round with TRUE ends with the mark cleared.
        first.m_bChecked = TRUE;
        first.SetFocus();
        other.SetFocus();
        EXPECT_TRUE(first.m_bChecked) << "to a plain window, " << bClear;
        // The focus has to return to the first button, since it is losing the focus to the second
        // one that is tested next.
        first.SetFocus();
        second.SetFocus();
        EXPECT_EQ(first.m_bChecked, !bClear) << bClear;
    }
}

// Holds a strip of 60 by 20 pixels with two pairs of pictures, each gray one divided into 3 cells
// by 1. A cell is therefore 20 pixels wide, and x 5, 25 and 45 fall into cells 0, 1 and 2.
class TitleButtonsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        WritePicture("icon_1.png", 60, 20, RGB(10, 10, 100));
        WriteCells("icon_1_gray.png", 60, 20, 3, 1, RGB(0, 0, 0));
        WritePicture("icon_2.png", 60, 20, RGB(100, 10, 10));
        WriteCells("icon_2_gray.png", 60, 20, 3, 1, RGB(0, 0, 0));
        ASSERT_TRUE(title.Create("", WS_CHILD | WS_VISIBLE, {300, 0, 360, 20}, &host, 0x8202));
        title.LoadImages(ImagePath("icon_1.png"), ImagePath("icon_1_gray.png"), ImagePath("icon_2.png"),
                         ImagePath("icon_2_gray.png"), 3, 1);
        Pump();
    }
    CTitle_Buttons title;
};

// The first pair shows until SetMaximized(FALSE) selects the second. Hovering at x 25 gives 25 /
// 20 = cell 1, which then shows its part of the gray picture at host position 325, 5.
TEST_F(TitleButtonsTest, TheMainWindowsStateChoosesThePictures)
{
    EXPECT_EQ(At(host, 330, 10), RGB(10, 10, 100));
    title.SetMaximized(FALSE);
    EXPECT_EQ(At(host, 330, 10), RGB(100, 10, 10));
    MoveTo(title, 25, 5);
    EXPECT_EQ(At(host, 325, 5), CellColour(1));
    Keep(host, "title-buttons");
}

TEST_F(TitleButtonsTest, WithoutPicturesTheStripShowsItsColour)
{
    CTitle_Buttons bare;
    ASSERT_TRUE(bare.Create("", WS_CHILD | WS_VISIBLE, {0, 100, 60, 120}, &host, 0x8203));
    // This is the colour the strip has before SetBkColor is called.
    EXPECT_EQ(At(host, 5, 105), RGB(9, 9, 9));
    bare.SetBkColor(RGB(1, 2, 3));
    EXPECT_EQ(At(host, 5, 105), RGB(1, 2, 3));
}

TEST_F(TitleButtonsTest, CellsMinimizeMaximizeOrRestoreAndCloseTheMainWindow)
{
    // Starting from the normal size makes the first press on the middle cell maximize and the
    // second one restore.
    main.ShowWindow(SW_SHOWNORMAL);
    ClickAt(title, 25, 5);
    EXPECT_TRUE(main.IsZoomed());
    // Not so soon that the second press would be a double click, which the strip ignores.
    Advance(GetDoubleClickTime() + 1);
    ClickAt(title, 25, 5);
    EXPECT_FALSE(main.IsZoomed());
    ClickAt(title, 5, 5);
    EXPECT_TRUE(main.IsIconic());
    // Still zero after three presses on the other cells, so the one close counted below comes from
    // the last cell.
    EXPECT_EQ(main.closes, 0);
    ClickAt(title, 45, 5);
    EXPECT_EQ(main.closes, 1);
}

} // namespace
