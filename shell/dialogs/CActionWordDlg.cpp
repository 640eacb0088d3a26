/*
 * Collects a receiver and a note for one magic action and passes them to the play table, to send
 * or to preview. ShowFor is the way in: it makes the window when needed, stores the action,
 * refills the receiver list and places the box against the picker. The send and preview buttons
 * arrive through OnCommand, read the controls through Receiver and Words, and call the table.
 * SetPicker has to come before ShowFor, or the box is neither placed nor able to close the picker
 * after a send.
 */
#include "shell/dialogs/CActionWordDlg.h"

#include "common/CActionItem.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "protocol/CMagicActionMessage.h"
#include "protocol/MessageText.h"
#include "protocol/TablePerson.h"

namespace {

constexpr DWORD kImageButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW | BS_FLAT;
constexpr SIZE kSize{300, 230};

std::vector<CDialog::Item> WordTemplate()
{
    return {{CActionWordDlg::IDC_ACTION_PREVIEW_BTN, platform::gbk(u8"预览"), {50, 196, 106, 218}, kImageButton},
            {CActionWordDlg::IDC_ACTION_SEND, platform::gbk(u8"发送"), {122, 196, 178, 218}, kImageButton},
            {IDCANCEL, platform::gbk(u8"离开"), {194, 196, 250, 218}, kImageButton}};
}

std::string_view Trimmed(std::string_view text)
{
    // For "  hi \n" first is 2 and the last non-blank is at 3, so the result is substr(2, 2),
    // "hi". The blanks searched for are all below 0x40, where GBK second bytes do not fall, so a
    // double-byte character is not cut.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

CActionWordDlg::CActionWordDlg(CZarnelPlayTableImp& playTable, CWnd* parent)
    : CSkinDialog(parent, kSize, WordTemplate(), "actionword_dlg.png", CloseBox::Shown), m_playTable(playTable)
{
}

BOOL CActionWordDlg::Create(CWnd* parent)
{
    // Set before the base makes the window, because OnInitDialog loads the button pictures through
    // ImagePath.
    SetImageDir(m_playTable.GetImagePath());
    return CSkinDialog::Create(parent);
}

BOOL CActionWordDlg::OnInitDialog()
{
    m_cbReceiver.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, {80, 31, 275, 51}, this,
                        IDC_ACTION_RECEIVER);
    m_edWords.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                     {25, 104, 275, 186}, this, IDC_ACTION_WORDS);
    // The message keeps at most this many bytes of the note: the edit stops there, on a whole
    // character, so what is sent is what the player sees.
    m_edWords.LimitText(int(CMagicActionMessage::kNoteMax));
    struct Face {
        CImageButton& button;
        int id;
        const char* normal;
        const char* hover;
    };
    for (const Face& f : {Face{m_btnPreview, IDC_ACTION_PREVIEW_BTN, "preview.png", "preview_light.png"},
                          Face{m_btnSend, IDC_ACTION_SEND, "send_b.png", "send_light.png"},
                          Face{m_btnLeave, IDCANCEL, "cancel_b.png", "cancel_light.png"}}) {
        f.button.SubclassDlgItem(f.id, this);
        f.button.LoadImages(ImagePath(f.normal), ImagePath(f.normal), ImagePath(f.hover));
        f.button.SetHoverEnabled(TRUE);
    }
    return TRUE;
}

void CActionWordDlg::SetAction(const CActionItem* pAction)
{
    // Not owned: the action must stay alive while the box may paint or send it. Painting accepts
    // null and shows an empty name and price. The text is drawn in OnEraseBkgnd, hence the
    // repaint.
    m_pAction = pAction;
    Invalidate();
}

