#pragma once
// A dialog: a popup window with push-button items, shown modally (DoModal runs a nested
// loop that keeps dispatching timers, posted messages and descriptors while its owner is
// disabled) or modelessly (Create, then ShowWindow). Enter presses the default button and
// Esc presses Cancel.

#include "platform/ui/CButton.h"

#include <memory>
#include <vector>

namespace platform {

class CDialog : public CWnd {
public:
    // An item of the dialog's template: a push button by default.
    struct Item {
        int id = 0;
        std::string caption;
        RECT rect;
        DWORD style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    };

    // The template: the dialog's size, caption and items; `parent` gives the owner.
    explicit CDialog(CWnd* parent = nullptr, SIZE size = {200, 100}, std::string caption = {}, std::vector<Item> items = {});

    // Shows the dialog over its owner and waits; returns the EndDialog code (IDCANCEL when
    // a quit ended the wait, -1 when the dialog could not be created).
    intptr_t DoModal();
    // Creates the dialog without showing it (unless the template style is visible).
    BOOL Create(CWnd* parent = nullptr);
    // Ends a modal dialog with the code; a modeless one is hidden and keeps its window.
    void EndDialog(int result);
    void SetDefID(int id) { m_defId = id; }
    int GetDefID() const { return m_defId; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // TRUE gives the focus to the first item with WS_TABSTOP.
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreateDialogWindow(CWnd* owner);
    CWnd* DefaultOwner() const;

    CWnd* m_parentWnd = nullptr;
    SIZE m_size;
    std::string m_caption;
    std::vector<Item> m_template;
    std::vector<std::unique_ptr<CButton>> m_items;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = 0;
    int m_defId = IDOK;
};

} // namespace platform

using platform::CDialog;
