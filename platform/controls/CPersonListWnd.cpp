/*
 * Keeps a list of person pointers and draws it as a scrolling table, turning mouse and key input
 * into a selection and events. The records are read again at each paint, so a pointer must stay
 * valid while it is listed. Painting and hit testing share RowsArea and the scroller's position,
 * and a change of persons, commands or size runs UpdateScroll to keep that position's range in
 * step. Commands may be added before or after the window exists, and m_commands and
 * m_commandButtons stay parallel by index.
 */
#include "platform/controls/CPersonListWnd.h"

#include "platform/sys/Text.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr COLORREF kHeaderColour = RGB(214, 223, 247);
constexpr COLORREF kGridColour = RGB(200, 200, 200);
constexpr COLORREF kMeColour = RGB(255, 248, 220);
constexpr COLORREF kSelectedColour = RGB(49, 106, 197);
constexpr int kCellPadding = 4;
constexpr int kMinColumnWidth = 40;

// Copies the record out of the untyped pointer, which must have at least that many readable bytes.
// The last byte of both names is set to zero in the copy, so a field filled to its end still ends
// as a string and the caller's memory stays unchanged.
PersonListRecord RecordOf(const void* person)
{
    PersonListRecord record;
    std::memcpy(&record, person, sizeof record);
    record.username[sizeof record.username - 1] = '\0';
    record.nickname[sizeof record.nickname - 1] = '\0';
    return record;
}
} // namespace

// The lists are borrowed and must outlive their use here; a null one makes OnPaint skip those
// icons.
void CPersonListWnd::SetImageLists(CImageList* heads, CImageList* statuses)
{
    m_pHeads = heads;
    m_pStatuses = statuses;
    Invalidate();
}

BOOL CPersonListWnd::AddPerson(const void* person)
{
    if (std::find(m_persons.begin(), m_persons.end(), person) != m_persons.end())
        return FALSE;
    m_persons.push_back(person);
    UpdateScroll();
    Invalidate();
    return TRUE;
}

BOOL CPersonListWnd::RemovePerson(const void* person)
{
    const auto found = std::find(m_persons.begin(), m_persons.end(), person);
    if (found == m_persons.end())
        return FALSE;
    const int row = int(found - m_persons.begin());
    m_persons.erase(found);
    // The selection is an index, so a removal above it shifts it: with row 4 selected, removing
    // row 2 makes it 3 and the same person stays selected. Removing the selected row leaves none,
    // and no event is raised.
    if (m_nSelected == row)
        m_nSelected = -1;
    else if (m_nSelected > row)
        --m_nSelected;
    if (m_pMe == person)
        m_pMe = nullptr;
    UpdateScroll();
    Invalidate();
    return TRUE;
}

void CPersonListWnd::ClearPersons()
{
    m_persons.clear();
    m_nSelected = -1;
    // The tint does not survive a clear: SetMe has to be called again once the list is refilled.
    m_pMe = nullptr;
    UpdateScroll();
    Invalidate();
}

void CPersonListWnd::AddColumn(PersonListColumn column)
{
    m_columns.push_back(std::move(column));
    Invalidate();
}

void CPersonListWnd::ClearColumns()
{
    m_columns.clear();
    Invalidate();
}

void CPersonListWnd::SetMe(const void* person)
{
    if (m_pMe == person)
        return;
    m_pMe = person;
    Invalidate();
}

void CPersonListWnd::SetBkColor(COLORREF colour)
{
    if (m_bkColour == colour)
        return;
    m_bkColour = colour;
    Invalidate();
}

void CPersonListWnd::SetTitleColour(COLORREF colour)
{
    if (m_titleColour == colour)
        return;
    m_titleColour = colour;
    Invalidate();
}

// Keeps the command's address, so the command must outlive its use here. Without a window the
// button is just constructed, and OnCreate creates it later. The control id is 200 plus the index:
// the third command gets 202, which OnCommand turns back into index 2.
void CPersonListWnd::AddCommand(CGameCommand& command)
{
    m_commands.push_back(&command);
    auto button = std::make_unique<CButton>();
    if (GetSafeHwnd())
        button->Create(command.GetCaption(), WS_VISIBLE, RECT{}, this,
                       kFirstCommandId + UINT(m_commandButtons.size()));
    m_commandButtons.push_back(std::move(button));
    PlaceCommands();
}

int CPersonListWnd::OnCreate()
{
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_scroller.CreateBar(kScrollBarId);
    for (size_t i = 0; i < m_commands.size(); ++i)
        m_commandButtons[i]->Create(m_commands[i]->GetCaption(), WS_VISIBLE, RECT{}, this, kFirstCommandId + UINT(i));
    PlaceCommands();
    return 0;
}

void CPersonListWnd::OnSize(UINT, int, int)
{
    PlaceCommands();
}

