/*
 * Creates a skinned dialog over pictures written by the test and drives it with headless mouse
 * input. The image folder is set before Create, because the dialog asks for its background size
 * while it is being initialised. After input, Pump lets the queued messages run before the
 * dialog's position and press count are checked.
 */
#include "shell/dialogs/CSkinDialog.h"

#include "tests/shell/ShellUiFixture.h"

using namespace shelltest;

namespace {

// A skinned dialog with a close box, sized to its background picture as the exit and
// settings dialogs are.
class BoxedDialog : public CSkinDialog {
public:
    // The size 120 x 90 is the template's, which remains when the picture cannot be used.
    explicit BoxedDialog(std::string picture) : CSkinDialog(nullptr, {120, 90}, {}, std::move(picture), CloseBox::Shown) {}

    int closeBoxPresses = 0;

protected:
    BOOL OnInitDialog() override
    {
        const SIZE size = BackgroundSize();
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    }
    // Only counts and leaves the dialog open, so one dialog can take several presses in a row.
    void OnCloseBox() override { ++closeBoxPresses; }
};

class SkinDialogTest : public ShellUiTest {};

TEST_F(SkinDialogTest, APictureThatIsMissingOrBrokenLeavesTheTemplateSize)
{
    WritePicture("big_dlg.png", 200, 150, kBackground);
    // This file exists but does not decode, unlike missing.png, which is not there at all.
    ASSERT_TRUE(platform::WriteFileAtomically(ImagePath("broken.png"), "not a picture"));
    const std::pair<const char*, SIZE> cases[] = {{"big_dlg.png", {200, 150}}, {"missing.png", {120, 90}}, {"broken.png", {120, 90}}};
    for (const auto& [picture, size] : cases) {
        BoxedDialog dialog(picture);
        dialog.SetImageDir(ImageDir());
        ASSERT_TRUE(dialog.Create(nullptr));
        const RECT r = ScreenRect(dialog);
        EXPECT_EQ(r.Width(), size.cx) << picture;
        EXPECT_EQ(r.Height(), size.cy) << picture;
    }
}

TEST_F(SkinDialogTest, ThePictureCoversTheDialogWhichDragsFromAnyPoint)
{
    BoxedDialog dialog("dlg_bk.png");
    dialog.SetImageDir(ImageDir());
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    // The box has the picture's size, 40 x 30, and the picture covers it.
    EXPECT_EQ(At(dialog, 0, 0), kBackground);
    EXPECT_EQ(At(dialog, 39, 29), kBackground);
    // Right of the close box, which in a box this small starts at the left edge.
    platform::headless::MouseDown({335, 205});
    Pump();
    platform::headless::MouseMove({355, 235});
    platform::headless::MouseUp({355, 235});
    Pump();
    // The mouse went 20 right and 30 down, so the corner moves from 300, 200 to 320, 230.
    EXPECT_EQ(ScreenRect(dialog).left, 320);
    EXPECT_EQ(ScreenRect(dialog).top, 230);
    EXPECT_EQ(dialog.closeBoxPresses, 0);
}

TEST_F(SkinDialogTest, ThePressInTheCloseBoxIsToldAndStillDrags)
{
    WritePicture("big_dlg.png", 200, 150, kBackground);
    BoxedDialog dialog("big_dlg.png");
    dialog.SetImageDir(ImageDir());
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(CSkinDialog::CloseBoxRect({0, 0, 200, 150}), (RECT{160, 10, 190, 40}));
    // The numbers are running totals. The right and bottom edges lie outside the box: 189, 39 is
    // its last pixel and counts, while x = 190 or y = 40 leaves the total at 2.
    const std::pair<POINT, int> presses[] = {{{160, 10}, 1}, {{189, 39}, 2}, {{190, 20}, 2}, {{170, 40}, 2}, {{159, 20}, 2}};
    for (const auto& [at, expected] : presses) {
        platform::headless::Click(at);
        Pump();
        EXPECT_EQ(dialog.closeBoxPresses, expected) << at.x << "," << at.y;
    }
    platform::headless::MouseDown({170, 20});
    Pump();
    platform::headless::MouseMove({180, 35});
    platform::headless::MouseUp({180, 35});
    Pump();
    EXPECT_EQ(dialog.closeBoxPresses, 3);
    // The press at 170, 20 lies in the box and raises the total to 3, yet the move by 10 and 15
    // still carries the dialog along at its full 200 x 150.
    EXPECT_EQ(ScreenRect(dialog), (RECT{10, 15, 210, 165}));
}

} // namespace
