/*
 * Tests the settings dialog's sound switch from click to storage. The dialog takes its starting
 * state from the play table, and OK writes the state both to the table and to the registry, while
 * Cancel and the close box leave both as they were. A game manager then reads the registry back,
 * as the next start would. Each test has a temporary registry, and the stored text is read
 * directly so that a missing key can be told from a stored value.
 */
#include "shell/dialogs/CSetDialog.h"

#include "shell/components/CGameManager.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/sys/Path.h"
#include "platform/sys/Registry.h"
#include "shell/widgets/CGameButton.h"
#include "tests/platform/com/TempRegistry.h"
#include "tests/shell/ShellUiFixture.h"

#include <string>

using namespace shelltest;

namespace {

class SetDialogTest : public ShellUiTest {
protected:
    static std::string StoredValue()
    {
        HKEY hKey = nullptr;
        if (RegOpenKey(HKEY_CURRENT_USER, CSetDialog::kSoundKey, &hKey) != ERROR_SUCCESS)
            return "<none>";
        std::string value;
        RegQueryValue(hKey, {}, value);
        RegCloseKey(hKey);
        return value;
    }
    // Pumps after the click, so the dialog has handled it by the time a test looks at the result.
    void Press(CSetDialog& dialog, int id) { platform::headless::Click(CentreOf(*dialog.GetDlgItem(id))); Pump(); }

    TempRegistry registry;
    CZarnelPlayTableImp table;
};

} // namespace

TEST_F(SetDialogTest, OkStoresTheSwitchForTheGameAndTheNextStart)
{
    enum class End { Ok, Cancel, CloseBox };
    struct Case {
        const char* what;
        bool soundOn;
        bool toggle;
        End end;
        std::string stored;
        bool soundAfter;
    };
    const Case cases[] = {
        {"off, untouched, OK", false, false, End::Ok, "0", false},
        {"on, untouched, OK", true, false, End::Ok, "1", true},
        {"on, switched off, OK", true, true, End::Ok, "0", false},
        {"off, switched on, OK", false, true, End::Ok, "1", true},
        {"on, switched off, Cancel", true, true, End::Cancel, "<none>", true},
        {"off, switched on, close box", false, true, End::CloseBox, "<none>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before has stored; otherwise the Cancel and close box cases would
        // find an old value instead of none.
        RegDeleteTree(HKEY_CURRENT_USER, "Software\\tormica");
        table.SetSoundOn(c.soundOn);
        CSetDialog dialog;
        dialog.SetTable(&table);
        dialog.SetImageDir(ImageDir());
        dialog.ShowCentered(&main);
        Pump();
        // The cast to a reference throws if the control is of another class, so the checked state
        // is not read from a wrong type.
        auto& sound = dynamic_cast<CGameButton&>(*dialog.GetDlgItem(CSetDialog::IDC_SOUND_CHECK));
        EXPECT_EQ(sound.m_bChecked, c.soundOn);
        if (c.toggle)
            Press(dialog, CSetDialog::IDC_SOUND_CHECK);
        if (c.end == End::CloseBox) {
            platform::headless::Click(CloseBoxPoint(dialog));
            Pump();
        } else {
            Press(dialog, c.end == End::Ok ? IDOK : IDCANCEL);
        }
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_EQ(StoredValue(), c.stored);
        EXPECT_EQ(table.IsSoundOn(), c.soundAfter);
        // The next start reads the same value.
        CGameManager manager;
        manager.ReadSoundSetting();
        // Only a stored "0" turns the sound off. With nothing stored the manager reports 1, even
        // in the close box case, where the table itself stays off.
        EXPECT_EQ(manager.GetSoundOn(), c.stored == "0" ? 0 : 1);
    }
}

TEST_F(SetDialogTest, WithoutATableTheSwitchStartsOnAndIsStillStored)
{
    // No SetTable call here: the dialog has to work without a table to read from or write to.
    CSetDialog dialog;
    dialog.SetImageDir(ImageDir());
    dialog.ShowCentered(&main);
    Pump();
    EXPECT_TRUE(dynamic_cast<CGameButton&>(*dialog.GetDlgItem(CSetDialog::IDC_SOUND_CHECK)).m_bChecked);
    Press(dialog, IDOK);
    EXPECT_EQ(StoredValue(), "1");
    // OK and Cancel take their size in place.
    RECT ok = ScreenRect(*dialog.GetDlgItem(IDOK));
    // The same size as the fixture's ok.png, 50 by 20.
    EXPECT_EQ(ok.Width(), 50);
    EXPECT_EQ(ok.Height(), 20);
}

TEST_F(SetDialogTest, AStoreThatCannotBeWrittenStillSwitchesTheRunningGame)
{
    // A registry folder below a plain file can be neither opened nor made.
    const std::string blocked = registry.Dir() + "/file";
    ASSERT_TRUE(platform::WriteFileAtomically(blocked, "x"));
    // Registry calls from here on look below the plain file, so opening and creating keys both
    // fail.
    setenv("QORB_REGISTRY_DIR", (blocked + "/store").c_str(), 1);
    table.SetSoundOn(1);
    CSetDialog dialog;
    dialog.SetTable(&table);
    dialog.SetImageDir(ImageDir());
    dialog.ShowCentered(&main);
    Pump();
    Press(dialog, CSetDialog::IDC_SOUND_CHECK);
    Press(dialog, IDOK);
    // The running game takes the new state even though it could not be stored.
    EXPECT_FALSE(table.IsSoundOn());
    EXPECT_EQ(StoredValue(), "<none>");
    // Points back to the test's own registry. The checks before this are EXPECTs, which do not
    // leave the test when they fail, so the path is put back in that case too. The last check
    // shows that the value did not end up here either.
    setenv("QORB_REGISTRY_DIR", registry.Dir().c_str(), 1);
    EXPECT_EQ(StoredValue(), "<none>");
}

TEST_F(SetDialogTest, SitsCentredOverTheWindowsClientArea)
{
    CSetDialog dialog;
    dialog.SetImageDir(ImageDir());
    dialog.ShowCentered(&main);
    const RECT client = ClientOnScreen(main);
    const RECT placed = ScreenRect(dialog);
    // Half of the leftover space goes to the left and top. The client area is taken in screen
    // coordinates, so the main window's own position is included.
    EXPECT_EQ(placed.left, client.left + (client.Width() - placed.Width()) / 2);
    EXPECT_EQ(placed.top, client.top + (client.Height() - placed.Height()) / 2);
}
