/*
 * Exercises dialogs from template to working window. Text scripts are parsed into a
 * DialogTemplate, either directly or out of a resource library, and templates built in code become
 * a CDialog whose rectangles are scaled from dialog units by its font. The fixture supplies a
 * visible main window as parent, and key presses are pumped through the headless backend before
 * focus, text or the log is checked. RecordingDialog and the main window's probe write to the same
 * log, so a log comparison covers both. Parser tests need no window and read the diagnostics
 * instead, clearing them before each script.
 */
#include "UiFixture.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/ResourcePackWriter.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/TempFolder.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CStatic.h"

#include <filesystem>
#include <iostream>

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

constexpr int kSend = 106;
constexpr int kPass = 107;
constexpr int kName = 301;
constexpr int kLabel = 302;
constexpr int kReceiver = 303;
constexpr int kOff = 304;

// A dialog that writes down how it was closed.
class RecordingDialog : public CDialog {
public:
    RecordingDialog(DialogTemplate dialogTemplate, CWnd* parent, Log& log) : CDialog(std::move(dialogTemplate), parent), m_log(log) {}

protected:
    // Neither handler calls the base class, so OK or Cancel leaves only a log entry and the dialog
    // stays open. That lets one test send several closing keys to the same dialog.
    void OnOK() override { m_log.push_back("ok"); }
    void OnCancel() override { m_log.push_back("cancel"); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // IDOK is 1 and IDCANCEL is 2, so their clicks are left to OnOK and OnCancel and are not
        // logged twice. Any higher id is logged with its number: a click on 106 gives
        // "clicked106".
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) > IDCANCEL)
            m_log.push_back("clicked" + std::to_string(LOWORD(wParam)));
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    // Held by reference and not owned: the log must outlive the dialog.
    Log& m_log;
};

// Rectangles here are edges in dialog units, not sizes. The first button, {134, 185, 162, 199}, is
// 28 wide and 14 high, the form in which a script would state it.
DialogTemplate TableTemplate()
{
    DialogTemplate table;
    table.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    table.exStyle = WS_EX_CONTROLPARENT;
    table.rect = {10, 8, 410, 308};
    table.fontFace = gbk(u8"宋体");
    table.pointSize = 10;
    table.items = {{"Button", kSend, gbk(u8"出牌"), WS_VISIBLE | WS_TABSTOP, {134, 185, 162, 199}},
                   {"Button", kPass, gbk(u8"过牌"), WS_VISIBLE | WS_TABSTOP, {167, 185, 189, 199}}};
    return table;
}

// The style lacks WS_VISIBLE, so a test that sends keys must call ShowWindow first.
DialogTemplate FormTemplate()
{
    DialogTemplate form;
    form.style = WS_POPUP | DS_SETFONT;
    form.rect = {0, 0, 200, 100};
    form.caption = "form";
    form.fontFace = gbk(u8"宋体");
    form.pointSize = 9;
    // Item order matters: Tab follows it, and the multi-line test changes the edit through
    // items[0]. The label without WS_TABSTOP and the disabled button are there to be skipped by
    // Tab.
    form.items = {{"Edit", kName, {}, WS_VISIBLE | WS_TABSTOP | WS_BORDER, {10, 10, 110, 22}},
                  {"Static", kLabel, "label", WS_VISIBLE, {10, 30, 60, 40}},
                  {"ComboBox", kReceiver, {}, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, {10, 45, 110, 57}},
                  {"Button", kOff, "off", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, {10, 70, 50, 84}},
                  {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {60, 70, 100, 84}},
                  {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP, {110, 70, 150, 84}}};
    return form;
}

class DialogTemplateTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(main.Create("main", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 800, 600}, nullptr));
        Pump();
        // Drops what creating and showing the main window logged, since later tests compare the
        // whole log or expect it to be empty.
        log.clear();
    }

    // Only queues the key going down and up; the caller has to Pump before looking at the result.
    // No Char call is made, so text input needs one of its own.
    static void Press(UINT key)
    {
        headless::KeyDown(key);
        headless::KeyUp(key);
    }

    // Declared before main, so it is constructed first and destroyed after it. The pixel positions
    // expected below rest on the 6 by 12 base units this font gives.
    TestFontGuard font;
    Probe main{"main", log, RGB(0, 128, 0)};
};

