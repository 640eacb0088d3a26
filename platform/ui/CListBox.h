#pragma once
// A list box: GBK strings with item data, one selected item, a click or the arrow keys to
// select (LBN_SELCHANGE to the parent with LBS_NOTIFY), a double-click (LBN_DBLCLK), and
// a vertical scroll bar (WS_VSCROLL) and the mouse wheel when the items do not fit.

#include "platform/ui/CRowScroller.h"

#include <string>
#include <vector>

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr int LB_ERR = -1;

namespace platform {

class CListBox : public CWnd {
public:
    CListBox();
    ~CListBox() override;

    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // LB_ERR when nothing is selected.
    int GetCurSel() const { return m_selected; }
    // -1 clears the selection; the item is scrolled into view. No notification.
    int SetCurSel(int index);
    std::string GetText(int index) const;
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
    // The first item after `after` (-1: from the start) whose text begins with `prefix`,
    // ignoring the case of ASCII letters, searching round; LB_ERR when none does.
    int FindString(int after, std::string_view prefix) const;
    int GetTopIndex() const { return m_scroller.GetPos(); }
    int SetTopIndex(int index);
    int GetItemHeight() const;
    // The item under a client point; LB_ERR outside every item.
    int ItemFromPoint(POINT client) const;

protected:
    int OnCreate() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonDblClk(UINT flags, POINT point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT pos, CWnd*) override { m_scroller.OnVScroll(code, pos); }
    BOOL OnMouseWheel(UINT, int16_t delta, POINT) override
    {
        m_scroller.OnMouseWheel(delta);
        return TRUE;
    }
    LRESULT OnGetDlgCode(UINT) override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    // Selects as the user does: scrolled into view and announced.
    void Choose(int index);
    void Notify(UINT code);
    int VisibleRows() const;

private:
    struct Entry {
        std::string text;
        uintptr_t data = 0;
    };
    RECT ItemArea() const;
    void UpdateScrollBar();

    std::vector<Entry> m_items;
    int m_selected = LB_ERR;
    // Its bar is made only with WS_VSCROLL.
    CRowScroller m_scroller{*this};
};

} // namespace platform

using platform::CListBox;
