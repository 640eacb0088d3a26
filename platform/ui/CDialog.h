#pragma once
// A dialog: a window made from a template, shown modally (DoModal runs a nested loop that
// keeps dispatching timers, posted messages and descriptors while its owner is disabled) or
// modelessly (Create, then ShowWindow). A template with WS_CHILD makes a child dialog inside
// its parent. Tab and Shift-Tab move the focus between the WS_TABSTOP items, Enter presses
// the default button and Esc presses Cancel.

#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"

#include <memory>
#include <vector>

namespace platform {

class CDialog : public CWnd {
public:
    // An item placed in pixels: a push button by default.
    struct Item {
        int id = 0;
        std::string caption;
        RECT rect;
        DWORD style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    };

    // A popup of the given size in pixels with push buttons; `parent` gives the owner.
    explicit CDialog(CWnd* parent = nullptr, SIZE size = {200, 100}, std::string caption = {}, std::vector<Item> items = {});
    // From a template in dialog units: a popup owned by `parent`, or its child.
    explicit CDialog(DialogTemplate dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Shows the dialog over its owner and waits; returns the EndDialog code (IDCANCEL when
    // a quit ended the wait, -1 when the dialog could not be created).
    intptr_t DoModal();
    // Creates the dialog without showing it (unless the template style is visible).
    BOOL Create(CWnd* parent = nullptr);
    // Creates the dialog from the template (in dialog units) in place of the one it was made with.
    BOOL CreateIndirect(DialogTemplate dialogTemplate, CWnd* parent = nullptr);
    // Ends a modal dialog with the code; a modeless one is hidden and keeps its window.
    void EndDialog(int result);
    void SetDefID(int id) { m_defId = id; }
    int GetDefID() const { return m_defId; }
    // The template's dialog units in pixels of this dialog's font.
    void MapDialogRect(RECT* rect) const;
    // The next (or previous) enabled, visible item with WS_TABSTOP after `from`, wrapping.
    CWnd* GetNextDlgTabItem(const CWnd* from, bool previous = false) const;
    void NextDlgCtrl(bool previous = false);
    // Tab, Enter and Esc that reached the dialog (the window manager routes them here).
    void DialogKey(UINT key, bool shift);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // TRUE gives the focus to the first item with WS_TABSTOP.
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreateDialogWindow(CWnd* owner);
    void CreateItems();
    CWnd* DefaultOwner() const;

    CWnd* m_parentWnd = nullptr;
    DialogTemplate m_template;
    // The pixel-placed form maps one unit to one pixel.
    bool m_unitsArePixels = false;
    HFONT m_font = nullptr;
    SIZE m_baseUnits{4, 8};
    std::vector<std::unique_ptr<CWnd>> m_items;
    // The item that gets the focus when the dialog is activated.
    CWnd* m_focusItem = nullptr;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = 0;
    int m_defId = IDOK;
};

} // namespace platform

using platform::CDialog;
