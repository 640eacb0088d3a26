/*
 * Drives a CEdit with keys, mouse, clipboard and composed text, and checks its contents,
 * selection, caret position and single pixels. Positions are byte offsets into GBK text, so a
 * Chinese character counts two and the caret may stand only at its edges. Input goes to the
 * focused edit and is pumped before the results are read, and the parent Form counts the change
 * notices that come back. The tests named EditLines use MultiLineForm instead of the fixture, as
 * they need boxes of other sizes.
 */
#include "UiFixture.h"

#include "platform/sys/Text.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/TextInput.h"

#include <filesystem>
#include <iostream>

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

constexpr int kEdit = 193;

// A parent that counts the edit's change notifications.
class Form : public Probe {
public:
    using Probe::Probe;
    int changes = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word carries the control's id and the high word the event, so notices other than
        // EN_CHANGE do not count.
        if (LOWORD(wParam) == kEdit && HIWORD(wParam) == EN_CHANGE)
            ++changes;
        return TRUE;
    }
};

class EditTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(form.Create("form", WS_POPUP | WS_VISIBLE, {100, 100, 400, 300}, nullptr));
        // The form stands at 100, 100, so the edit covers 110 to 210 across and 110 to 126 down on
        // the screen.
        ASSERT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 110, 26}, &form, kEdit));
        // Typed keys go to the focused window, so without this the edit would see none of them.
        edit.SetFocus();
        Pump();
    }

    static void Press(UINT key)
    {
        headless::KeyDown(key);
        headless::KeyUp(key);
    }
    // The modifier stays down while the key is pressed and released, and is let go afterwards so
    // that it does not affect later keys.
    static void Chord(UINT modifier, UINT key)
    {
        headless::KeyDown(modifier);
        Press(key);
        headless::KeyUp(modifier);
    }
    std::pair<int, int> Selection() const
    {
        int start = 0;
        int end = 0;
        edit.GetSel(start, end);
        return {start, end};
    }

    TestFontGuard font;
    // The form is declared before the edit and so destroyed after it; the font guard outlasts
    // both.
    Form form{"form", log, RGB(200, 200, 200)};
    CEdit edit;
};

TEST_F(EditTest, TypedTextAndTheKeysThatEditIt)
{
    const std::string chinese = gbk(u8"中文");
    struct Case {
        const char* what;
        std::function<void()> keys;
        std::string text;
        std::pair<int, int> selection;
    };
    // Selections are byte offsets with the smaller one first. Shift+Home from 3 reads as 0 to 3,
    // and Backspace after "a" and two Chinese characters moves the caret from 5 to 3. Stepping
    // left over a character goes from 4 to 2, and the typed x then puts the caret at 3.
    const Case cases[] = {
        {"typing", [] { headless::TypeText("abc"); }, "abc", {3, 3}},
        {"a Chinese character typed as two bytes", [&] { headless::TypeText("a" + chinese); }, "a" + chinese, {5, 5}},
        {"Backspace takes a whole character", [&] { headless::TypeText("a" + chinese); headless::Char(VK_BACK); }, "a" + chinese.substr(0, 2), {3, 3}},
        {"Home then Delete", [] { headless::TypeText("abc"); Press(VK_HOME); Press(VK_DELETE); }, "bc", {0, 0}},
        {"Left steps over a character", [&] { headless::TypeText(chinese); Press(VK_LEFT); headless::TypeText("x"); },
         chinese.substr(0, 2) + "x" + chinese.substr(2), {3, 3}},
        {"Shift+Home selects back to the start", [] { headless::TypeText("abc"); headless::KeyDown(VK_SHIFT); Press(VK_HOME); headless::KeyUp(VK_SHIFT); }, "abc", {0, 3}},
        {"typing replaces the selection", [] { headless::TypeText("abc"); headless::KeyDown(VK_SHIFT); Press(VK_LEFT); Press(VK_LEFT); headless::KeyUp(VK_SHIFT); headless::TypeText("Z"); }, "aZ", {2, 2}},
        {"End after Home", [] { headless::TypeText("abc"); Press(VK_HOME); Press(VK_END); headless::TypeText("d"); }, "abcd", {4, 4}},
        {"Ctrl+A then Delete", [] { headless::TypeText("abc"); Chord(VK_CONTROL, 'A'); Press(VK_DELETE); }, "", {0, 0}},
    };
    for (const Case& c : cases) {
        // Empties the edit so that no text or selection carries over from the case before.
        edit.SetWindowText({});
        c.keys();
        Pump();
        EXPECT_EQ(edit.GetWindowText(), c.text) << c.what;
        EXPECT_EQ(Selection(), c.selection) << c.what;
    }
}

