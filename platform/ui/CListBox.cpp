/*
 * Holds strings with a number attached to each, paints the rows that fit, and turns clicks and
 * keys into a selection. User input goes through Choose, which selects with SetCurSel and tells
 * the parent only when the selection changed. The scroller's position is the index of the top row
 * and is shared by painting, hit-testing and scrolling into view, so a change in the item count is
 * followed by UpdateScrollBar.
 */
#include "platform/ui/CListBox.h"

#include "platform/sys/Text.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kScrollBarWidth = 17;
constexpr UINT kScrollBarId = 1;

} // namespace

CListBox::CListBox() = default;
CListBox::~CListBox() = default;

int CListBox::OnCreate()
{
    if (GetStyle() & WS_VSCROLL)
        m_scroller.CreateBar(kScrollBarId);
    return 0;
}

void CListBox::OnSize(UINT, int cx, int cy)
{
    const int border = GetStyle() & WS_BORDER ? 1 : 0;
    m_scroller.MoveBar({cx - border - kScrollBarWidth, border, cx - border, cy - border});
    UpdateScrollBar();
}

RECT CListBox::ItemArea() const
{
    RECT client;
    GetClientRect(&client);
    const int border = GetStyle() & WS_BORDER ? 1 : 0;
    const CScrollBar& scrollBar = m_scroller.Bar();
    // A hidden bar gives its width back to the rows.
    const int bar = scrollBar.GetSafeHwnd() && scrollBar.IsWindowVisible() ? kScrollBarWidth : 0;
    return {border, border, client.right - border - bar, client.bottom - border};
}

int CListBox::GetItemHeight() const
{
    CDC measure;
    measure.SelectObject(GetFont());
    return measure.GetTextExtent("X").cy + 2;
}

int CListBox::VisibleRows() const
{
    // Counts whole rows only: an area 100 high with rows of 18 gives 5. The minimum of 1 keeps
    // paging moving in a box lower than one row.
    return std::max(1, static_cast<int>(ItemArea().Height() / GetItemHeight()));
}

void CListBox::UpdateScrollBar()
{
    // 20 items with 5 whole rows pass 15, the top index that puts the last item in the bottom row.
    // The value is negative when the items do not fill the box.
    m_scroller.SetRange(GetCount() - VisibleRows(), VisibleRows());
}

int CListBox::AddString(std::string_view text)
{
    return InsertString(-1, text);
}

int CListBox::InsertString(int index, std::string_view text)
{
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_items.insert(m_items.begin() + index, {std::string(text), 0});
    // The same item stays selected when one goes in at or above it: with 3 selected, an insert at
    // 3 makes it 4. LB_ERR is below every index and stays.
    if (m_selected >= index)
        ++m_selected;
    UpdateScrollBar();
    Invalidate();
    return index;
}

int CListBox::DeleteString(int index)
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    m_items.erase(m_items.begin() + index);
    // Deleting the selected item leaves nothing selected, and the parent is not told.
    if (m_selected == index)
        m_selected = LB_ERR;
    else if (m_selected > index)
        --m_selected;
    UpdateScrollBar();
    Invalidate();
    return GetCount();
}

void CListBox::ResetContent()
{
    m_items.clear();
    m_selected = LB_ERR;
    m_scroller.SetPos(0);
    UpdateScrollBar();
    Invalidate();
}

int CListBox::SetCurSel(int index)
{
    // Clearing with -1 also returns LB_ERR in the end, but a refused index leaves the old
    // selection in place.
    if (index < -1 || index >= GetCount())
        return LB_ERR;
    m_selected = index;
    UpdateScrollBar();
    // Scrolls no further than needed: with 5 visible rows and top 2, index 9 moves the top to 5,
    // while index 4 moves nothing.
    const int top = m_scroller.GetPos();
    if (index >= 0 && index < top)
        m_scroller.SetPos(index);
    else if (index >= top + VisibleRows())
        m_scroller.SetPos(index - VisibleRows() + 1);
    Invalidate();
    return index < 0 ? LB_ERR : index;
}

