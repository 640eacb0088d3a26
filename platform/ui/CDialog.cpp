#include "platform/ui/CDialog.h"

#include "platform/ui/MessageLoop.h"
#include "platform/ui/WindowManager.h"

namespace platform {

// The original platform's dialog face colour.
constexpr COLORREF kDialogFace = RGB(240, 240, 240);

CDialog::CDialog(CWnd* parent, SIZE size, std::string caption, std::vector<Item> items)
    : m_parentWnd(parent), m_size(size), m_caption(std::move(caption)), m_template(std::move(items))
{
    SetBackgroundColor(kDialogFace);
}

CWnd* CDialog::DefaultOwner() const
{
    WindowManager& manager = WindowManager::Get();
    if (manager.IsLive(m_parentWnd))
        return m_parentWnd->GetTopLevelParent();
    // Without a parent the dialog belongs to the active window (another dialog when
    // nested), else to the main window.
    CWnd* active = manager.Active();
    if (active && active->IsWindowEnabled() && active->IsWindowVisible())
        return active;
    return manager.MainWnd();
}

BOOL CDialog::CreateDialogWindow(CWnd* owner)
{
    m_ended = false;
    m_result = 0;
    RECT rect{0, 0, m_size.cx, m_size.cy};
    if (!CreateEx(0, m_caption, WS_POPUP | WS_CLIPSIBLINGS, rect, owner))
        return FALSE;
    m_items.clear();
    for (const Item& item : m_template) {
        auto button = std::make_unique<CButton>();
        if (button->Create(item.caption, item.style, item.rect, this, static_cast<UINT>(item.id)))
            m_items.push_back(std::move(button));
    }
    CenterWindow();
    const RECT centred = [this] { RECT r; GetWindowRect(&r); return r; }();
    if (SendMessage(WM_INITDIALOG)) {
        for (CWnd* child : Children())
            if (child->GetStyle() & WS_TABSTOP && child->IsWindowEnabled() && child->IsWindowVisible()) {
                child->SetFocus();
                break;
            }
    }
    // A dialog that set its own size in its initialisation is centred with that size; one
    // that placed itself keeps its place.
    RECT now;
    GetWindowRect(&now);
    if (IsCreated() && now.left == centred.left && now.top == centred.top && !(now == centred))
        CenterWindow();
    return IsCreated();
}

intptr_t CDialog::DoModal()
{
    CWnd* owner = DefaultOwner();
    m_modal = true;
    if (!CreateDialogWindow(owner)) {
        m_modal = false;
        return -1;
    }
    const bool reenable = owner && owner->IsWindowEnabled();
    if (owner)
        owner->EnableWindow(FALSE);
    ShowWindow(SW_SHOW);
    const bool ended = MessageLoop::Main().RunUntil([this] { return m_ended || !IsCreated(); });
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
    if (parent)
        m_parentWnd = parent;
    m_modal = false;
    return CreateDialogWindow(DefaultOwner());
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (!m_modal)
        ShowWindow(SW_HIDE);
}

LRESULT CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    const LRESULT result = CWnd::OnMessage(message, wParam, lParam);
    if (message == WM_SHOWWINDOW && wParam)
        WindowManager::Get().DialogShown(*this);
    return result;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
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