TEST_F(EditTest, ChangeNotificationFollowsEveryUserChangeOnly)
{
    headless::TypeText("ab");
    headless::Char(VK_BACK);
    Press(VK_LEFT);
    Pump();
    // Two letters and one Backspace make three changes; moving the caret makes none.
    EXPECT_EQ(form.changes, 3);
    edit.ReplaceSel("x");
    EXPECT_EQ(form.changes, 3) << "a program's change is not announced";
    // Left had put the caret before the remaining a, and ReplaceSel with nothing selected inserts
    // there.
    EXPECT_EQ(edit.GetWindowText(), "xa");
}

TEST_F(EditTest, ByteLimitNeverSplitsACharacter)
{
    const std::string chinese = gbk(u8"中文字");
    // The limit counts bytes: "a" and two characters fill 1 + 2 + 2 = 5, and a third would need 7.
    edit.LimitText(5);
    headless::TypeText("a" + chinese);
    Pump();
    EXPECT_EQ(edit.GetWindowText(), "a" + chinese.substr(0, 4)) << "the third character does not fit";

    edit.SetWindowText("abcd");
    edit.SetSel(-1, -1);
    headless::CommitText(u8"中");
    Pump();
    EXPECT_EQ(edit.GetWindowText(), "abcd") << "one byte left cannot take half of a character";

    edit.SetWindowText("ab");
    // The caret must go to the end, since the expected text has the committed character appended.
    // Of the six bytes committed, three would fit, which is one whole character.
    edit.SetSel(-1, -1);
    headless::CommitText(u8"中文字");
    Pump();
    EXPECT_EQ(edit.GetWindowText(), "ab" + gbk(u8"中")) << "committed text is cut on a character boundary";
    EXPECT_EQ(edit.GetLimitText(), 5u);
}

TEST_F(EditTest, CompositionIsShownAtTheCaretUntilCommitted)
{
    headless::TypeText("ab");
    Pump();
    ASSERT_EQ(TextInputWindow(), &edit) << "the focused edit takes text input";
    const RECT before = TextInputCaret();
    headless::Compose(u8"zhong");
    Pump();
    EXPECT_EQ(edit.Composition(), "zhong");
    EXPECT_EQ(edit.GetWindowText(), "ab") << "composition is not yet text";
    // Five letters of 6 pixels each move the caret 30 pixels to the right.
    EXPECT_EQ(TextInputCaret().left, before.left + 5 * 6) << "the candidate window follows the composition";
    // Border 1, margin 2: "ab" ends at x 15; the composition's underline runs below it.
    EXPECT_EQ(PixelAt(form, 10 + 3 + 12 + 1, 10 + 1 + 11), RGB(0, 0, 0));
    // Two pixels past the composition's 30 the background must show, so the underline ends with
    // the text.
    EXPECT_EQ(PixelAt(form, 10 + 3 + 12 + 30 + 2, 10 + 1 + 11), RGB(255, 255, 255));

    headless::CommitText(u8"中");
    Pump();
    EXPECT_EQ(edit.Composition(), "");
    EXPECT_EQ(edit.GetWindowText(), "ab" + gbk(u8"中"));
    // The letters a and b and the committed character count one change each; the composition
    // itself counts none.
    EXPECT_EQ(form.changes, 3);

    headless::Compose(u8"wen");
    form.SetFocus();
    Pump();
    EXPECT_EQ(edit.Composition(), "") << "losing the focus drops the composition";
    EXPECT_EQ(TextInputWindow(), nullptr);
    headless::CommitText(u8"文");
    Pump();
    // The character arrives as two byte messages, so the last log entry carries its second byte.
    EXPECT_EQ(log.back(), "form:char" + std::to_string(static_cast<unsigned char>(gbk(u8"文")[1])))
        << "without an edit the text arrives as typed bytes";
}

