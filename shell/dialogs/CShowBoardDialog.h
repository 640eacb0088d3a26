#pragma once
// The board dialog: a topmost panel at the right edge of the card table that hosts the show
// board (the plays of the shown trick) with buttons for the previous and the next trick.

#include "shell/dialogs/CSkinDialog.h"
#include "shell/widgets/CPage_Buttons.h"

class CZarnelPlayTableImp;
class CZarnelShowBoardImp;

class CShowBoardDialog : public CSkinDialog {
public:
    static constexpr UINT IDC_BOARD_PAGE = 0x8201;
    // Without its picture the dialog has this size.
    static constexpr SIZE kDefaultSize{300, 400};

    CShowBoardDialog(CZarnelPlayTableImp* pPlayTable, CZarnelShowBoardImp* pShowBoard, CWnd* pTableWnd);

    // Create (table window) makes it with the table window as its parent; the board is then
    // created inside it.
    // Placed at the right edge of the table window's client area and shown.
    void ShowOnTable(CWnd* pTableWnd);
    // Hides the dialog and the magic-action send box with it.
    void SetHideWith(CWnd* pWnd) { m_pHideWith = pWnd; }

protected:
    void OnOK() override;
    void OnCancel() override { OnOK(); }
    void OnCloseBox() override { OnOK(); }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CZarnelPlayTableImp* m_pPlayTable = nullptr;
    CZarnelShowBoardImp* m_pShowBoard = nullptr;
    CWnd* m_pHideWith = nullptr;
    CPage_Buttons m_pageButtons;
};