std::string CListBox::GetText(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].text : std::string();
}

int CListBox::SetItemData(int index, uintptr_t data)
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    m_items[static_cast<size_t>(index)].data = data;
    return 0;
}

uintptr_t CListBox::GetItemData(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].data : static_cast<uintptr_t>(LB_ERR);
}

int CListBox::FindString(int after, std::string_view prefix) const
{
    const int count = GetCount();
    for (int step = 1; step <= count; ++step) {
        // Starts one past `after` and ends on it: with 4 items and `after` 2 the order is 3, 0, 1,
        // 2. In an empty list the loop does not run, so there is no division by zero.
        const int index = ((after < 0 ? -1 : after) + step) % count;
        const std::string& text = m_items[static_cast<size_t>(index)].text;
        if (text.size() >= prefix.size() && EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix))
            return index;
    }
    return LB_ERR;
}

int CListBox::SetTopIndex(int index)
{
    if (index < 0 || index >= std::max(1, GetCount()))
        return LB_ERR;
    UpdateScrollBar();
    m_scroller.SetPos(index);
    Invalidate();
    return 0;
}

int CListBox::ItemFromPoint(POINT client) const
{
    const RECT area = ItemArea();
    if (!area.Contains(client))
        return LB_ERR;
    // Reverses the row placement of OnPaint, so both must use the same area and row height.
    const int index = m_scroller.GetPos() + (client.y - area.top) / GetItemHeight();
    return index < GetCount() ? index : LB_ERR;
}

void CListBox::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // OnEraseBkgnd leaves the background alone, so the whole client area is filled here.
    dc.FillSolidRect(client, GetSysColor(COLOR_WINDOW));
    if (GetStyle() & WS_BORDER)
        dc.Draw3dRect(client, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    const RECT area = ItemArea();
    dc.IntersectClipRect(area);
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    const int height = GetItemHeight();
    const int top = m_scroller.GetPos();
    for (int index = top; index < GetCount(); ++index) {
        const int y = area.top + (index - top) * height;
        // A last row that fits only in part is still drawn, and the clip cuts it at the border.
        if (y >= area.bottom)
            break;
        RECT row{area.left, y, area.right, y + height};
        const bool selected = index == m_selected;
        if (selected)
            dc.FillSolidRect(row, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        row.left += 2;
        dc.DrawText(m_items[static_cast<size_t>(index)].text, &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void CListBox::Notify(UINT code)
{
    if (GetStyle() & LBS_NOTIFY && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(this));
}

void CListBox::Choose(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    // Compared before SetCurSel overwrites m_selected. The notification goes last, so a parent
    // that asks for GetCurSel sees the new row.
    const bool changed = index != m_selected;
    SetCurSel(index);
    if (changed)
        Notify(LBN_SELCHANGE);
}

void CListBox::OnLButtonDown(UINT, POINT point)
{
    SetFocus();
    Choose(ItemFromPoint(point));
}

// The press before the double-click has chosen the item already.
void CListBox::OnLButtonDblClk(UINT, POINT point)
{
    if (ItemFromPoint(point) != LB_ERR)
        Notify(LBN_DBLCLK);
}

void CListBox::OnKeyDown(UINT key, UINT, UINT)
{
    // With nothing selected `at` is -1, so both Up and Down choose row 0. In an empty list `last`
    // is -1, and Choose refuses any index these keys produce.
    const int last = GetCount() - 1;
    const int at = m_selected;
    switch (key) {
    case VK_UP:
        Choose(std::max(0, at - 1));
        return;
    case VK_DOWN:
        Choose(std::min(last, at + 1));
        return;
    case VK_PRIOR:
        Choose(std::max(0, at - VisibleRows()));
        return;
    case VK_NEXT:
        Choose(std::min(last, at + VisibleRows()));
        return;
    case VK_HOME:
        Choose(0);
        return;
    case VK_END:
        Choose(last);
        return;
    default:
        return;
    }
}

} // namespace platform
