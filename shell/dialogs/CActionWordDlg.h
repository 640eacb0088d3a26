#pragma once
// The magic-action send box: the chosen action's name and price, the receiver (everybody or
// one person of the table), a message, and the preview and send buttons.

#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "shell/dialogs/CSkinDialog.h"
#include "shell/widgets/CImageButton.h"

#include <optional>

struct CActionItem;
class CZarnelPlayTableImp;

class CActionWordDlg : public CSkinDialog {
public:
    static constexpr int IDC_ACTION_RECEIVER = 190;
    static constexpr int IDC_ACTION_PREVIEW_BTN = 191;
    static constexpr int IDC_ACTION_SEND = 192;
    static constexpr int IDC_ACTION_WORDS = 193;
    // The item data of the entry for everybody.
    static constexpr uintptr_t kEverybody = uintptr_t(-1);

    CActionWordDlg(CZarnelPlayTableImp& playTable, CWnd* parent = nullptr);

    BOOL Create(CWnd* parent);
    // The action shown; the receiver and the message stay.
    void SetAction(const CActionItem* pAction);
    // The receivers listed again, the selected person chosen, and the box shown; with an
    // anchor it sits on top of the picker, 5 pixels in from the picker's right edge.
    void ShowFor(CWnd* pAnchor, const CActionItem* pAction);
    // The picker the box sits on and goes with after a send.
    void SetPicker(CWnd* pPicker) { m_pPicker = pPicker; }
    const CActionItem* GetAction() const { return m_pAction; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override { ShowWindow(SW_HIDE); }
    void OnCancel() override { ShowWindow(SW_HIDE); }
    void OnCloseBox() override { OnCancel(); }
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    // The chosen receiver's id (-1 everybody); none without a chosen entry.
    std::optional<int32_t> Receiver() const;
    // The message without the blanks around it.
    std::string Words() const;
    void OnSend();
    void OnPreview();

    CZarnelPlayTableImp& m_playTable;
    const CActionItem* m_pAction = nullptr;
    CWnd* m_pPicker = nullptr;
    CComboBox m_cbReceiver;
    CEdit m_edWords;
    CImageButton m_btnPreview;
    CImageButton m_btnSend;
    CImageButton m_btnLeave;
};
