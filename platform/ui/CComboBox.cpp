/*
 * Shows the chosen entry in a box and drops a popup list to change it. The list box owns the
 * entries and the selection, and most of the combo box's methods forward to it. While the list is
 * down, its selection is only the highlight, so GetCurSel reports that and m_beforeDrop keeps the
 * entry to return to. Every closing goes through CloseUp, and user choices go through Choose,
 * which alone sends CBN_SELCHANGE.
 */
#include "platform/ui/CComboBox.h"

#include "platform/ui/SysColors.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kButtonWidth = 17;
constexpr int kMaxDroppedRows = 8;

} // namespace

// The dropped list: a popup list box that holds the combo box's entries. While shown it
// has the mouse, so that a click anywhere ends it.
class CComboBox::List : public CListBox {
public:
    explicit List(CComboBox& combo) : m_combo(combo) {}

    void MoveHighlight(int index)
    {
        // An empty list has nothing to highlight (and no range to clamp into).
        if (GetCount() == 0)
            return;
        SetCurSel(std::clamp(index, 0, GetCount() - 1));
    }
    int Rows() const { return VisibleRows(); }

protected:
    void OnLButtonDown(UINT, POINT point) override
    {
        // The list holds the capture, so clicks outside it arrive here as well and close it
        // unchanged.
        RECT client;
        GetClientRect(&client);
        if (!client.Contains(point))
            m_combo.CloseUp(false);
    }
    void OnMouseMove(UINT, POINT point) override
    {
        const int index = ItemFromPoint(point);
        if (index != LB_ERR && index != GetCurSel())
            SetCurSel(index);
    }
    void OnLButtonUp(UINT, POINT point) override
    {
        const int index = ItemFromPoint(point);
        // The release of the click that opened the list also comes here, because the list took the
        // capture in between. When it falls on no row, the list stays open.
        if (index == LB_ERR)
            return;
        SetCurSel(index);
        m_combo.CloseUp(true);
    }
    void OnCaptureChanged(CWnd* newCapture) override
    {
        // CloseUp hides the list before it releases the capture, so the visibility test keeps its
        // own release from closing the list a second time.
        if (newCapture != this && IsWindowVisible())
            m_combo.CloseUp(false);
    }

private:
    CComboBox& m_combo;
};

CComboBox::CComboBox() = default;
// Defined here, where List is complete, because the unique_ptr has to be able to delete it.
CComboBox::~CComboBox() = default;

int CComboBox::OnCreate()
{
    // The list exists only from here on; before that the forwarding methods return CB_ERR, 0 or an
    // empty text.
    m_list = std::make_unique<List>(*this);
    if (!m_list->CreateEx(WS_EX_TOPMOST, {}, WS_POPUP | WS_BORDER | WS_VSCROLL, {}, this))
        return -1;
    return 0;
}

void CComboBox::OnDestroy()
{
    if (m_list)
        m_list->DestroyWindow();
}

int CComboBox::AddString(std::string_view text) { return m_list ? m_list->AddString(text) : CB_ERR; }
int CComboBox::InsertString(int index, std::string_view text) { return m_list ? m_list->InsertString(index, text) : CB_ERR; }
int CComboBox::GetCount() const { return m_list ? m_list->GetCount() : 0; }
int CComboBox::GetCurSel() const { return m_list ? m_list->GetCurSel() : CB_ERR; }
std::string CComboBox::GetLBText(int index) const { return m_list ? m_list->GetText(index) : std::string(); }
int CComboBox::SetItemData(int index, uintptr_t data) { return m_list ? m_list->SetItemData(index, data) : CB_ERR; }
uintptr_t CComboBox::GetItemData(int index) const { return m_list ? m_list->GetItemData(index) : static_cast<uintptr_t>(CB_ERR); }
int CComboBox::FindString(int after, std::string_view prefix) const { return m_list ? m_list->FindString(after, prefix) : CB_ERR; }
BOOL CComboBox::GetDroppedState() const { return m_list && m_list->IsWindowVisible(); }
const CWnd* CComboBox::DropList() const { return m_list.get(); }

int CComboBox::DeleteString(int index)
{
    const int result = m_list ? m_list->DeleteString(index) : CB_ERR;
    Invalidate();
    return result;
}

void CComboBox::ResetContent()
{
    if (m_list)
        m_list->ResetContent();
    Invalidate();
}

int CComboBox::SetCurSel(int index)
{
    if (!m_list)
        return CB_ERR;
    const int result = m_list->SetCurSel(index);
    Invalidate();
    return result;
}

int CComboBox::SelectString(int after, std::string_view prefix)
{
    const int index = FindString(after, prefix);
    if (index != CB_ERR)
        SetCurSel(index);
    return index;
}