void CActionWordDlg::ShowFor(CWnd* pAnchor, const CActionItem* pAction)
{
    if (!GetSafeHwnd() && !Create(nullptr))
        return;
    SetAction(pAction);
    m_cbReceiver.ResetContent();
    m_cbReceiver.SetItemData(m_cbReceiver.AddString(platform::gbk(u8"全部")), kEverybody);
    const TablePerson* pSelected = m_playTable.GetActionManager().GetSelectedPerson();
    // Everybody was added first to an emptied, unsorted list and so has index 0, which stays
    // chosen when the selected person is null or not listed.
    int nChosen = 0;
    for (const TablePerson* pPerson : m_playTable.GetListedPersons()) {
        const char* format = pPerson->status == 5 ? platform::gbk(u8"%s(%s)(旁观)").c_str() : "%s(%s)";
        const int index = m_cbReceiver.AddString(FormatMessageText(
            format, platform::ReadTextField(pPerson->nickname).c_str(), platform::ReadTextField(pPerson->username).c_str()));
        m_cbReceiver.SetItemData(index, pPerson->id);
        // By the person itself: another person's names may begin the same way.
        if (pPerson == pSelected)
            nChosen = index;
    }
    m_cbReceiver.SetCurSel(nChosen);
    // The anchor only switches the placement on; the position comes from the picker. With the
    // picker's right edge at 1019 and its top at 534, a box of 300 by 230 goes to x = 1019 - 300 -
    // 5 = 714 and y = 534 - 230 = 304.
    if (pAnchor && m_pPicker && m_pPicker->GetSafeHwnd()) {
        RECT picker, box;
        m_pPicker->GetWindowRect(&picker);
        GetWindowRect(&box);
        SetWindowPos(&wndTopMost, picker.right - box.Width() - 5, picker.top - box.Height(), 0, 0, SWP_NOSIZE);
    }
    ShowWindow(SW_SHOW);
}

std::optional<int32_t> CActionWordDlg::Receiver() const
{
    const int index = m_cbReceiver.GetCurSel();
    if (index == CB_ERR)
        return std::nullopt;
    const uintptr_t data = m_cbReceiver.GetItemData(index);
    return data == kEverybody ? int32_t(-1) : int32_t(data);
}

std::string CActionWordDlg::Words() const
{
    // Trimmed returns a view into the text it is given, so it is copied to a string in the same
    // expression, while that text still exists.
    return std::string(Trimmed(m_edWords.GetWindowText()));
}

BOOL CActionWordDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_ACTION_SEND:
        OnSend();
        return TRUE;
    case IDC_ACTION_PREVIEW_BTN:
        OnPreview();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CActionWordDlg::OnSend()
{
    const std::optional<int32_t> receiver = Receiver();
    if (!receiver)
        return;
    const std::string words = Words();
    // Read before the call, so the state at the press decides whether the picker closes. Before
    // the game starts the call is still made and this box hides, but the picker stays open.
    const bool bSent = m_playTable.IsGameStarted();
    m_playTable.SendMagicAction(*receiver, 0, m_pAction, words);
    // A sent action closes the picker too.
    if (bSent && m_pPicker && m_pPicker->GetSafeHwnd())
        m_pPicker->ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
}

void CActionWordDlg::OnPreview()
{
    const std::optional<int32_t> receiver = Receiver();
    if (!receiver)
        return;
    const std::string words = Words();
    m_playTable.PreviewMagicAction(*receiver, m_pAction, words);
}

BOOL CActionWordDlg::OnEraseBkgnd(CDC* dc)
{
    platform::Diag("action word dialog: %s", ImagePath("actionword_dlg.png").c_str());
    // The base paints the picture first; text drawn earlier would be covered by it.
    CSkinDialog::OnEraseBkgnd(dc);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    const std::string name = m_pAction ? m_pAction->m_bstrName : std::string();
    const std::string price = m_pAction ? m_pAction->m_bstrPrice : std::string();
    dc->TextOut(25, 10, FormatMessageText(platform::gbk(u8"名称:%s 价格:%s").c_str(), name.c_str(), price.c_str()));
    dc->TextOut(25, 35, platform::gbk(u8"接收者:"));
    dc->TextOut(25, 85, platform::gbk(u8"在动画中要显示的留言(最多150个字符):"));
    return TRUE;
}
