/*
 * Runs a fixed-size modal dialog and returns the id of the button that ended it. The constructor
 * turns the type's low four bits into a row of buttons and makes the first one the default.
 * MessageBox then either runs the dialog, where OnCommand ends it with the chosen id, or on the
 * headless backend without a scripted answer returns the default id and never opens the box.
 */
#include "platform/ui/CMessageBox.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/WindowManager.h"

namespace platform {
namespace {

constexpr SIZE kBoxSize{300, 120};
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr UINT kMessageId = 0xFFFF;

} // namespace

std::vector<CDialog::Item> CMessageBox::ButtonsOf(UINT type)
{
    std::vector<std::pair<int, const char*>> buttons;
    switch (type & 0xF) {
    case MB_OKCANCEL:
        buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        break;
    case MB_YESNO:
        buttons = {{IDYES, "Yes"}, {IDNO, "No"}};
        break;
    default:
        buttons = {{IDOK, "OK"}};
    }
    std::vector<Item> items;
    // Centres the row, whose last button has no gap after it. Two buttons give (300 - 2 * 85 + 10)
    // / 2 = 70, so they span 70 to 145 and 155 to 230, leaving 70 on both sides.
    int x = (kBoxSize.cx - int(buttons.size()) * (kButtonWidth + 10) + 10) / 2;
    for (const auto& [id, caption] : buttons) {
        items.push_back({id, caption, {x, kBoxSize.cy - 35, x + kButtonWidth, kBoxSize.cy - 35 + kButtonHeight}});
        x += kButtonWidth + 10;
    }
    return items;
}

CMessageBox::CMessageBox(CWnd* owner, std::string_view text, std::string_view caption, UINT type)
    : CDialog(owner, kBoxSize, std::string(caption), ButtonsOf(type)), m_text(text), m_type(type)
{
    SetDefID(ButtonsOf(type).front().id);
}

BOOL CMessageBox::OnInitDialog()
{
    m_message.Create(m_text, WS_CHILD | WS_VISIBLE, {10, 10, kBoxSize.cx - 10, kBoxSize.cy - 45}, this, kMessageId);
    return TRUE;
}

void CMessageBox::OnPaint()
{
    CPaintDC dc(this);
    RECT text{10, 10, kBoxSize.cx - 10, kBoxSize.cy - 45};
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_text, &text, DT_WORDBREAK);
}

BOOL CMessageBox::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    if (GetDlgItem(id)) {
        EndDialog(id);
        return TRUE;
    }
    // Esc closes a box without Cancel only when it has the one OK button.
    if (id == IDCANCEL && (m_type & 0xF) == MB_OK)
        EndDialog(IDOK);
    // IDCANCEL counts as handled even when the box ignores it, so Esc leaves a Yes/No box open.
    return id == IDCANCEL;
}

} // namespace platform

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type)
{
    platform::Diag("MessageBox: %.*s", static_cast<int>(text.size()), text.data());
    platform::CMessageBox box(IsWindow(owner) ? owner : nullptr, text, caption, type);
    if (platform::SelectedUiBackend() == platform::UiBackend::Headless && !platform::WindowManager::Get().HasAnswerFor(text))
        return box.GetDefID();
    return static_cast<int>(box.DoModal());
}

int AfxMessageBox(std::string_view text, UINT type)
{
    return MessageBox(AfxGetMainWnd(), text, {}, type);
}
