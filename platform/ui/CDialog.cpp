/*
 * Builds a window and its items from a stored template and runs it either modally or modelessly.
 * Both ways meet in CreateDialogWindow, which settles font and units, creates the window hidden,
 * then its items, and sends WM_INITDIALOG last, so initialisation finds the items in place.
 * EndDialog records a code and sets a flag; DoModal's loop sees the flag, and DoModal then
 * destroys the window. Enter and Esc become WM_COMMAND messages that reach OnOK and OnCancel
 * through OnCommand. m_focusItem carries the focus over a deactivation.
 */
#include "platform/ui/CDialog.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

namespace platform {
namespace {


// The window object of a template item's class; null for a class this platform lacks.
std::unique_ptr<CWnd> MakeItemWindow(std::string_view className)
{
    if (EqualsNoCase(className, "Button"))
        return std::make_unique<CButton>();
    if (EqualsNoCase(className, "Static"))
        return std::make_unique<CStatic>();
    if (EqualsNoCase(className, "Edit"))
        return std::make_unique<CEdit>();
    if (EqualsNoCase(className, "ComboBox"))
        return std::make_unique<CComboBox>();
    if (EqualsNoCase(className, "ListBox"))
        return std::make_unique<CListBox>();
    if (EqualsNoCase(className, "ScrollBar"))
        return std::make_unique<CScrollBar>();
    return nullptr;
}

// Item names no class, so each one becomes a Button. The rectangles are pixels: no font is made
// for this form and the base units stay {4, 8}, under which mapping leaves a rectangle as it is.
DialogTemplate PixelTemplate(SIZE size, std::string caption, const std::vector<CDialog::Item>& items)
{
    DialogTemplate dialog;
    dialog.rect = {0, 0, size.cx, size.cy};
    dialog.caption = std::move(caption);
    for (const CDialog::Item& item : items)
        dialog.items.push_back({"Button", item.id, item.caption, item.style, item.rect});
    return dialog;
}

// Asked anew on each Tab, so an item that is disabled or hidden later drops out of the tab order
// at once.
bool IsTabStop(const CWnd* wnd)
{
    return wnd->GetStyle() & WS_TABSTOP && wnd->IsWindowEnabled() && wnd->IsWindowVisible();
}

} // namespace

CDialog::CDialog(CWnd* parent, SIZE size, std::string caption, std::vector<Item> items)
    : m_parentWnd(parent), m_template(PixelTemplate(size, std::move(caption), items)), m_unitsArePixels(true)
{
    SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
}

CDialog::CDialog(DialogTemplate dialogTemplate, CWnd* parent) : m_parentWnd(parent), m_template(std::move(dialogTemplate))
{
    SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
}

CDialog::~CDialog()
{
    // The window goes while its item objects still exist, and the font goes last because the items
    // were given it through SetFont.
    if (IsCreated())
        DestroyWindow();
    m_items.clear();
    if (m_font)
        DeleteObject(m_font);
}

CWnd* CDialog::DefaultOwner() const
{
    WindowManager& manager = WindowManager::Get();
    // m_parentWnd is a plain pointer that may outlive its window, so it is looked up before use. A
    // popup is owned by the parent's top-level window; a child dialog sits in the parent itself.
    if (manager.IsLive(m_parentWnd))
        return m_template.style & WS_CHILD ? m_parentWnd : m_parentWnd->GetTopLevelParent();
    // Without a parent the dialog belongs to the active window (another dialog when
    // nested), else to the main window.
    CWnd* active = manager.Active();
    if (active && active->IsWindowEnabled() && active->IsWindowVisible())
        return active;
    return manager.MainWnd();
}

void CDialog::MapDialogRect(RECT* rect) const
{
    *rect = platform::MapDialogRect(*rect, m_baseUnits);
}

BOOL CDialog::CreateDialogWindow(CWnd* owner)
{
    // A flag left from an earlier showing would end the next modal loop at once.
    m_ended = false;
    m_result = 0;
    // The font is made once and kept for later showings, until CreateIndirect or the destructor
    // deletes it.
    if (!m_unitsArePixels && !m_font)
        m_font = CreateTemplateFont(m_template);
    if (!m_unitsArePixels)
        m_baseUnits = DialogBaseUnits(m_font);
    const bool child = m_template.style & WS_CHILD;
    RECT rect = m_template.rect;
    MapDialogRect(&rect);
    // A popup keeps only the size of its template rectangle: {10, 20, 110, 80} becomes {0, 0, 100,
    // 60}, and CenterWindow chooses the place.
    if (!child)
        rect = rect.Offset(-rect.left, -rect.top);
    // WS_VISIBLE is held back so that the window does not appear before its items exist and the
    // initialisation has run.
    if (!CreateEx(m_template.exStyle, m_template.caption, m_template.style & ~WS_VISIBLE, rect, owner))
        return FALSE;
    SetFont(m_font, FALSE);
    CreateItems();
    if (!child)
        CenterWindow();
    const RECT placed = [this] { RECT r; GetWindowRect(&r); return r; }();
    // A FALSE answer means the handler chose the focus itself. While the window is still hidden
    // the first tab stop is only remembered, and the activation code in OnMessage focuses it
    // later.
    if (SendMessage(WM_INITDIALOG)) {
        m_focusItem = GetNextDlgTabItem(nullptr);
        if (m_focusItem && IsWindowVisible())
            m_focusItem->SetFocus();
    }
    // A popup that set its own size in its initialisation is centred with that size; one
    // that placed itself keeps its place.
    RECT now;
    GetWindowRect(&now);
    // The handler may have destroyed the window, hence IsCreated here and below.
    if (!child && IsCreated() && now.left == placed.left && now.top == placed.top && !(now == placed))
        CenterWindow();
    if (IsCreated() && m_template.style & WS_VISIBLE)
        ShowWindow(child ? SW_SHOWNA : SW_SHOW);
    return IsCreated();
}

void CDialog::CreateItems()
{
    m_items.clear();
    for (const DialogItemTemplate& item : m_template.items) {
        std::unique_ptr<CWnd> wnd = MakeItemWindow(item.className);
        // An item of an unknown class, or one whose creation fails, is left out and the dialog
        // goes on without it, so its id then has no window.
        if (!wnd) {
            Diag("CDialog: item %d of unknown class %s", item.id, item.className.c_str());
            continue;
        }
        RECT rect = item.rect;
        MapDialogRect(&rect);
        if (!wnd->Create(item.caption, item.style | WS_CHILD, rect, this, static_cast<UINT>(item.id)))
            continue;
        wnd->SetFont(m_font, FALSE);
        // Enter presses this item. With several default buttons the last one wins; with none,
        // m_defId keeps its value.
        if (EqualsNoCase(item.className, "Button") && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_defId = item.id;
        m_items.push_back(std::move(wnd));
    }
}

intptr_t CDialog::DoModal()
{
    CWnd* owner = DefaultOwner();
    m_modal = true;
    if (!CreateDialogWindow(owner)) {
        m_modal = false;
        return -1;
    }
    // An owner that was already disabled, say by another modal dialog, must not be enabled when
    // this one closes.
    const bool reenable = owner && owner->IsWindowEnabled();
    if (owner)
        owner->EnableWindow(FALSE);
    ShowWindow(SW_SHOW);
    const bool ended = MessageLoop::Main().RunUntil([this] { return m_ended || !IsCreated(); });
    // A quit that comes after EndDialog does not overwrite the recorded code.
    if (!ended && !m_ended)
        m_result = IDCANCEL;
    // The owner is enabled again before the dialog goes, so that activation returns to it.
    if (reenable && IsWindow(owner))
        owner->EnableWindow(TRUE);
    if (IsWindow(owner) && owner->IsWindowVisible())
        owner->SetActiveWindow();
    DestroyWindow();
    m_items.clear();
    m_modal = false;
    return m_result;
}

BOOL CDialog::Create(CWnd* parent)
{
    // A null parent keeps the one given to the constructor.
    if (parent)
        m_parentWnd = parent;
    m_modal = false;
    return CreateDialogWindow(DefaultOwner());
}

BOOL CDialog::CreateIndirect(DialogTemplate dialogTemplate, CWnd* parent)
{
    // The template and font belong to the existing window, so they cannot be swapped under it.
    // Afterwards the next showing makes a new font from the new template.
    if (IsCreated())
        return FALSE;
    m_template = std::move(dialogTemplate);
    m_unitsArePixels = false;
    if (m_font)
        DeleteObject(m_font);
    m_font = nullptr;
    return Create(parent);
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (!m_modal)
        ShowWindow(SW_HIDE);
}

CWnd* CDialog::GetNextDlgTabItem(const CWnd* from, bool previous) const
{
    std::vector<CWnd*> stops;
    for (CWnd* child : Children())
        if (IsTabStop(child))
            stops.push_back(child);
    if (stops.empty())
        return nullptr;
    // A focus window nested inside a stop counts as that stop. When the focus is on none of them,
    // the search starts at the first stop, or at the last going backwards.
    const auto at = std::find_if(stops.begin(), stops.end(), [from](const CWnd* stop) { return from && from->IsDescendantOf(stop); });
    if (at == stops.end())
        return previous ? stops.back() : stops.front();
    const size_t index = static_cast<size_t>(at - stops.begin());
    // Adding the size first keeps the unsigned index from dropping below zero: with 3 stops,
    // backwards from 0 gives (0 + 3 - 1) % 3 = 2, and forwards from 2 gives 0.
    return stops[previous ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size()];
}

void CDialog::NextDlgCtrl(bool previous)
{
    if (CWnd* next = GetNextDlgTabItem(::GetFocus(), previous))
        next->SetFocus();
}

void CDialog::DialogKey(UINT key, bool shift)
{
    if (key == VK_TAB) {
        NextDlgCtrl(shift);
        return;
    }
    // Whatever is neither Tab nor Enter counts as Cancel, so callers must pass only the three
    // dialog keys.
    const int id = key == VK_RETURN ? GetDefID() : IDCANCEL;
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)));
}

LRESULT CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    // The focus leaves with the activation and comes back to the item that had it.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && ::GetFocus() && ::GetFocus()->IsDescendantOf(this))
        m_focusItem = ::GetFocus();
    const LRESULT result = CWnd::OnMessage(message, wParam, lParam);
    // The base class runs first, and a focus already inside the dialog is left alone. The
    // remembered item may be gone by now, so IsWindow is asked before the pointer is used.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !(::GetFocus() && ::GetFocus()->IsDescendantOf(this))) {
        if (!IsWindow(m_focusItem) || !m_focusItem->IsDescendantOf(this))
            m_focusItem = GetNextDlgTabItem(nullptr);
        if (m_focusItem)
            m_focusItem->SetFocus();
    }
    if (message == WM_SHOWWINDOW && wParam)
        WindowManager::Get().DialogShown(*this);
    return result;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    // Other notifications, such as EN_CHANGE from an edit, must not close the dialog even if their
    // item has the id IDOK or IDCANCEL.
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace platform
