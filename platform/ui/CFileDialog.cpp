/*
 * Lets the user choose a file name in a dialog with a folder list, a name field and a filter box.
 * Enter resolves a folder, and Fill reads it into m_entries and the list box, which share their
 * row numbers. A name that is typed, double-clicked or taken from the scripted queue ends in OnOK,
 * which enters a folder, reports a problem and keeps the dialog open, or stores m_path and ends.
 * List rows and the typed name are converted between GBK in the controls and UTF-8 on the file
 * system.
 */
#include "platform/ui/CFileDialog.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CMessageBox.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/UiBackend.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fnmatch.h>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderText = 1101;
constexpr int kList = 1102;
constexpr int kName = 1103;
constexpr int kFilter = 1104;
// The dialog posts this to itself; values from WM_USER up are free for a window class's private
// messages.
constexpr UINT kTakeAnswer = WM_USER + 1;

std::deque<std::optional<std::string>>& Answers()
{
    // Built on first use, so answers may be queued at any point of program start. The queue is
    // shared by all file dialogs, and an entry without a value stands for Cancel.
    static std::deque<std::optional<std::string>> answers;
    return answers;
}

DialogTemplate FileTemplate(bool open)
{
    DialogTemplate dialog;
    // WS_VISIBLE is absent, so the window stays hidden through its initialisation until DoModal
    // shows it.
    dialog.style = WS_POPUP | WS_CLIPSIBLINGS | DS_SETFONT;
    dialog.rect = {0, 0, 280, 172};
    dialog.caption = open ? gbk(u8"打开") : gbk(u8"另存为");
    dialog.fontFace = gbk(u8"宋体");
    dialog.pointSize = 9;
    dialog.items = {
        {"Static", kFolderText, {}, WS_VISIBLE | SS_LEFTNOWORDWRAP, {7, 7, 273, 17}},
        {"ListBox", kList, {}, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, {7, 20, 273, 128}},
        {"Static", 0, gbk(u8"文件名:"), WS_VISIBLE, {7, 136, 50, 146}},
        {"Edit", kName, {}, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {55, 134, 215, 146}},
        {"Static", 0, gbk(u8"文件类型:"), WS_VISIBLE, {7, 154, 50, 164}},
        {"ComboBox", kFilter, {}, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, {55, 152, 215, 164}},
        {"Button", IDOK, open ? gbk(u8"打开") : gbk(u8"保存"), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {221, 133, 273, 147}},
        {"Button", IDCANCEL, gbk(u8"取消"), WS_VISIBLE | WS_TABSTOP, {221, 151, 273, 165}},
    };
    return dialog;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty part.
    // A missing separator is turned into the text's size, after which start passes the end and the
    // loop stops.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

void CFileDialog::ScriptAnswer(std::optional<std::string> name) { Answers().push_back(std::move(name)); }
void CFileDialog::ClearScriptedAnswers() { Answers().clear(); }

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags, const char* filter,
                         CWnd* parent)
    : CDialog(FileTemplate(openFileDialog), parent), m_open(openFileDialog), m_defaultExt(defaultExt ? defaultExt : "")
{
    m_ofn.Flags = flags;
    if (fileName)
        m_path = fileName;
    const std::vector<std::string> parts = Split(filter ? filter : "", '|');
    // Descriptions and pattern lists alternate. "Text|*.txt;*.log||" yields one filter with two
    // patterns; the closing bars produce a pair with an empty description, which is skipped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty())
            m_filters.emplace_back(parts[i], Split(parts[i + 1], ';'));
    // Matches indexes this list without checking, so it must hold at least one filter.
    if (m_filters.empty())
        m_filters.emplace_back(gbk(u8"所有文件 (*.*)"), std::vector<std::string>{"*"});
}

std::string CFileDialog::GetFileName() const
{
    return fs::path(m_path).filename().string();
}

std::string CFileDialog::GetFileExt() const
{
    const std::string ext = fs::path(m_path).extension().string();
    // Drops the leading dot. An empty extension is returned first, because substr(1) would throw
    // on it.
    return ext.empty() ? ext : ext.substr(1);
}

BOOL CFileDialog::OnInitDialog()
{
    auto* filter = static_cast<CComboBox*>(GetDlgItem(kFilter));
    for (const auto& [description, patterns] : m_filters)
        filter->AddString(description);
    // The filter has to be filled and selected before Enter, whose listing asks Matches about each
    // file.
    filter->SetCurSel(0);
    GetDlgItem(kName)->SetWindowText(m_path);
    std::error_code error;
    Enter(m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : fs::current_path(error).string());
    WaitForName();
    return TRUE;
}

bool CFileDialog::Matches(const std::string& name) const
{
    const int filter = static_cast<const CComboBox*>(GetDlgItem(kFilter))->GetCurSel();
    // With no selection the index is negative and the first filter applies.
    const auto& patterns = m_filters[static_cast<size_t>(std::max(0, filter))].second;
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        // To fnmatch, "*.*" demands a dot and would hide a name such as "Makefile", so it is taken
        // as matching everything.
        return pattern == "*.*" || fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    });
}

void CFileDialog::Enter(const std::string& folder)
{
    std::error_code error;
    // Resolving the path also removes "..", so the parent row in /a/b leads to /a.
    const fs::path canonical = fs::weakly_canonical(folder, error);
    // On failure the former folder and its list stay as they are.
    if (error || !fs::is_directory(canonical, error)) {
        Diag("CFileDialog: no folder %s", folder.c_str());
        return;
    }
    m_folder = canonical.string();
    GetDlgItem(kFolderText)->SetWindowText(GbkFromUtf8(m_folder));
    Fill();
}

