/*
 * Drives the modal file dialog without a person at the screen. Typed names and message-box answers
 * are queued first, and DoModal then works through them in order inside its own loop, so whatever
 * must happen while the dialog is open has to be queued or posted before the call. The fixture
 * supplies a temporary folder and a main window to own the dialogs, and the checks look at the
 * result code, the reported path, the list and the diagnostics.
 */
#include "UiFixture.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CListBox.h"
#include "tests/fixtures/TempFolder.h"

#include <filesystem>

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

class FileDialogTest : public UiTest {
protected:
    // The folder's contents are chosen for the tests: old.txt brings up the overwrite question,
    // notes.log is what a *.txt filter has to hide, and sub is a folder that can be entered.
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(WriteFileAtomically(folder.Path() + "/old.txt", "kept"));
        ASSERT_TRUE(WriteFileAtomically(folder.Path() + "/notes.log", "x"));
        ASSERT_TRUE(MakeFolders(folder.Path() + "/sub"));
        ASSERT_TRUE(main.Create("main", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 640, 480}, nullptr));
        AfxSetMainWnd(&main);
        Pump();
    }
    void TearDown() override
    {
        // Cleared while main still exists, because the members are destroyed only after TearDown.
        AfxSetMainWnd(nullptr);
        UiTest::TearDown();
    }

    // A save dialog over the temporary folder, as the chat's export asks for one.
    intptr_t Save(CFileDialog& dialog)
    {
        dialog.m_ofn.lpstrInitialDir = folder.Path().c_str();
        return dialog.DoModal();
    }

    TempFolder folder{"filedialog"};
    Probe main{"main", log};
    const std::string question = gbk(u8"已存在");
};

TEST_F(FileDialogTest, OverwriteQuestionAnsweredYesTakesTheExistingFile)
{
    CFileDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Text (*.txt)|*.txt|All|*.*||", &main);
    // No file is called plain "old", so the question comes up only if ".txt" is added before the
    // dialog looks for an existing file.
    headless::AnswerFileDialog("old");
    headless::AnswerDialog(question, IDYES);
    EXPECT_EQ(Save(dialog), IDOK);
    EXPECT_EQ(dialog.GetPathName(), folder.Path() + "/old.txt") << "the default extension is added";
    EXPECT_EQ(dialog.GetFileName(), "old.txt");
    EXPECT_EQ(dialog.GetFileExt(), "txt");
}

TEST_F(FileDialogTest, OverwriteQuestionAnsweredNoAsksForAnotherName)
{
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, &main);
    headless::AnswerFileDialog("old.txt");
    // No sends the dialog back for the next queued name; new.txt does not exist, so it needs no
    // second answer.
    headless::AnswerDialog(question, IDNO);
    headless::AnswerFileDialog("new.txt");
    EXPECT_EQ(Save(dialog), IDOK);
    EXPECT_EQ(dialog.GetPathName(), folder.Path() + "/new.txt");
    // Choosing a name must not touch the file; writing is left to the caller.
    EXPECT_EQ(ReadWholeFile(folder.Path() + "/old.txt"), "kept");

    CFileDialog again(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, nullptr, &main);
    headless::AnswerFileDialog("old.txt");
    EXPECT_EQ(Save(again), IDCANCEL) << "refused, and no name is left to give";
}

TEST_F(FileDialogTest, ANameInAMissingFolderIsRefusedOnlyWhenThePathMustExist)
{
    struct Case {
        const char* what;
        DWORD flags;
        std::string typed;
        std::string taken; // under the folder; empty when refused
    };
    const Case cases[] = {
        {"missing folder, path must exist", OFN_PATHMUSTEXIST, "gone/new.txt", ""},
        {"missing folder, no flag", OFN_HIDEREADONLY, "gone/new.txt", "/gone/new.txt"},
        {"existing folder, path must exist", OFN_PATHMUSTEXIST, "sub/new.txt", "/sub/new.txt"},
    };
    const std::string refusal = gbk(u8"路径不存在");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the refusal in the diagnostics, and the second expects it to be
        // absent.
        ClearDiagnostics();
        CFileDialog dialog(FALSE, nullptr, nullptr, c.flags, nullptr, &main);
        headless::AnswerFileDialog(c.typed);
        // Queued for every case, though only a refusal uses it; the leftover is cleared below so
        // that it cannot answer a box in a later round.
        headless::AnswerDialog(refusal, IDOK);
        const intptr_t result = Save(dialog);
        headless::ClearDialogAnswers();
        if (c.taken.empty()) {
            EXPECT_EQ(result, IDCANCEL) << "refused, and no name is left to give";
            // The newline in the searched text pins the end of the folder, so a message naming
            // gone/new.txt would not match.
            EXPECT_TRUE(DiagnosticsContain(folder.Path() + "/gone\n")) << "the folder is named";
            EXPECT_TRUE(DiagnosticsContain(refusal)) << "the user is told why";
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.GetPathName(), folder.Path() + c.taken);
            EXPECT_FALSE(DiagnosticsContain(refusal));
        }
    }
}

TEST_F(FileDialogTest, ListShowsFoldersThenTheFilesTheFilterLetsThrough)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Text (*.txt)|*.txt|Logs|*.log;*.txt||", &main);
    std::vector<std::string> shown;
    // Runs inside the modal loop, when the list exists, and before "sub" is entered.
    MessageLoop::Main().PostTask([&] {
        // If the control is missing or of another class the cast gives null, shown stays empty and
        // the comparison below fails without a crash.
        const auto* list = dynamic_cast<const CListBox*>(dialog.GetDlgItem(1102));
        for (int i = 0; list && i < list->GetCount(); ++i)
            shown.push_back(list->GetText(i));
    });
    headless::AnswerFileDialog("sub");
    headless::AnswerFileDialog("missing.txt");
    headless::AnswerFileDialog(std::nullopt);
    EXPECT_EQ(Save(dialog), IDCANCEL) << "a file that must exist and does not is refused";
    // The first filter is in force, so notes.log is left out; folders are listed whatever the
    // filter.
    EXPECT_EQ(shown, (std::vector<std::string>{"[..]", "[sub]", "old.txt"}));
    EXPECT_EQ(dialog.Folder(), folder.Path() + "/sub") << "a folder's name enters it";
    EXPECT_EQ(dialog.GetPathName(), "");
}

// Drawn with the real fonts, for a person to look at.
TEST_F(FileDialogTest, PictureOfTheSaveDialog)
{
    CFileDialog dialog(FALSE, nullptr, "chat.txt", OFN_OVERWRITEPROMPT, nullptr, &main);
    const std::string path = std::filesystem::temp_directory_path() / "qorb-save-dialog.png";
    bool written = false;
    // No name is queued here, so EndDialog is what lets DoModal return. The picture has to be
    // taken before it, while the dialog is still up.
    MessageLoop::Main().PostTask([&] {
        written = headless::DumpPng(dialog, path);
        dialog.EndDialog(IDCANCEL);
    });
    dialog.m_ofn.lpstrInitialDir = folder.Path().c_str();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(written);
    std::cout << "save dialog picture: " << path << "\n";
}

} // namespace
