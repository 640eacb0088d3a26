#pragma once
// The exit dialog: opened when the player closes the game window and leaving is not
// immediate. It offers a forced exit, a request to leave and cancel, and applies the
// table's leaving rules; some choices ask once more, with a timed question.

#include "shell/dialogs/CSkinDialog.h"
#include "shell/widgets/CImageButton.h"

#include <string_view>

class CZarnelPlayTableImp;

class CGameCloseDialog : public CSkinDialog {
public:
    static constexpr int IDC_FORCE_EXIT = 160;
    static constexpr int IDC_REQUEST_EXIT = 161;
    // The questions are refused when the player has not answered in this time.
    static constexpr UINT kQuestionTimeOutMs = 8000;

    CGameCloseDialog(CZarnelPlayTableImp& playTable, CWnd* parent = nullptr);

    // Centred over pWnd's client area at the background's size; made (without a parent) on
    // first use and shown again afterwards.
    void ShowModeless(CWnd* pWnd);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCloseBox() override { OnCancel(); }

private:
    enum class Exit { Force, Request };
    void OnExit(Exit exit);
    // The modal timed question in the table's colours; TRUE when the player agreed.
    BOOL Ask(std::u8string_view question);
    void AttachButtons();

    CZarnelPlayTableImp& m_playTable;
    CImageButton m_btnForce;
    CImageButton m_btnRequest;
    CImageButton m_btnCancel;
    // Whether the main window is closed after the choice.
    int m_bClose = 0;
};
