#pragma once
// Static text: the window's text in its font, drawn over whatever its parent drew there.

#include "platform/ui/CWnd.h"

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_CENTERIMAGE = 0x0200;

namespace platform {

class CStatic : public CWnd {
public:
    void SetTextColor(COLORREF colour);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    LRESULT OnNcHitTest(POINT) override { return HTTRANSPARENT; }

private:
    COLORREF m_textColour = RGB(0, 0, 0);
};

} // namespace platform

using platform::CStatic;
