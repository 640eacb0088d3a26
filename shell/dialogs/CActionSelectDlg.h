#pragma once
// The magic-action picker: a paged grid of the catalogue's preview pictures; a click on a
// picture opens the send box for that action, or changes the action of the open one.

#include "shell/dialogs/CSkinDialog.h"
#include "shell/widgets/CImage_Preview.h"
#include "shell/widgets/CPage_Buttons.h"

class CActionWordDlg;
class CZarnelPlayTableImp;

class CActionSelectDlg : public CSkinDialog {
public:
    static constexpr UINT IDC_ACTION_PREVIEW = 0x8200;
    static constexpr UINT IDC_ACTION_PAGE = 0x8201;
    static constexpr SIZE kSize{270, 234};

    CActionSelectDlg(CZarnelPlayTableImp& playTable, CActionWordDlg& wordDlg, CWnd* parent = nullptr);

    BOOL Create(CWnd* parent);
    // With an owner: topmost at the owner's bottom-right corner; then shown.
    void ShowAt(CWnd* pOwner);
    const CImage_Preview& GetPreview() const { return m_preview; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override { OnOK(); }
    void OnCloseBox() override { OnOK(); }
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    void OnSelect(int nIndex);

    CZarnelPlayTableImp& m_playTable;
    CActionWordDlg& m_wordDlg;
    CImage_Preview m_preview;
    CPage_Buttons m_pageButtons;
};
