#pragma once
// The seam between the table and its send, pass and start buttons and its control strip:
// what the table asks of them is the window's own (show, enable, move, redraw) and
// LoadImages. Until the skin's image buttons (CImageButton, CImage_Buttons) are linked into
// the control, this child window stands in for them: it shows its first picture stretched
// over itself, or its second while it is disabled.

#include "platform/gfx/Image.h"
#include "platform/ui/CWnd.h"

#include <memory>
#include <string_view>

class CTableButton : public CWnd {
public:
    // A null picture draws nothing.
    void LoadImages(std::string_view normalPath, std::string_view disabledPath);
    // Made as the table window's item `id`, hidden: the stand-in for subclassing the item.
    BOOL CreateItem(CWnd& parent, UINT id);

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnEnable(BOOL enable) override;

private:
    std::unique_ptr<Gdiplus::Image> m_pNormal;
    std::unique_ptr<Gdiplus::Image> m_pDisabled;
};