void CComboBox::ShowDropDown(BOOL show)
{
    // Both sides are reduced to bool, since any nonzero BOOL means show.
    if (!m_list || static_cast<bool>(show) == static_cast<bool>(GetDroppedState()))
        return;
    if (!show) {
        CloseUp(false);
        return;
    }
    // Sent before the selection and the count are read, so a parent may fill the list in its
    // handler.
    Notify(CBN_DROPDOWN);
    m_beforeDrop = GetCurSel();
    RECT box;
    GetWindowRect(&box);
    m_list->SetFont(GetFont(), FALSE);
    // An empty list still gets one row and a long one stops at eight: 20 entries of height 16 give
    // 8 * 16 + 2 = 130.
    const int rows = std::clamp(GetCount(), 1, kMaxDroppedRows);
    m_list->SetWindowPos(&wndTopMost, box.left, box.bottom, box.Width(), rows * m_list->GetItemHeight() + 2,
                         SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_list->SetCurSel(GetCurSel());
    m_list->SetCapture();
}

void CComboBox::CloseUp(bool choose)
{
    if (!GetDroppedState())
        return;
    // The highlight is saved, then the old selection is put back before Choose runs, so that
    // Choose compares with the entry from before the drop. With entry 2 chosen and 5 highlighted,
    // the parent gets CBN_CLOSEUP while 2 is selected, then CBN_SELCHANGE with 5. Picking 2 again
    // sends no CBN_SELCHANGE.
    const int shown = m_list->GetCurSel();
    m_list->ShowWindow(SW_HIDE);
    if (::GetCapture() == m_list.get())
        ::ReleaseCapture();
    m_list->SetCurSel(m_beforeDrop);
    Notify(CBN_CLOSEUP);
    if (choose)
        Choose(shown);
    Invalidate();
}

void CComboBox::Choose(int index)
{
    // The range test also covers an empty list, for which the key handlers pass -1 or 0. The
    // selection is set before the parent is told, so its handler reads the new entry.
    if (index < 0 || index >= GetCount() || index == GetCurSel())
        return;
    SetCurSel(index);
    Notify(CBN_SELCHANGE);
}

void CComboBox::Notify(UINT code)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(this));
}

void CComboBox::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(client, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    const RECT button{client.right - kButtonWidth, 1, client.right - 1, client.bottom - 1};
    dc.FillSolidRect(button, GetSysColor(COLOR_BTNFACE));
    // A small triangle pointing down.
    const int mid = (button.left + button.right) / 2;
    const int top = client.Height() / 2 - 2;
    // Rows of 7, 5, 3 and 1 pixels, each starting one pixel further right, keep the tip at mid.
    for (int row = 0; row < 4; ++row)
        dc.FillSolidRect(mid - 3 + row, top + row, 7 - 2 * row, 1, RGB(0, 0, 0));
    RECT text{2, 2, button.left - 1, client.bottom - 2};
    const bool focused = ::GetFocus() == this && !GetDroppedState();
    if (focused)
        dc.FillSolidRect(text, GetSysColor(COLOR_HIGHLIGHT));
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(focused ? RGB(255, 255, 255) : IsWindowEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128));
    text.left += 2;
    // DT_NOPREFIX draws an ampersand in an entry as it is.
    dc.DrawText(GetLBText(GetCurSel()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CComboBox::OnLButtonDown(UINT, POINT)
{
    SetFocus();
    ShowDropDown(!GetDroppedState());
}

void CComboBox::OnKeyDown(UINT key, UINT, UINT)
{
    // While the list is down, keys move only the highlight, and the parent hears of a choice only
    // through CloseUp. MoveHighlight clamps, so a page down from entry 3 by 8 rows ends on 9 in a
    // list of ten.
    if (GetDroppedState()) {
        const int at = m_list->GetCurSel();
        switch (key) {
        case VK_UP:
            m_list->MoveHighlight(at - 1);
            return;
        case VK_DOWN:
            m_list->MoveHighlight(at + 1);
            return;
        case VK_PRIOR:
            m_list->MoveHighlight(at - m_list->Rows());
            return;
        case VK_NEXT:
            m_list->MoveHighlight(at + m_list->Rows());
            return;
        case VK_RETURN:
        case VK_F4:
            CloseUp(true);
            return;
        case VK_ESCAPE:
            CloseUp(false);
            return;
        default:
            return;
        }
    }
    const int at = GetCurSel();
    switch (key) {
    case VK_UP:
        // With nothing chosen, at is -1, and both Up and Down pick entry 0.
        Choose(std::max(0, at - 1));
        return;
    case VK_DOWN:
        Choose(std::min(GetCount() - 1, at + 1));
        return;
    case VK_HOME:
        Choose(0);
        return;
    case VK_END:
        Choose(GetCount() - 1);
        return;
    case VK_F4:
        ShowDropDown(TRUE);
        return;
    default:
        return;
    }
}

void CComboBox::OnChar(UINT ch, UINT, UINT)
{
    if (ch < 0x20 || ch > 0x7E)
        return;
    const char letter = static_cast<char>(ch);
    // The search goes on from the current entry, so typing the same letter again can move on to
    // the next entry that begins with it.
    const int index = FindString(GetDroppedState() ? m_list->GetCurSel() : GetCurSel(), {&letter, 1});
    if (index == CB_ERR)
        return;
    if (GetDroppedState())
        m_list->MoveHighlight(index);
    else
        Choose(index);
}

void CComboBox::OnKillFocus(CWnd*)
{
    // CloseUp does nothing when the list is already closed, so the redraw that removes the focus
    // highlight is asked for separately.
    CloseUp(false);
    Invalidate();
}

LRESULT CComboBox::OnGetDlgCode(UINT key)
{
    // While the list is down, Enter and Esc close it instead of the dialog.
    const bool listKey = GetDroppedState() && (key == VK_RETURN || key == VK_ESCAPE);
    // Asking for arrows and characters keeps the dialog from using them for its own navigation.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (listKey ? DLGC_WANTALLKEYS : 0);
}

} // namespace platform
