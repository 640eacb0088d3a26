/*
 * Edits the sound switch and applies it on OK to the play table and the registry. SetTable should
 * come before the window is made, because OnInitDialog takes the button colours and the starting
 * state from the table; ShowCentered makes the window when needed. OnOK reads the check box into
 * m_bSound, from where both targets get their value. Cancelling does not pass through OnOK and so
 * skips both writes.
 */
#include "shell/dialogs/CSetDialog.h"

#include "core/CZarnelPlayTableImp.h"
#include "platform/sys/Registry.h"
#include "platform/sys/Text.h"

#include <string>

namespace {

constexpr DWORD kOwnerDrawnButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr SIZE kButtonSize{50, 20};

std::vector<CDialog::Item> SetTemplate()
{
    return {{CSetDialog::IDC_SOUND_CHECK, platform::gbk(u8"音效"), {40, 36, 120, 58}, kOwnerDrawnButton},
            {IDOK, platform::gbk(u8"确定"), {90, 84, 140, 104}, kOwnerDrawnButton},
            {IDCANCEL, platform::gbk(u8"取消"), {160, 84, 210, 104}, kOwnerDrawnButton}};
}

} // namespace

CSetDialog::CSetDialog(CWnd* parent) : CSkinDialog(parent, {300, 120}, SetTemplate(), "dlg_bk.png", CloseBox::Shown) {}

BOOL CSetDialog::OnInitDialog()
{
    m_btnOk.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnOk.LoadImages(ImagePath("ok.png"), ImagePath("ok.png"));
    m_btnCancel.LoadImages(ImagePath("off.png"), ImagePath("off.png"));
    for (CImageButton* button : {&m_btnOk, &m_btnCancel}) {
        RECT r;
        button->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, while MoveWindow on a child expects the parent's
        // client coordinates.
        ScreenToClient(&r);
        button->MoveWindow(r.left, r.top, kButtonSize.cx, kButtonSize.cy);
    }
    m_btnSound.SubclassDlgItem(IDC_SOUND_CHECK, this);
    if (m_pPlayTable)
        m_btnSound.SetBkColor(m_pPlayTable->GetDialogColour2(), m_pPlayTable->GetDialogTextColour());
    m_btnSound.ShowWindow(SW_SHOW);
    m_btnSound.EnableWindow(TRUE);
    m_btnSound.SetCheckStyle(TRUE, TRUE);
    // Without a table the switch starts on.
    m_bSound = m_pPlayTable ? m_pPlayTable->IsSoundOn() : 1;
    m_btnSound.m_bChecked = m_bSound;
    return TRUE;
}

void CSetDialog::ShowCentered(CWnd* pWnd)
{
    if (!GetSafeHwnd() && !Create(nullptr))
        return;
    RECT window;
    GetWindowRect(&window);
    RECT client{};
    if (pWnd && pWnd->GetSafeHwnd()) {
        pWnd->GetClientRect(&client);
        pWnd->ClientToScreen(&client);
    }
    SetWindowPos(nullptr, client.left + (client.Width() - window.Width()) / 2,
                 client.top + (client.Height() - window.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(SW_SHOW);
}

void CSetDialog::WriteSoundSetting() const
{
    HKEY hKey = nullptr;
    // The key is created when opening it fails. If both fail the setting is silently not stored,
    // though the running table has already been told by OnOK. The stored value is the text "1" or
    // "0".
    if (RegOpenKey(HKEY_CURRENT_USER, kSoundKey, &hKey) != ERROR_SUCCESS &&
        RegCreateKey(HKEY_CURRENT_USER, kSoundKey, &hKey) != ERROR_SUCCESS)
        return;
    RegSetValue(hKey, {}, std::to_string(m_bSound));
    RegCloseKey(hKey);
}

void CSetDialog::OnOK()
{
    m_bSound = m_btnSound.m_bChecked ? 1 : 0;
    if (m_pPlayTable)
        m_pPlayTable->SetSoundOn(m_bSound);
    WriteSoundSetting();
    CSkinDialog::OnOK();
}
