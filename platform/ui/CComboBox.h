#pragma once
// The drop-list combo box (CBS_DROPDOWNLIST): the chosen entry in a box with a drop button;
// a click or F4 drops the list, an owned popup below the box that follows the mouse and
// takes a click or Enter (Esc or a click elsewhere closes it unchanged). With the list
// closed the arrow keys and typed letters choose entries directly. A choice reaches the
// parent as CBN_SELCHANGE.

#include "platform/ui/CListBox.h"

#include <memory>

constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr int CB_ERR = -1;

namespace platform {

class CComboBox : public CWnd {
public:
    CComboBox();
    ~CComboBox() override;

    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // No notification; -1 clears the choice.
    int SetCurSel(int index);
    std::string GetLBText(int index) const;
    void GetLBText(int index, std::string& text) const { text = GetLBText(index); }
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
    // The list box's prefix search, which ignores the case of ASCII letters.
    int FindString(int after, std::string_view prefix) const;
    // Finds as FindString and chooses what it found; CB_ERR and no change when nothing matches.
    int SelectString(int after, std::string_view prefix);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    // The dropped list (for tests and owners that place it).
    const CWnd* DropList() const;

    class List;

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd*) override { Invalidate(); }
    void OnKillFocus(CWnd* newWnd) override;
    LRESULT OnGetDlgCode(UINT key) override;

private:
    friend class List;
    // Closes the list; `choose` keeps the entry it shows, else the one before it opened.
    void CloseUp(bool choose);
    void Choose(int index);
    void Notify(UINT code);

    std::unique_ptr<List> m_list;
    int m_beforeDrop = CB_ERR;
};

} // namespace platform

using platform::CComboBox;
