#pragma once
// The push button: pressed under the mouse with capture, a click on release inside it
// arrives at the parent as WM_COMMAND (BN_CLICKED, id). An owner-drawn button (BS_OWNERDRAW)
// has its owner draw it through WM_DRAWITEM, which the owner hands to DrawItem by default.

#include "platform/ui/CWnd.h"

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_FLAT = 0x8000;
constexpr UINT BN_CLICKED = 0;

namespace platform {

class CButton : public CWnd {
public:
    // A child window; WS_CHILD is added.
    BOOL Create(std::string_view caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The look of a button that is not owner-drawn: face, raised edge (sunken when pressed)
    // and the caption in the middle.
    static constexpr COLORREF kFace = RGB(240, 240, 240);
    static constexpr COLORREF kLight = RGB(255, 255, 255);
    static constexpr COLORREF kShadow = RGB(64, 64, 64);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnCaptureChanged(CWnd* newCapture) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    void SetPressed(bool pressed);

    bool m_pressed = false;
    bool m_tracking = false;
};

} // namespace platform

using platform::CButton;
