#pragma once
// The settings dialog: the sound switch, kept for the running game and stored for the next
// start under "Software\tormica\insound".

#include "shell/dialogs/CSkinDialog.h"
#include "shell/widgets/CGameButton.h"
#include "shell/widgets/CImageButton.h"

class CZarnelPlayTableImp;

class CSetDialog : public CSkinDialog {
public:
    static constexpr int IDC_SOUND_CHECK = 251;
    static constexpr char kSoundKey[] = "Software\\tormica\\insound";

    explicit CSetDialog(CWnd* parent = nullptr);

    void SetTable(CZarnelPlayTableImp* pPlayTable) { m_pPlayTable = pPlayTable; }
    // Centred over pWnd's client area at its own size; made (without a parent) when needed.
    void ShowCentered(CWnd* pWnd);
    int GetSound() const { return m_bSound; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCloseBox() override { OnCancel(); }

private:
    void WriteSoundSetting() const;

    CGameButton m_btnSound;
    CImageButton m_btnOk;
    CImageButton m_btnCancel;
    CZarnelPlayTableImp* m_pPlayTable = nullptr;
    int m_bSound = 1;
};