// With a client height of 100 and a command present, the rows lie from 20 to 76. At a height of 30
// the bottom would be 6, so it is clamped to 20 and the area is empty, not negative.
RECT CPersonListWnd::RowsArea() const
{
    RECT client;
    GetClientRect(&client);
    const int bottom = client.bottom - (m_commands.empty() ? 0 : kCommandBarHeight);
    return {0, kHeaderHeight, client.right, std::max(int(kHeaderHeight), bottom)};
}

// Counts whole rows: a height of 56 gives 2, though part of a third is painted. The minimum of 1
// keeps Select's scrolling sensible when not even one row fits.
int CPersonListWnd::VisibleRows() const
{
    return std::max(1, RowsArea().Height() / kRowHeight);
}

void CPersonListWnd::UpdateScroll()
{
    if (!GetSafeHwnd())
        return;
    const int visible = VisibleRows();
    // With 10 persons and 3 visible rows the range is 7, the top row that brings rows 7 to 9 into
    // view.
    m_scroller.SetRange(int(m_persons.size()) - visible, visible);
    const RECT rows = RowsArea();
    m_scroller.MoveBar({rows.right - CRowScroller::kBarWidth, rows.top, rows.right, rows.bottom});
}

void CPersonListWnd::PlaceCommands()
{
    if (!GetSafeHwnd())
        return;
    RECT client;
    GetClientRect(&client);
    const int top = client.bottom - kCommandBarHeight + 2;
    int left = kCellPadding;
    CClientDC dc(this);
    for (size_t i = 0; i < m_commandButtons.size(); ++i) {
        // A 40-pixel caption gives a button 56 wide; the first starts at 4, so the next starts at
        // 64.
        const int width = dc.GetTextExtent(m_commands[i]->GetCaption()).cx + 2 * kCellPadding + 8;
        m_commandButtons[i]->MoveWindow(left, top, width, kCommandBarHeight - 4);
        left += width + kCellPadding;
    }
    // The first command takes its bar's height from the rows, and a new window size changes their
    // area too, so the scroll range is worked out again here.
    UpdateScroll();
}

// The id picks the field, so columns can stand in any order, and an unknown id gives an empty
// cell. Membership reads as yes for exactly 1, while any sex value other than 0 gives the second
// word.
std::string CPersonListWnd::CellText(const PersonListRecord& person, int32_t columnId)
{
    switch (columnId) {
    case 0:
        return ReadTextField(person.username);
    case 1:
        return ReadTextField(person.nickname);
    case 2:
        return person.sex == 0 ? gbk(u8"女") : gbk(u8"男");
    case 3:
        return person.ismember == 1 ? gbk(u8"是") : gbk(u8"否");
    case 4:
        return std::to_string(person.gamescore);
    case 5:
        return std::to_string(person.winnum);
    case 6:
        return std::to_string(person.losenum);
    case 7:
        return std::to_string(person.equalnum);
    default:
        return {};
    }
}

// The title alone sets the width, so long cell text ends in an ellipsis instead of widening the
// column. A 20-pixel title needs 28 and gets the minimum of 40.
int CPersonListWnd::ColumnWidth(size_t column) const
{
    CClientDC dc(const_cast<CPersonListWnd*>(this));
    const std::string& title = m_columns[column].m_strTitle;
    return std::max(kMinColumnWidth, int(dc.GetTextExtent(title).cx) + 2 * kCellPadding);
}

// Adds up the columns to the left, after the icon strip: titles 50 and 20 pixels wide put column 1
// from 96 to 136.
RECT CPersonListWnd::ColumnRect(size_t column) const
{
    int left = kIconColumnWidth;
    for (size_t i = 0; i < column; ++i)
        left += ColumnWidth(i);
    return {left, 0, left + ColumnWidth(column), kHeaderHeight};
}

RECT CPersonListWnd::RowRect(size_t row) const
{
    const RECT rows = RowsArea();
    const int right = rows.right - (m_scroller.IsBarShown() ? CRowScroller::kBarWidth : 0);
    // The cast keeps the difference signed, so a row scrolled off above gets a top above the area.
    // At position 3, row 5 starts at 20 + 2 * 20 = 60.
    const int top = rows.top + (int(row) - m_scroller.GetPos()) * kRowHeight;
    return {0, top, right, top + kRowHeight};
}

void CPersonListWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // OnEraseBkgnd erases nothing, so this fill has to cover the whole client area before anything
    // else is drawn.
    dc.FillSolidRect(client, m_bkColour);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(RECT{0, 0, client.right, kHeaderHeight}, kHeaderColour);
    dc.SetTextColor(m_titleColour);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        RECT cell = ColumnRect(c);
        dc.FillSolidRect(cell.right - 1, 0, 1, kHeaderHeight, kGridColour);
        cell.left += kCellPadding;
        dc.DrawText(m_columns[c].m_strTitle, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const RECT rows = RowsArea();
    // The clip keeps a partly visible last row out of the command bar. It is lifted before the bar
    // is filled, because the bar lies outside it.
    dc.IntersectClipRect(rows);
    for (size_t row = size_t(m_scroller.GetPos()); row < m_persons.size(); ++row) {
        const RECT line = RowRect(row);
        if (line.top >= rows.bottom)
            break;
        const PersonListRecord person = RecordOf(m_persons[row]);
        const bool selected = int(row) == m_nSelected;
        if (selected)
            dc.FillSolidRect(line, kSelectedColour);
        else if (m_persons[row] == m_pMe)
            dc.FillSolidRect(line, kMeColour);
        dc.FillSolidRect(line.left, line.bottom - 1, line.right - line.left, 1, kGridColour);
        const int iconTop = line.top + (kRowHeight - 16) / 2;
        if (m_pHeads && person.headpicid >= 0 && person.headpicid < m_pHeads->GetImageCount())
            m_pHeads->Draw(&dc, person.headpicid, POINT{2, iconTop}, ILD_TRANSPARENT);
        // Status values count from 1 and images from 0: status 1 draws image 0, and 0 or a value
        // above the image count draws nothing.
        if (m_pStatuses && person.status >= 1 && person.status <= m_pStatuses->GetImageCount())
            m_pStatuses->Draw(&dc, person.status - 1, POINT{20, iconTop}, ILD_TRANSPARENT);
        dc.SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const RECT column = ColumnRect(c);
            RECT cell{column.left + kCellPadding, line.top, column.right - 1, line.bottom};
            dc.DrawText(CellText(person, m_columns[c].m_nColumnId), &cell,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    dc.SelectClipRgn(nullptr);
    if (!m_commands.empty())
        dc.FillSolidRect(RECT{0, client.bottom - kCommandBarHeight, client.right, client.bottom}, kHeaderColour);
}

int CPersonListWnd::RowAt(POINT point) const
{
    const RECT rows = RowsArea();
    if (point.y < rows.top || point.y >= rows.bottom)
        return -1;
    const int row = (point.y - rows.top) / kRowHeight + m_scroller.GetPos();
    return row < int(m_persons.size()) ? row : -1;
}

void CPersonListWnd::Raise(DISPID id, const void* person) const
{
    if (m_events && person)
        m_events(id, person);
}

void CPersonListWnd::Select(int row, DISPID event)
{
    // A click below the last row arrives as -1 and leaves the selection as it was.
    if (row < 0)
        return;
    if (m_nSelected != row) {
        m_nSelected = row;
        Invalidate();
    }
    // A row chosen with the arrow keys comes into sight.
    const int top = m_scroller.GetPos();
    if (row < top || row >= top + VisibleRows()) {
        // Scrolls no further than needed: with top 0 and 5 visible rows, choosing row 5 makes row
        // 1 the top, so the chosen row is the last one shown.
        m_scroller.SetPos(row < top ? row : row - VisibleRows() + 1);
        Invalidate();
    }
    // Raised after the selection is stored, so a handler that calls Selected gets this person. It
    // comes even when the row was selected already.
    Raise(event, m_persons[size_t(row)]);
}

void CPersonListWnd::OnLButtonDown(UINT, POINT point)
{
    SetFocus();
    Select(RowAt(point), DISPID_PersonSelect);
}

void CPersonListWnd::OnLButtonDblClk(UINT, POINT point)
{
    const int row = RowAt(point);
    if (row >= 0)
        Raise(DISPID_PersonChat, m_persons[size_t(row)]);
}

void CPersonListWnd::OnRButtonDown(UINT, POINT point)
{
    Select(RowAt(point), DISPID_PersonMenu);
}

void CPersonListWnd::OnKeyDown(UINT key, UINT, UINT)
{
    if (m_persons.empty())
        return;
    // With nothing selected the index is -1, so either arrow key picks row 0. At the ends the row
    // stays the same, but the event is raised again.
    if (key == VK_UP)
        Select(std::max(0, m_nSelected - 1), DISPID_PersonSelect2);
    else if (key == VK_DOWN)
        Select(std::min(int(m_persons.size()) - 1, m_nSelected + 1), DISPID_PersonSelect2);
}

BOOL CPersonListWnd::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    // The lower bound is tested before the subtraction, which is unsigned and would wrap for
    // smaller ids.
    if (HIWORD(wParam) != BN_CLICKED || id < kFirstCommandId || id - kFirstCommandId >= m_commands.size())
        return FALSE;
    CGameCommand& command = *m_commands[id - kFirstCommandId];
    // SendMessage returns after the owner has handled the message, so the owner acts before
    // Execute runs.
    if (HWND owner = command.GetOwner())
        ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(int(command.GetCommandId()), 0), 0);
    command.Execute();
    return TRUE;
}

} // namespace platform