void CFileDialog::Fill()
{
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::error_code error;
    // The error_code forms end the listing on an unreadable folder instead of throwing.
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory(error))
            folders.push_back(name);
        else if (Matches(name))
            files.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    m_entries.clear();
    // The root has no relative part and so gets no parent row.
    if (fs::path(m_folder).has_relative_path())
        m_entries.emplace_back("..", true);
    for (const std::string& name : folders)
        m_entries.emplace_back(name, true);
    for (const std::string& name : files)
        m_entries.emplace_back(name, false);
    auto* list = static_cast<CListBox*>(GetDlgItem(kList));
    list->ResetContent();
    // Rows are added in the order of m_entries, and OnCommand looks entries up by row number, so
    // the list box must not sort them itself.
    for (const auto& [name, folder] : m_entries)
        list->AddString(folder ? "[" + GbkFromUtf8(name) + "]" : GbkFromUtf8(name));
}

void CFileDialog::WaitForName()
{
    // The headless backend has no user to type a name, so the next scripted answer stands in. The
    // message is posted so that the current handler finishes first.
    if (SelectedUiBackend() == UiBackend::Headless)
        PostMessage(kTakeAnswer);
}

LRESULT CFileDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kTakeAnswer)
        return CDialog::OnMessage(message, wParam, lParam);
    // An exhausted queue cancels too, so a headless dialog ends instead of waiting for an answer
    // that will not come.
    if (Answers().empty() || !Answers().front()) {
        if (!Answers().empty())
            Answers().pop_front();
        EndDialog(IDCANCEL);
        return 0;
    }
    // Copied out first, since pop_front destroys the stored string. From here the name takes the
    // same path as a typed one.
    const std::string name = *Answers().front();
    Answers().pop_front();
    GetDlgItem(kName)->SetWindowText(name);
    OnOK();
    return 0;
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    auto* list = static_cast<CListBox*>(GetDlgItem(kList));
    const int index = list ? list->GetCurSel() : LB_ERR;
    // False when no row is selected, and guards each index into m_entries below.
    const bool entry = index >= 0 && static_cast<size_t>(index) < m_entries.size();
    switch (LOWORD(wParam)) {
    case kList:
        if (!entry)
            return TRUE;
        // Selecting a folder leaves the name field alone, so a name already typed survives
        // browsing.
        if (HIWORD(wParam) == LBN_SELCHANGE && !m_entries[static_cast<size_t>(index)].second)
            GetDlgItem(kName)->SetWindowText(GbkFromUtf8(m_entries[static_cast<size_t>(index)].first));
        // A double click opens a folder or accepts a file; the file's name is already in the field
        // from the selection change of the first click.
        if (HIWORD(wParam) == LBN_DBLCLK && m_entries[static_cast<size_t>(index)].second)
            Enter((fs::path(m_folder) / m_entries[static_cast<size_t>(index)].first).string());
        else if (HIWORD(wParam) == LBN_DBLCLK)
            OnOK();
        return TRUE;
    case kFilter:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            Fill();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CFileDialog::OnOK()
{
    const std::string typed = Utf8FromGbk(GetDlgItem(kName)->GetWindowText());
    if (typed.empty())
        return;
    std::error_code error;
    // An absolute name replaces the current folder when joined, while a relative one is taken from
    // it.
    fs::path path = fs::path(m_folder) / NativePath(typed);
    // Tested before the default extension is added, so that a folder's name is not altered.
    if (fs::is_directory(path, error)) {
        GetDlgItem(kName)->SetWindowText({});
        Enter(path.string());
        WaitForName();
        return;
    }
    // With "txt" as the default, "report" becomes "report.txt" and "report.md" stays.
    if (!path.has_extension() && !m_defaultExt.empty())
        path += "." + m_defaultExt;
    const bool exists = fs::exists(path, error);
    const std::string shown = GbkFromUtf8(path.filename().string());
    // The folder is checked before the file, so a wrong path is reported as such and not as a
    // missing file. After each refusal the dialog stays open and WaitForName allows another
    // answer.
    if (m_ofn.Flags & OFN_PATHMUSTEXIST && !fs::is_directory(path.parent_path(), error)) {
        MessageBox(this, GbkFromUtf8(path.parent_path().string()) + gbk(u8"\n路径不存在。\n请检查路径是否正确。"), GetWindowText(),
                   MB_OK | MB_ICONEXCLAMATION);
        WaitForName();
        return;
    }
    if (m_open && m_ofn.Flags & OFN_FILEMUSTEXIST && !exists) {
        MessageBox(this, shown + gbk(u8"\n找不到文件。"), GetWindowText(), MB_OK | MB_ICONEXCLAMATION);
        WaitForName();
        return;
    }
    // The question is asked only when the flag is set and the file exists; an answer other than
    // Yes returns to the dialog.
    if (m_ofn.Flags & OFN_OVERWRITEPROMPT && exists &&
        MessageBox(this, shown + gbk(u8" 已存在。\n要替换它吗?"), GetWindowText(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        WaitForName();
        return;
    }
    // Normalising works on the text alone: /a/b/../c.txt becomes /a/c.txt. m_path changes only
    // here after construction, so a cancelled dialog keeps its former value.
    m_path = path.lexically_normal().string();
    EndDialog(IDOK);
}

} // namespace platform
