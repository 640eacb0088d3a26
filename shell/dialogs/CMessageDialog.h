#pragma once
// A notice with one OK button, placed one box height below the middle of the screen. Its OK
// can close the main window: the notices after which the game is over. Shown modelessly and
// reused, or modally for a notice the caller waits on.

#include "shell/dialogs/CSkinNoticeDialog.h"
#include "shell/widgets/CImageButton.h"

class CMessageDialog : public CSkinNoticeDialog {
public:
    static constexpr int kHeight = 85;

    explicit CMessageDialog(CWnd* parent = nullptr);

    // Modeless, created without a parent; every Show places, raises and activates the box
    // again. `owner` is not used.
    void Show(CWnd* owner, BOOL bCloseMainOnOk);
    // Modal: returns when the player has pressed OK.
    intptr_t DoModal(BOOL bCloseMainOnOk);

    BOOL GetCloseMainOnOk() const { return m_bCloseMainOnOk; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    using CSkinNoticeDialog::DoModal;
    void Place(UINT flags);

    CImageButton m_btnOk;
    BOOL m_bCloseMainOnOk = TRUE;
};