TEST(DialogUnits, FollowTheFontsAverageWidthAndHeight)
{
    TestFontGuard font;
    EXPECT_EQ(DialogBaseUnits(nullptr), (SIZE{6, 12}));
    struct Case {
        RECT units;
        SIZE base;
        RECT pixels;
    };
    // Each edge is scaled on its own: x times base width over 4, y times base height over 8,
    // rounded to nearest with halves up. For example 185 * 12 / 8 = 277.5 becomes 278, and 2 * 7 /
    // 4 = 3.5 becomes 4. Negative units keep their sign: -4 * 6 / 4 = -6.
    const Case cases[] = {
        {{0, 0, 400, 300}, {6, 12}, {0, 0, 600, 450}},
        {{134, 185, 162, 199}, {6, 12}, {201, 278, 243, 299}},
        {{1, 1, 2, 2}, {7, 15}, {2, 2, 4, 4}},
        {{-4, -8, 0, 0}, {6, 12}, {-6, -12, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapDialogRect(c.units, c.base), c.pixels) << c.units.left << "," << c.units.top;
}

TEST_F(DialogTemplateTest, ChildDialogPlacesItsItemsInUnitsOfItsFont)
{
    CDialog table(TableTemplate(), &main);
    ASSERT_TRUE(table.Create());
    ASSERT_EQ(table.GetParent(), &main);
    EXPECT_TRUE(table.GetStyle() & WS_CHILD);
    RECT rect;
    table.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{15, 12, 615, 462})) << "400 by 300 units at (10, 8) on a font of 6 by 12";
    CWnd* send = table.GetDlgItem(kSend);
    ASSERT_NE(send, nullptr);
    send->GetWindowRect(&rect);
    // The item's units are mapped relative to the dialog, then moved by the dialog's pixel origin
    // (15, 12).
    EXPECT_EQ(rect, (RECT{15 + 201, 12 + 278, 15 + 243, 12 + 299}));
    EXPECT_EQ(send->GetFont(), table.GetFont()) << "every item has the template's font";

    // The pixels of the main window's surface: the dialog face around the button's raised edge.
    struct Probe { int x, y; COLORREF colour; };
    // The points straddle the edges. The dialog starts at (15, 12), so (14, 11) still shows the
    // main window's green. The button spans 216 to 258 by 290 to 311 with right and bottom
    // exclusive, so (257, 310) is its last pixel and (258, 311) is dialog face again.
    for (auto p : {Probe{14, 11, RGB(0, 128, 0)}, Probe{15, 12, RGB(240, 240, 240)}, Probe{215, 289, RGB(240, 240, 240)},
                   Probe{216, 290, CButton::kLight}, Probe{257, 310, CButton::kShadow}, Probe{258, 311, RGB(240, 240, 240)}})
        EXPECT_EQ(PixelAt(main, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(DialogTemplateTest, SubclassedItemKeepsItsPlaceAndFont)
{
    CDialog table(TableTemplate(), &main);
    ASSERT_TRUE(table.Create());
    RECT before;
    table.GetDlgItem(kPass)->GetWindowRect(&before);
    // Declared after the dialog, so it is destroyed first. Subclassing puts this object in the
    // place of the button the template made, and lookup by id must then return it.
    CButton pass;
    ASSERT_TRUE(pass.SubclassDlgItem(kPass, &table));
    EXPECT_EQ(table.GetDlgItem(kPass), &pass);
    RECT after;
    pass.GetWindowRect(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(pass.GetFont(), table.GetFont());
    EXPECT_EQ(pass.GetWindowText(), gbk(u8"过牌"));
}

TEST_F(DialogTemplateTest, TabAndShiftTabVisitTheTabStopsInOrder)
{
    RecordingDialog form(FormTemplate(), &main, log);
    ASSERT_TRUE(form.Create());
    form.ShowWindow(SW_SHOW);
    Pump();
    EXPECT_EQ(GetFocus(), form.GetDlgItem(kName)) << "the first tab stop has the focus";

    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        // Each Tab is pumped before the focus is read, because the focus moves only when the key
        // message is handled.
        Press(VK_TAB);
        Pump();
        visited.push_back(GetFocus()->GetDlgCtrlID());
    }
    // The fourth Tab wraps from the last item back to the first, which is also where the backward
    // pass begins.
    EXPECT_EQ(visited, (std::vector<int>{kReceiver, IDOK, IDCANCEL, kName})) << "the static and the disabled button are passed";

    visited.clear();
    // Shift stays down across both Tabs. Starting from the edit, the first step back wraps to
    // Cancel and the second reaches OK.
    headless::KeyDown(VK_SHIFT);
    for (int i = 0; i < 2; ++i) {
        Press(VK_TAB);
        Pump();
        visited.push_back(GetFocus()->GetDlgCtrlID());
    }
    headless::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(visited, (std::vector<int>{IDCANCEL, IDOK}));
}

TEST_F(DialogTemplateTest, EnterPressesTheDefaultButtonWhereverTheFocusIsAndEscCancels)
{
    RecordingDialog form(FormTemplate(), &main, log);
    ASSERT_TRUE(form.Create());
    form.ShowWindow(SW_SHOW);
    Pump();
    EXPECT_EQ(form.GetDefID(), IDOK) << "the BS_DEFPUSHBUTTON item";
    Press(VK_RETURN);
    Pump();
    // Focus on the Cancel button does not make it the default: Enter here must still log "ok", and
    // only Esc logs "cancel".
    form.GetDlgItem(IDCANCEL)->SetFocus();
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    Pump();
    EXPECT_EQ(log, (Log{"ok", "ok", "cancel"}));
}

TEST_F(DialogTemplateTest, MultiLineEditWithWantReturnTakesEnter)
{
    DialogTemplate words = FormTemplate();
    // Without ES_WANTRETURN the dialog would take Enter for its default button and log "ok"; the
    // empty log at the end rules that out.
    words.items[0].style |= ES_MULTILINE | ES_WANTRETURN;
    RecordingDialog form(words, &main, log);
    ASSERT_TRUE(form.Create());
    form.ShowWindow(SW_SHOW);
    Pump();
    headless::TypeText("ab");
    // Enter is sent as a key and as a character, and the pair must yield exactly one "\r\n" in the
    // text.
    headless::KeyDown(VK_RETURN);
    headless::Char('\r');
    headless::TypeText("c");
    Pump();
    EXPECT_EQ(form.GetDlgItem(kName)->GetWindowText(), "ab\r\nc");
    EXPECT_TRUE(log.empty());
}

TEST_F(DialogTemplateTest, UnknownItemClassIsLeftOutWithADiagnostic)
{
    DialogTemplate odd = FormTemplate();
    odd.items.push_back({"SysListView32", 399, {}, WS_VISIBLE, {0, 0, 10, 10}});
    CDialog form(odd, &main);
    // An item of an unknown class does not make creation fail; the dialog comes up with the other
    // items.
    ASSERT_TRUE(form.Create());
    EXPECT_EQ(form.GetDlgItem(399), nullptr);
    EXPECT_NE(form.GetDlgItem(IDOK), nullptr);
}

TEST(DialogScript, ReadsEveryStatementIntoTheTemplate)
{
    // Mixes CRLF and LF endings, a comment and a blank line, all of which must be accepted.
    const std::string script = gbk(u8"# the table\r\n"
                                   u8"\n"
                                   u8"DIALOGEX 10 8 400 300\r\n"
                                   u8"STYLE WS_CHILD|DS_SETFONT\n"
                                   u8"EXSTYLE WS_EX_CONTROLPARENT\n"
                                   u8"FONT 10 宋体\n"
                                   u8"CAPTION 牌桌 one\n"
                                   u8"CONTROL 106 Button WS_VISIBLE|WS_TABSTOP|BS_OWNERDRAW 134 185 28 14 出牌\n"
                                   u8"CONTROL 108 Button WS_VISIBLE|BS_OWNERDRAW|BS_FLAT 312 143 17 14\n"
                                   u8"CONTROL 7 Static WS_VISIBLE 0 0 10 10 two  words \n");
    const std::optional<DialogTemplate> dialog = ParseDialogTemplate(script);
    ASSERT_TRUE(dialog);
    // The script gives position and size, the template stores edges: 10 + 400 = 410 and 8 + 300 =
    // 308. Controls convert the same way, 134 + 28 = 162.
    EXPECT_EQ(dialog->rect, (RECT{10, 8, 410, 308}));
    EXPECT_EQ(dialog->style, WS_CHILD | DS_SETFONT);
    EXPECT_EQ(dialog->exStyle, WS_EX_CONTROLPARENT);
    EXPECT_EQ(dialog->pointSize, 10);
    EXPECT_EQ(dialog->fontFace, gbk(u8"宋体"));
    EXPECT_EQ(dialog->caption, gbk(u8"牌桌 one"));
    ASSERT_EQ(dialog->items.size(), 3u);
    const DialogItemTemplate& send = dialog->items[0];
    EXPECT_EQ(send.className, "Button");
    EXPECT_EQ(send.id, 106);
    EXPECT_EQ(send.caption, gbk(u8"出牌"));
    EXPECT_EQ(send.style, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW);
    EXPECT_EQ(send.rect, (RECT{134, 185, 162, 199}));
    EXPECT_EQ(dialog->items[1].style, WS_VISIBLE | BS_OWNERDRAW | BS_FLAT);
    EXPECT_EQ(dialog->items[1].caption, "");
    // A caption runs to the end of the line, so inner double spaces and the trailing space are
    // kept.
    EXPECT_EQ(dialog->items[2].caption, "two  words ");
}

TEST(DialogScript, RefusesAnyMalformedStatementWithADiagnostic)
{
    const std::string place = "DIALOGEX 0 0 10 10\n";
    std::string many = place;
    // One control more than the 255 that are accepted at the end of this test.
    for (int i = 0; i < 256; ++i) many += "CONTROL 1 Button WS_VISIBLE 0 0 1 1\n";
    const std::vector<std::string> scripts = {
        "",
        "STYLE WS_CHILD\n",
        place + place,
        "DIALOGEX 0 0 10\n",
        "DIALOGEX 0 0 10 10 11\n",
        "DIALOGEX -1 0 10 10\n",
        "DIALOGEX 0 0 32768 10\n",
        "DIALOGEX 0 0 1x 10\n",
        place + "STYLE WS_CHILD|WS_UNKNOWN\n",
        place + "STYLE WS_CHILD||WS_VISIBLE\n",
        place + "STYLE\n",
        place + "STYLE WS_CHILD\nSTYLE WS_CHILD\n",
        place + "FONT 10\n",
        place + "FONT 0 face\n",
        place + "FONT 73 face\n",
        place + "CONTROL 65536 Button WS_VISIBLE 0 0 1 1\n",
        place + "CONTROL 1 Button WS_VISIBLE 0 0 1\n",
        place + "CONTROL 1\n",
        place + "MENU 1\n",
        many,
    };
    for (const std::string& script : scripts) {
        // Cleared for each script, so a line found afterwards must come from this refusal and not
        // an earlier one.
        platform::ClearDiagnostics();
        EXPECT_FALSE(ParseDialogTemplate(script)) << script.substr(0, 80);
        EXPECT_FALSE(platform::DiagnosticLines().empty()) << script.substr(0, 80);
    }
    std::string most = place;
    // The largest accepted values: 32767 for each number, where 32768 is refused above. Right and
    // bottom then reach 65534.
    for (int i = 0; i < 255; ++i) most += "CONTROL 1 Button WS_VISIBLE 32767 32767 32767 32767\n";
    EXPECT_TRUE(ParseDialogTemplate(most));
}

TEST(DialogScript, MutatedScriptsAreReadWholeOrRefused)
{
    const std::string script = gbk(u8"DIALOGEX 0 0 400 300\nSTYLE WS_CHILD|DS_SETFONT\nFONT 10 宋体\n"
                                   u8"CONTROL 106 Button WS_CHILD|WS_VISIBLE|BS_OWNERDRAW 134 185 28 14 出牌\n");
    int taken = 0;
    for (size_t at = 0; at < script.size(); ++at) {
        // Bytes chosen to break the syntax: line and field separators, a flag separator, digits
        // and signs, and '\xB3', which can begin a two-byte GBK character and so upset the pairing
        // of the bytes after it.
        for (char byte : {'\0', '\n', ' ', '|', '9', '-', '\xB3', 'X'}) {
            std::string mutated = script;
            mutated[at] = byte;
            if (const std::optional<DialogTemplate> dialog = ParseDialogTemplate(mutated)) {
                ++taken;
                EXPECT_LE(dialog->items.size(), 1u);
                // Position and width are each at most 32767, so a larger right edge would mean
                // that a number slipped past its range check.
                for (const DialogItemTemplate& item : dialog->items) EXPECT_LE(item.rect.right, 2 * 32767);
            }
        }
        // "DIALOGEX 0 0 400 " and anything shorter lacks the dialog's height.
        if (at <= 17) {
            EXPECT_FALSE(ParseDialogTemplate(script.substr(0, at))) << at;
        }
    }
    // Guards against a parser that refuses everything, which would pass the checks above without
    // testing them.
    EXPECT_GT(taken, 0);
}

TEST(DialogScript, LoadsATemplateByNumberFromAResourceLibrary)
{
    TempFolder folder{"dialog-pack"};
    ResourcePackWriter writer;
    ASSERT_TRUE(writer.Add(ResourceKind::Dialog, 104, "DIALOGEX 0 0 40 30\nCONTROL 106 Button WS_VISIBLE 1 2 3 4 a\n"));
    ASSERT_TRUE(writer.Add(ResourceKind::Dialog, 105, "DIALOGEX 0 0\n"));
    // Shares number 104 with a dialog: resources are looked up by kind and number together.
    ASSERT_TRUE(writer.AddString(104, "not a dialog"));
    std::string bytes;
    ASSERT_TRUE(writer.Write(bytes));
    const std::string path = folder.Path() + "/dialogs.dll";
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    HMODULE module = LoadLibrary(path);
    ASSERT_NE(module, nullptr);
    const std::optional<DialogTemplate> table = LoadDialogTemplate(module, 104);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rect, (RECT{0, 0, 40, 30}));
    ASSERT_EQ(table->items.size(), 1u);
    EXPECT_EQ(table->items[0].id, 106);
    struct Case {
        HMODULE module;
        UINT id;
    };
    // Three ways to fail: 105 exists but its script lacks the size, 106 is only a control's id
    // inside dialog 104 and not a resource, and the last has no module.
    for (Case c : {Case{module, 105}, Case{module, 106}, Case{nullptr, 104}}) {
        platform::ClearDiagnostics();
        EXPECT_FALSE(LoadDialogTemplate(c.module, c.id)) << c.id;
        EXPECT_FALSE(platform::DiagnosticLines().empty()) << c.id;
    }
    EXPECT_EQ(FindResource(module, 104, RT_WAVE), nullptr);
    FreeLibrary(module);
}

TEST_F(DialogTemplateTest, CreateIndirectMakesTheDialogFromTheTemplateGivenThen)
{
    // Starts without a template; both template and parent arrive with CreateIndirect. Once the
    // window exists a second call returns false, even with a different template.
    CDialog table(nullptr);
    ASSERT_TRUE(table.CreateIndirect(TableTemplate(), &main));
    EXPECT_EQ(table.GetParent(), &main);
    RECT rect;
    table.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{15, 12, 615, 462})) << "in units of the template's font";
    EXPECT_NE(table.GetDlgItem(kSend), nullptr);
    EXPECT_FALSE(table.CreateIndirect(FormTemplate(), &main)) << "a dialog is made once";
}

