#pragma once
// The platform's message box: the text, a caption and the buttons that the type asks for.
// Every box writes its text as a diagnostic line. On the headless backend a box that no
// scripted answer matches answers its first button at once, so nothing waits for a user
// who is not there.

#include "platform/ui/CDialog.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;

namespace platform {

class CMessageBox : public CDialog {
public:
    CMessageBox(CWnd* owner, std::string_view text, std::string_view caption, UINT type);

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static std::vector<Item> ButtonsOf(UINT type);

    std::string m_text;
    UINT m_type = MB_OK;
    CWnd m_message;
};

} // namespace platform

int MessageBox(HWND owner, std::string_view text, std::string_view caption = {}, UINT type = MB_OK);
int AfxMessageBox(std::string_view text, UINT type = MB_OK);
