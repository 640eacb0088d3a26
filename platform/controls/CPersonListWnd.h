#pragma once
// The person list's window: a header with the column titles, one row per person with its
// head and status icons and a cell per column, the local person's row tinted and the chosen
// row highlighted, and below them one button per menu command for the chosen person. Rows
// that do not fit scroll with the scroll bar beside them and the mouse wheel.

#include "platform/controls/IPersonList.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CRowScroller.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class CPersonListWnd : public CWnd {
public:
    static constexpr int kHeaderHeight = 20;
    static constexpr int kRowHeight = 20;
    static constexpr int kIconColumnWidth = 38;
    static constexpr int kCommandBarHeight = 24;
    static constexpr UINT kFirstCommandId = 200;
    static constexpr UINT kScrollBarId = 199;

    // An event of IPersonListEvents with the person it is about.
    using Events = std::function<void(DISPID id, const void* person)>;

    void SetEvents(Events events) { m_events = std::move(events); }
    void SetImageLists(CImageList* heads, CImageList* statuses);
    // FALSE when the person is listed already.
    BOOL AddPerson(const void* person);
    BOOL RemovePerson(const void* person);
    void ClearPersons();
    void AddColumn(PersonListColumn column);
    void ClearColumns();
    void SetMe(const void* person);
    void SetBkColor(COLORREF colour);
    void SetTitleColour(COLORREF colour);
    void AddCommand(CGameCommand& command);

    const std::vector<const void*>& Persons() const { return m_persons; }
    const std::vector<PersonListColumn>& Columns() const { return m_columns; }
    const void* Selected() const { return m_nSelected < 0 ? nullptr : m_persons[size_t(m_nSelected)]; }
    // The text a cell shows for a person.
    static std::string CellText(const PersonListRecord& person, int32_t columnId);
    // Where a column's cells start and end.
    RECT ColumnRect(size_t column) const;
    // Where a row is drawn with the list scrolled as it is (above or below the rows' area
    // when it is scrolled out of sight).
    RECT RowRect(size_t row) const;
    // The first row shown.
    int TopRow() const { return m_scroller.GetPos(); }
    CScrollBar& ScrollBar() { return m_scroller.Bar(); }

protected:
    int OnCreate() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonDblClk(UINT flags, POINT point) override;
    void OnRButtonDown(UINT flags, POINT point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    LRESULT OnGetDlgCode(UINT) override { return DLGC_WANTARROWS; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnVScroll(UINT code, UINT pos, CWnd*) override { m_scroller.OnVScroll(code, pos); }
    BOOL OnMouseWheel(UINT, int16_t delta, POINT) override
    {
        m_scroller.OnMouseWheel(delta);
        return TRUE;
    }

private:
    int RowAt(POINT point) const;
    void Select(int row, DISPID event);
    void Raise(DISPID id, const void* person) const;
    void PlaceCommands();
    int ColumnWidth(size_t column) const;
    // Between the header and the command bar.
    RECT RowsArea() const;
    int VisibleRows() const;
    // The scroll range for the rows, after a change of the persons or of the size.
    void UpdateScroll();

    std::vector<const void*> m_persons;
    std::vector<PersonListColumn> m_columns;
    std::vector<CGameCommand*> m_commands;
    std::vector<std::unique_ptr<CButton>> m_commandButtons;
    const void* m_pMe = nullptr;
    int m_nSelected = -1;
    CImageList* m_pHeads = nullptr;
    CImageList* m_pStatuses = nullptr;
    COLORREF m_bkColour = RGB(255, 255, 255);
    COLORREF m_titleColour = RGB(0, 0, 0);
    Events m_events;
    CRowScroller m_scroller{*this};
};

} // namespace platform