TEST_F(EditTest, MouseSelectsAndTheClipboardCarriesTheSelection)
{
    edit.SetWindowText("hello world");
    // Characters are 6 pixels wide from x 13 of the form (edit at 10, border 1, margin 2).
    const POINT origin{100 + 13, 100 + 15};
    // The press is 37 pixels into the text, nearest to the edge after six characters, and the
    // release at 66 pixels is the edge after eleven, which selects "world".
    headless::MouseDown({origin.x + 6 * 6 + 1, origin.y});
    headless::MouseMove({origin.x + 11 * 6, origin.y});
    headless::MouseUp({origin.x + 11 * 6, origin.y});
    Pump();
    EXPECT_EQ(Selection(), (std::pair{6, 11}));
    Chord(VK_CONTROL, 'C');
    Pump();
    EXPECT_EQ(GetClipboardText(), "world");
    // Cutting leaves "hello " with the word on the clipboard, so pasting at the start swaps the
    // two halves.
    Chord(VK_CONTROL, 'X');
    Press(VK_HOME);
    Chord(VK_CONTROL, 'V');
    Pump();
    EXPECT_EQ(edit.GetWindowText(), "worldhello ");
}

TEST_F(EditTest, ReadOnlyEditSelectsAndCopiesButKeepsItsText)
{
    edit.SetWindowText("fixed");
    edit.SetReadOnly();
    Chord(VK_CONTROL, 'A');
    Chord(VK_CONTROL, 'C');
    headless::TypeText("x");
    headless::Char(VK_BACK);
    Press(VK_DELETE);
    headless::CommitText(u8"中");
    Chord(VK_CONTROL, 'V');
    Pump();
    EXPECT_EQ(edit.GetWindowText(), "fixed");
    EXPECT_EQ(GetClipboardText(), "fixed");
    // Everything is selected when Ctrl+V comes, so a paste that got through would leave the same
    // text; the count of changes would give it away.
    EXPECT_EQ(form.changes, 0);
    EXPECT_EQ(PixelAt(form, 12, 24), RGB(240, 240, 240)) << "a read-only edit shows the face colour";
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView)
{
    // 94 pixels of text area show 15 characters of 6 pixels.
    headless::TypeText(std::string(40, 'w'));
    // Forty characters need 240 pixels, far more than the text area, so the view has to scroll to
    // keep the caret near the right edge.
    Pump();
    const RECT caret = TextInputCaret();
    RECT box;
    edit.GetWindowRect(&box);
    EXPECT_LT(caret.left, box.right) << "the caret stays inside the edit";
    EXPECT_GT(caret.left, box.right - 10);
    Press(VK_HOME);
    Pump();
    // Home must scroll all the way back, to the border of 1 and the margin of 2.
    EXPECT_EQ(TextInputCaret().left, box.left + 3);
}

// A multi-line edit without a border at the top left of a form of its own.
struct MultiLineForm {
    explicit MultiLineForm(const RECT& box)
    {
        // Fatal assertions cannot be used in a constructor, so a failed creation is reported and
        // the test goes on.
        EXPECT_TRUE(form.Create("form", WS_POPUP | WS_VISIBLE, {0, 0, 300, 200}, nullptr));
        EXPECT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE | ES_MULTILINE, box, &form, kEdit));
    }
    TestFontGuard font;
    // The form keeps using this log, so it is declared first and destroyed later.
    Log log;
    Probe form{"form", log};
    CEdit edit;
};

TEST(EditLines, MultiLineEditMovesBetweenLinesAndScrollsByLine)
{
    // Two lines of 12 pixels fit.
    MultiLineForm shown({0, 0, 100, 26});
    CEdit& edit = shown.edit;
    edit.SetWindowText("one\r\ntwo\r\nthree");
    edit.SetFocus();
    EXPECT_EQ(edit.GetLineCount(), 3);
    for (UINT key : {VK_DOWN, VK_DOWN, VK_END})
        headless::KeyDown(key);
    headless::Pump();
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    // The lines start at 0, 5 and 10, as a line break takes two bytes, so the end of "three" is
    // 15.
    EXPECT_EQ(start, 15);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 1);
    // Column 5 does not exist in "two", so the caret lands at that line's end and Backspace takes
    // the o.
    headless::KeyDown(VK_UP);
    headless::Char(VK_BACK);
    headless::Pump();
    EXPECT_EQ(edit.GetWindowText(), "one\r\ntw\r\nthree");
    headless::KeyDown(VK_HOME);
    headless::Char(VK_BACK);
    headless::Pump();
    EXPECT_EQ(edit.GetWindowText(), "onetw\r\nthree") << "a line break goes as one";
}

