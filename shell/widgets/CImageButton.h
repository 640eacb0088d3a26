#pragma once
// A push button whose face is one picture: the normal one, the disabled one while the
// button is disabled, and the hover one while the mouse is over a flat button with hover
// enabled. Attached to an owner-drawn button of a dialog, whose click command still reaches
// the dialog.

#include "platform/gfx/Image.h"
#include "platform/ui/CButton.h"

#include <memory>
#include <string_view>

class CImageButton : public CButton {
public:
    // Paths are the system's (GBK); a file that cannot be loaded draws nothing.
    void LoadImages(std::string_view normalFile, std::string_view disabledFile);
    void LoadImages(std::string_view normalFile, std::string_view disabledFile, std::string_view hoverFile);
    void SetHoverEnabled(BOOL bEnabled);
    BOOL IsHovering() const { return m_bHovering; }
    // The normal picture's size; 0 by 0 without one.
    SIZE GetImageSize() const;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override {}
    void OnMouseMove(UINT flags, POINT point) override;
    void OnMouseLeave() override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    bool HoverApplies() const;

    std::unique_ptr<Gdiplus::Image> m_pNormal;
    std::unique_ptr<Gdiplus::Image> m_pDisabled;
    std::unique_ptr<Gdiplus::Image> m_pHover;
    BOOL m_bHovering = FALSE;
    BOOL m_bHoverEnabled = FALSE;
};
