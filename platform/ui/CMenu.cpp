/*
 * Builds menus as lists of items and shows one in a popup window that runs a message loop until an
 * item is picked or the menu is dismissed. An HMENU is a pointer to its item list, and a set of
 * live menus tells whether it still exists. CMenu holds one such handle and edits its items.
 * TrackPopupMenu puts a MenuWindow on the stack, input handlers record the result in it through
 * Finish, and the loop's condition watches for that. While tracking, the CMenu and the window
 * point at each other, so the destructor of the first can stop the second.
 */
#include "platform/ui/CMenu.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// What an HMENU points to. An entry that opens a submenu keeps that handle in its own field, and
// the submenu is destroyed along with this menu.
struct HMENU__ {
    struct Item {
        UINT flags = 0;
        UINT_PTR id = 0;
        std::string text;
        uintptr_t data = 0;
        HMENU submenu = nullptr;
    };
    std::vector<Item> items;
};

namespace {

std::set<HMENU>& LiveMenus()
{
    // Made on first use, so a menu created during static initialisation finds the set ready.
    static std::set<HMENU> menus;
    return menus;
}

// A position finds an entry of any kind; an id skips separators and MF_POPUP entries and does not
// search submenus. The result points into the vector, so it must not be kept across an append.
HMENU__::Item* Find(HMENU menu, UINT item, UINT flags)
{
    if (!IsMenu(menu))
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    for (HMENU__::Item& entry : menu->items)
        if (!(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item)
            return &entry;
    return nullptr;
}

} // namespace

HMENU CreatePopupMenu()
{
    auto* menu = new HMENU__;
    LiveMenus().insert(menu);
    return menu;
}

BOOL IsMenu(HMENU menu) { return menu && LiveMenus().contains(menu); }

BOOL DestroyMenu(HMENU menu)
{
    if (!IsMenu(menu))
        return FALSE;
    // Taken out of the set before the submenus are destroyed, so menus that contain each other end
    // the recursion at the IsMenu check instead of being deleted twice.
    LiveMenus().erase(menu);
    for (const HMENU__::Item& item : menu->items)
        if (item.submenu)
            DestroyMenu(item.submenu);
    delete menu;
    return TRUE;
}

namespace platform {
namespace {

constexpr int kSeparatorHeight = 8;
constexpr int kTextIndent = 20;

// Tells which items may end the tracking with their id. Others can still be highlighted, except
// separators, but a click or Return on them leaves the menu open.
bool Selectable(const HMENU__::Item& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP)); }

} // namespace

// The shown menu: rows of items, one of them highlighted, while the tracking loop runs. A
// timer or a posted message of that loop may destroy the menu or the CMenu: from then on
// the window reads neither, and the tracking ends.
class MenuWindow : public CWnd {
public:
    MenuWindow(CMenu& menu, HMENU items) : m_menu(&menu), m_items(items) {}

    // The CMenu is going; its items may go with it.
    void MenuGone()
    {
        // With the pointer cleared Live() is false, so later paints and input no longer touch the
        // items.
        m_menu = nullptr;
        Finish(0);
    }
    bool HasMenu() const { return m_menu; }
    // Whether the items shown are still those of a live menu.
    bool Live() const { return m_menu && IsMenu(m_items) && m_items->items.size() == m_rows.size(); }

    // Stacks the rows from y = 1, leaving a pixel for the frame. Two text rows 24 high take 1 to
    // 25 and 25 to 49, and the window becomes 50 high.
    void Layout(POINT at, CWnd* owner)
    {
        CDC measure;
        int width = 0;
        int y = 1;
        for (const HMENU__::Item& item : m_items->items) {
            SIZE size{0, kSeparatorHeight};
            // Tested before the separator flag, so an owner-drawn separator gets the size its
            // owner asks for.
            if (item.flags & MF_OWNERDRAW) {
                MEASUREITEMSTRUCT ask;
                ask.itemID = static_cast<UINT>(item.id);
                ask.itemData = item.data;
                m_menu->MeasureItem(&ask);
                size = {static_cast<int>(ask.itemWidth), static_cast<int>(ask.itemHeight)};
            } else if (!(item.flags & MF_SEPARATOR)) {
                const SIZE text = measure.GetTextExtent(item.text);
                size = {text.cx + 2 * kTextIndent, text.cy + 8};
            }
            m_rows.push_back({1, y, 0, y + size.cy});
            width = std::max(width, static_cast<int>(size.cx));
            y += size.cy;
        }
        // The right edges have to wait until every item is measured, because all rows share the
        // widest width.
        for (RECT& row : m_rows)
            row.right = 1 + width;
        CreateEx(WS_EX_TOPMOST, {}, WS_POPUP | WS_BORDER, {at.x, at.y, at.x + width + 2, at.y + y + 1}, owner);
    }