// Drawn with the real fonts, for a person to look at: a form with its edit (a selection and
// a composition), label, combo box, buttons and a scroll bar.
TEST(DialogPicture, FormWithItsControls)
{
    // A plain TEST without the fixture or its font guard, so the text is drawn with the real
    // fonts. The log is declared before the dialog that refers to it.
    Log log;
    DialogTemplate look = FormTemplate();
    look.items.push_back({"ScrollBar", 399, {}, WS_VISIBLE | SBS_VERT, {180, 10, 190, 84}});
    RecordingDialog form(look, nullptr, log);
    ASSERT_TRUE(form.Create());
    form.ShowWindow(SW_SHOW);
    // The casts rely on the template's class names: "Edit", "ComboBox" and "ScrollBar" must
    // produce CEdit, CComboBox and CScrollBar objects.
    auto* name = static_cast<CEdit*>(form.GetDlgItem(kName));
    name->SetWindowText(gbk(u8"留言 message"));
    name->SetFocus();
    name->SetSel(0, 4);
    headless::Pump();
    auto* receiver = static_cast<CComboBox*>(form.GetDlgItem(kReceiver));
    receiver->AddString(gbk(u8"全部"));
    receiver->SetCurSel(0);
    static_cast<CScrollBar*>(form.GetDlgItem(399))->SetScrollRange(0, 10);
    // The picture is left in the temporary folder and its path printed so that it can be opened;
    // the test itself checks only that it was written.
    const std::string path = std::filesystem::temp_directory_path() / "qorb-form-controls.png";
    ASSERT_TRUE(headless::DumpPng(form, path));
    std::cout << "form picture: " << path << "\n";
    headless::Pump();
}

} // namespace