TEST(EditLines, LongMultiLineTextEditsByCharacterAndLine)
{
    // Five lines of 12 pixels show; a line of 18 full-width characters is 216 pixels wide.
    MultiLineForm shown({0, 0, 240, 62});
    CEdit& edit = shown.edit;
    constexpr size_t kLines = 556;
    // One line is 18 characters of two bytes plus the two bytes of its line break; line n starts
    // at n * 38.
    constexpr size_t kStride = 36 + 2;
    std::string line;
    for (int i = 0; i < 18; ++i)
        line += gbk(u8"中");
    std::string text = line;
    for (size_t i = 1; i < kLines; ++i)
        text += "\r\n" + line;
    ASSERT_EQ(text.size(), kLines * kStride - 2);
    edit.SetWindowText(text);
    edit.SetFocus();
    EXPECT_EQ(edit.GetLineCount(), static_cast<int>(kLines));
    // Reads the caret as an offset and also checks that nothing is selected, since start and end
    // must then be equal.
    const auto caret = [&] {
        int start = 0;
        int end = 0;
        edit.GetSel(start, end);
        EXPECT_EQ(start, end);
        return static_cast<size_t>(end);
    };

    struct Boundary {
        size_t asked;
        size_t expected;
    };
    // An offset inside a character or a line break must move back to where it begins: 38 * 263 + 7
    // = 10001 becomes 10000, and 9993, between the two bytes of a break, becomes 9992.
    const Boundary boundaries[] = {
        {kStride * 263 + 7, kStride * 263 + 6},  // the second byte of a character deep in the text
        {kStride * 263 - 1, kStride * 263 - 2},  // inside a line break
        {kStride * 263, kStride * 263},          // a line start
        {text.size() - 1, text.size() - 2},      // the last character
    };
    for (const Boundary& b : boundaries) {
        edit.SetSel(static_cast<int>(b.asked), static_cast<int>(b.asked));
        EXPECT_EQ(caret(), b.expected) << "asked " << b.asked;
    }

    headless::KeyDown(VK_CONTROL);
    headless::KeyDown(VK_END);
    headless::KeyUp(VK_CONTROL);
    headless::Pump();
    EXPECT_EQ(caret(), text.size());
    // Five lines fit, so the first one shown is 556 - 5 = 551.
    EXPECT_EQ(edit.GetFirstVisibleLine(), static_cast<int>(kLines) - 5);
    EXPECT_EQ(TextInputCaret().left, 2 + 216) << "the caret stands after the last character";
    // The caret is on the fifth shown line, below a margin of 1 and four lines of 12 pixels.
    EXPECT_EQ(TextInputCaret().top, 1 + 4 * 12);

    headless::Char(VK_BACK);
    headless::Pump();
    EXPECT_EQ(edit.GetWindowText(), text.substr(0, text.size() - 2)) << "Backspace takes one whole character";
    EXPECT_EQ(caret(), text.size() - 2);
    headless::KeyDown(VK_HOME);
    headless::Char(VK_BACK);
    headless::Pump();
    // The last line starts at 38 * 555 = 21090, and removing the break before it puts the caret at
    // 21088.
    const size_t joined = kStride * (kLines - 1) - 2;
    EXPECT_EQ(caret(), joined) << "Backspace at a line start takes the line break";
    // The joined line keeps 34 of its 36 bytes, as one character was already deleted.
    EXPECT_EQ(edit.GetWindowText(), text.substr(0, joined) + line.substr(0, 34));
    EXPECT_EQ(edit.GetLineCount(), static_cast<int>(kLines) - 1);
    headless::KeyDown(VK_LEFT);
    headless::KeyDown(VK_RIGHT);
    headless::KeyDown(VK_RIGHT);
    headless::Pump();
    // One step left and two right come to one character, so the caret is two bytes past the join.
    EXPECT_EQ(caret(), joined + 2);

    // The first shown line is kLines - 5; x 25 falls in its third character's left half.
    headless::Click({25, 7});
    headless::Pump();
    // Less the margin of 2, the click is 23 pixels into the line, nearest to the edge at 24 after
    // two characters of 12, hence 4 bytes.
    EXPECT_EQ(caret(), kStride * (kLines - 5) + 4);

    // A selection over two lines, for a person to look at.
    headless::KeyDown(VK_SHIFT);
    headless::KeyDown(VK_DOWN);
    headless::KeyUp(VK_SHIFT);
    // The selection has to be processed before the picture is taken.
    headless::Pump();
    const std::string picture = std::filesystem::temp_directory_path() / "qorb-long-edit.png";
    // This checks just that the picture was written; its name is fixed, so each run replaces the
    // last one.
    EXPECT_TRUE(headless::DumpPng(shown.form, picture));
    std::cout << "long edit picture: " << picture << "\n";
}

} // namespace