    // Set by Finish and polled by the loop in TrackPopupMenu; `chosen` stays 0 when the menu is
    // dismissed.
    bool done = false;
    UINT chosen = 0;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        dc.FillSolidRect(client, GetSysColor(COLOR_MENU));
        dc.Draw3dRect(client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        // The background and frame are painted even after the menu has gone; only the rows need
        // its items.
        if (!Live())
            return;
        for (size_t index = 0; index < m_rows.size(); ++index)
            PaintItem(dc, index);
    }
    void OnMouseMove(UINT, POINT point) override
    {
        if (Live())
            Highlight(RowAt(point));
    }
    // The capture brings presses outside the window here too, and those dismiss the menu. A press
    // inside does nothing yet: the choice is made on release, so the pointer can still move to
    // another row.
    void OnLButtonDown(UINT, POINT point) override
    {
        RECT client;
        GetClientRect(&client);
        if (!client.Contains(point))
            Finish(0);
    }
    void OnRButtonDown(UINT flags, POINT point) override { OnLButtonDown(flags, point); }
    void OnLButtonUp(UINT, POINT point) override
    {
        if (!Live())
            return;
        const int row = RowAt(point);
        if (row >= 0 && Selectable(m_items->items[static_cast<size_t>(row)]))
            Finish(static_cast<UINT>(m_items->items[static_cast<size_t>(row)].id));
    }
    void OnRButtonUp(UINT flags, POINT point) override { OnLButtonUp(flags, point); }
    void OnKeyDown(UINT key, UINT, UINT) override
    {
        if (!Live())
            return;
        switch (key) {
        case VK_UP:
        case VK_DOWN:
            Step(key == VK_UP ? -1 : 1);
            return;
        case VK_RETURN:
            if (m_highlight >= 0 && Selectable(m_items->items[static_cast<size_t>(m_highlight)]))
                Finish(static_cast<UINT>(m_items->items[static_cast<size_t>(m_highlight)].id));
            return;
        case VK_ESCAPE:
            Finish(0);
            return;
        default:
            return;
        }
    }
    void OnCaptureChanged(CWnd* newCapture) override
    {
        // Without the capture, clicks outside would no longer arrive, so the tracking ends. A
        // choice already recorded is kept, because Finish ignores later calls.
        if (newCapture != this)
            Finish(0);
    }

private:
    // Call only while Live() holds, since row numbers are used as item indexes. A separator counts
    // as no row, so moving over it clears the highlight.
    int RowAt(POINT point) const
    {
        for (size_t index = 0; index < m_rows.size(); ++index)
            if (m_rows[index].Contains(point))
                return m_items->items[index].flags & MF_SEPARATOR ? -1 : static_cast<int>(index);
        return -1;
    }
    void Highlight(int row)
    {
        if (row == m_highlight)
            return;
        m_highlight = row;
        Invalidate();
    }
    void Step(int direction)
    {
        const int count = static_cast<int>(m_rows.size());
        int row = m_highlight;
        for (int tries = 0; tries < count; ++tries) {
            // Adding count keeps the remainder from going negative. With 4 rows and no highlight,
            // Down gives (-1 + 1 + 4) % 4 = 0 and Up gives (4 - 1 + 4) % 4 = 3.
            row = ((row < 0 && direction < 0 ? count : row) + direction + count) % count;
            if (!(m_items->items[static_cast<size_t>(row)].flags & MF_SEPARATOR)) {
                Highlight(row);
                return;
            }
        }
    }
    void Finish(UINT id)
    {
        // The first result wins, so losing the capture after a choice cannot turn it into a
        // cancel.
        if (done)
            return;
        done = true;
        chosen = id;
    }
    void PaintItem(CDC& dc, size_t index)
    {
        const HMENU__::Item& item = m_items->items[index];
        const RECT row = m_rows[index];
        const bool selected = static_cast<int>(index) == m_highlight;
        // The owner paints the entire row, including its highlight and check mark, from the state
        // bits passed here.
        if (item.flags & MF_OWNERDRAW) {
            DRAWITEMSTRUCT draw;
            draw.CtlType = ODT_MENU;
            draw.itemID = static_cast<UINT>(item.id);
            draw.itemAction = ODA_DRAWENTIRE;
            draw.itemState = (selected ? ODS_SELECTED : 0) | (item.flags & MF_GRAYED ? ODS_GRAYED : 0) |
                             (item.flags & MF_CHECKED ? ODS_CHECKED : 0);
            draw.hDC = &dc;
            draw.rcItem = row;
            draw.itemData = item.data;
            m_menu->DrawItem(&draw);
            return;
        }
        if (item.flags & MF_SEPARATOR) {
            const int middle = (row.top + row.bottom) / 2;
            dc.FillSolidRect(row.left + 2, middle, row.Width() - 4, 1, GetSysColor(COLOR_BTNSHADOW));
            return;
        }
        if (selected)
            dc.FillSolidRect(row, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetBkMode(TRANSPARENT);
        // A greyed item keeps its grey text even on the highlight.
        dc.SetTextColor(item.flags & MF_GRAYED ? GetSysColor(COLOR_GRAYTEXT) : selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        RECT text = row;
        if (item.flags & MF_CHECKED) {
            // The mark fits in the left indent, which Layout allows for on both sides of the text.
            RECT mark{row.left, row.top, row.left + kTextIndent, row.bottom};
            dc.DrawText(gbk(u8"√"), &mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        text.left += kTextIndent;
        dc.DrawText(item.text + (item.flags & MF_POPUP ? "  >" : ""), &text, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    // Null once the CMenu has been destroyed during tracking.
    CMenu* m_menu;
    HMENU m_items;
    std::vector<RECT> m_rows;
    int m_highlight = -1;
};

CMenu::~CMenu()
{
    // The window is told before the items are destroyed, so it stops reading them in time.
    if (m_pTracking)
        m_pTracking->MenuGone();
    DestroyMenu();
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::Attach(HMENU menu)
{
    // A handle already held is not overwritten, since that would lose the menu it owns; Detach or
    // DestroyMenu has to come first.
    if (m_hMenu || !IsMenu(menu))
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    // The caller takes over the menu, and the destructor will no longer destroy it.
    return std::exchange(m_hMenu, nullptr);
}

BOOL CMenu::DestroyMenu()
{
    // Detaching first leaves m_hMenu null rather than naming a destroyed menu. With nothing
    // attached the result is FALSE.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, std::string_view text)
{
    if (!IsMenu(m_hMenu))
        return FALSE;
    // With MF_POPUP the id argument carries a submenu handle. The entry then stores 0 as its id,
    // and the submenu is destroyed with this menu.
    HMENU submenu = flags & MF_POPUP ? reinterpret_cast<HMENU>(id) : nullptr;
    if (flags & MF_POPUP && !IsMenu(submenu)) {
        Diag("AppendMenu: no submenu");
        return FALSE;
    }
    m_hMenu->items.push_back({flags, submenu ? 0 : id, std::string(text), 0, submenu});
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, uintptr_t itemData)
{
    if (!IsMenu(m_hMenu))
        return FALSE;
    m_hMenu->items.push_back({flags | MF_OWNERDRAW, id, {}, itemData, nullptr});
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR id, std::string_view text)
{
    HMENU__::Item* entry = Find(m_hMenu, item, flags);
    if (!entry)
        return FALSE;
    // MF_BYPOSITION only says how to find the entry, so it is not stored. MF_POPUP is kept for an
    // entry with a submenu, because this call changes the text but not the submenu.
    entry->flags = (flags & ~MF_BYPOSITION) | (entry->submenu ? MF_POPUP : 0);
    entry->id = entry->submenu ? 0 : id;
    entry->text = text;
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR id, uintptr_t itemData)
{
    HMENU__::Item* entry = Find(m_hMenu, item, flags);
    if (!entry)
        return FALSE;
    // An owner-drawn entry that opened a submenu becomes a plain owner-drawn item; the
    // submenu stays the menu's.
    entry->flags = (flags & ~MF_BYPOSITION) | MF_OWNERDRAW | (entry->submenu ? MF_POPUP : 0);
    entry->id = id;
    entry->data = itemData;
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    return IsMenu(m_hMenu) ? static_cast<int>(m_hMenu->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    // A negative position is turned away before the cast would make it a huge unsigned one.
    const HMENU__::Item* entry = position < 0 ? nullptr : Find(m_hMenu, static_cast<UINT>(position), MF_BYPOSITION);
    // A plain submenu entry has no id of its own and reports -1, while an owner-drawn one still
    // reports the id it was given.
    if (!entry || (entry->submenu && !(entry->flags & MF_OWNERDRAW)))
        return static_cast<UINT>(-1);
    return static_cast<UINT>(entry->id);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    const HMENU__::Item* entry = Find(m_hMenu, item, flags);
    return entry ? entry->flags : static_cast<UINT>(-1);
}

int CMenu::GetMenuString(UINT item, std::string& text, UINT flags, size_t maxBytes) const
{
    const HMENU__::Item* entry = Find(m_hMenu, item, flags);
    // A missing item empties the text and returns 0, just as an item without text does.
    text = entry ? std::string(GbkCut(entry->text, maxBytes)) : std::string();
    return static_cast<int>(text.size());
}

HMENU CMenu::GetSubMenu(int position) const
{
    const HMENU__::Item* entry = position < 0 ? nullptr : Find(m_hMenu, static_cast<UINT>(position), MF_BYPOSITION);
    return entry ? entry->submenu : nullptr;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    // The one argument holds both the way to look up the item and its new state.
    HMENU__::Item* entry = Find(m_hMenu, item, check);
    if (!entry)
        return static_cast<UINT>(-1);
    const UINT old = entry->flags & MF_CHECKED;
    entry->flags = (entry->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    HMENU__::Item* entry = Find(m_hMenu, item, enable);
    if (!entry)
        return static_cast<UINT>(-1);
    const UINT old = entry->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so passing neither of them enables the item again.
    entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

// Returns only when the tracking is over. With TPM_RETURNCMD the result is the chosen id, or 0 for
// none; otherwise it says whether something was chosen.
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    if (!IsMenu(m_hMenu) || m_hMenu->items.empty() || !IsWindow(owner))
        return FALSE;
    MenuWindow window(*this, m_hMenu);
    window.Layout({x, y}, owner);
    if (!window.IsCreated())
        return FALSE;
    // The previous window is remembered, so tracking the same CMenu again from inside the loop
    // puts the outer one back afterwards.
    MenuWindow* outer = std::exchange(m_pTracking, &window);
    window.ShowWindow(SW_SHOWNA);
    window.SetCapture();
    WindowManager::Get().GrabKeyboard(&window);
    // Ends on a choice or dismissal, when the window is destroyed, or when the menu is destroyed
    // or its item count changes, since the rows would no longer match the items.
    MessageLoop::Main().RunUntil([&window] { return window.done || !window.IsCreated() || !window.Live(); });
    // Without its CMenu this object is gone too: nothing of it is touched from here on.
    if (window.HasMenu())
        m_pTracking = outer;
    WindowManager::Get().GrabKeyboard(nullptr);
    // Released only if still held here, so a capture that another window has taken is left alone.
    if (::GetCapture() == &window)
        ::ReleaseCapture();
    const UINT chosen = window.chosen;
    window.DestroyWindow();
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // The owner is checked again because the loop may have destroyed it. The command is posted,
    // not sent, so its handler runs after this call has finished with the window.
    if (chosen && !(flags & TPM_NONOTIFY) && IsWindow(owner))
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen != 0;
}

} // namespace platform
