#pragma once
// The file dialog of this platform, for opening and for saving: the current folder, a list
// of its subfolders and of the files that the chosen filter lets through, a file-name box and
// the filter box. A double-click on a folder (or its name typed) enters it; a file that exists
// is replaced only after a yes to the overwrite question (OFN_OVERWRITEPROMPT), a name in a
// folder that does not exist is refused with OFN_PATHMUSTEXIST, and an open dialog with
// OFN_FILEMUSTEXIST takes only a file that exists. On the headless backend the
// dialog takes its scripted answers instead of a user's typing, one whenever it waits for a
// name, and is cancelled when none is left.

#include "platform/ui/CDialog.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// The parts of the original platform's request that this dialog reads.
struct OPENFILENAME {
    DWORD Flags = 0;
    // The folder the dialog opens in (a native path); the current folder when null.
    const char* lpstrInitialDir = nullptr;
};

namespace platform {

class CFileDialog : public CDialog {
public:
    // The filter is "description|pattern;pattern|...|" ("*.txt", "*.*"), GBK.
    explicit CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                         CWnd* parent = nullptr);

    // The chosen file as the file system names it (a native path, '/' between folders).
    std::string GetPathName() const { return m_path; }
    std::string GetFileName() const;
    std::string GetFileExt() const;
    // The folder the list shows now.
    const std::string& Folder() const { return m_folder; }

    OPENFILENAME m_ofn;

    // The headless backend's answers: a file name (GBK) typed into the name box and
    // confirmed, or nothing for Cancel.
    static void ScriptAnswer(std::optional<std::string> name);
    static void ClearScriptedAnswers();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Fill();
    void Enter(const std::string& folder);
    void WaitForName();
    bool Matches(const std::string& name) const;

    bool m_open = false;
    std::string m_defaultExt;
    std::string m_path;
    std::string m_folder;
    // (description, patterns) of the filter.
    std::vector<std::pair<std::string, std::vector<std::string>>> m_filters;
    // Names in the list: folders first, each with whether it is one.
    std::vector<std::pair<std::string, bool>> m_entries;
};

} // namespace platform

using platform::CFileDialog;
