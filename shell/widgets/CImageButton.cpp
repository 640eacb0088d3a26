/*
 * Paints the button as one picture stretched over the client area while the background is erased,
 * and keeps the hover flag that mouse moves, mouse leave and focus loss change. Loading pictures
 * and entering or leaving with the mouse invalidate the window, and the next erase chooses the
 * picture again.
 */
#include "shell/widgets/CImageButton.h"

#include "platform/gfx/Graphics.h"
#include "shell/widgets/HoverTracking.h"

void CImageButton::LoadImages(std::string_view normalFile, std::string_view disabledFile)
{
    m_pHover.reset();
    m_pNormal = Gdiplus::Image::FromFile(normalFile);
    m_pDisabled = Gdiplus::Image::FromFile(disabledFile);
    Invalidate();
}

void CImageButton::LoadImages(std::string_view normalFile, std::string_view disabledFile, std::string_view hoverFile)
{
    LoadImages(normalFile, disabledFile);
    // Set after the two-file load, which drops the hover picture.
    m_pHover = Gdiplus::Image::FromFile(hoverFile);
}

void CImageButton::SetHoverEnabled(BOOL bEnabled)
{
    if (bEnabled == m_bHoverEnabled)
        return;
    m_bHoverEnabled = bEnabled;
    Invalidate();
}

SIZE CImageButton::GetImageSize() const
{
    return m_pNormal ? SIZE{m_pNormal->GetWidth(), m_pNormal->GetHeight()} : SIZE{};
}

bool CImageButton::HoverApplies() const
{
    return m_bHoverEnabled && (GetStyle() & BS_FLAT);
}

BOOL CImageButton::OnEraseBkgnd(CDC* dc)
{
    const Gdiplus::Image* face = m_pNormal.get();
    // The disabled picture wins over hover, and a missing or empty hover picture falls back to the
    // normal one.
    if (!IsWindowEnabled())
        face = m_pDisabled.get();
    else if (m_bHoverEnabled && m_bHovering && m_pHover && !m_pHover->IsNull())
        face = m_pHover.get();
    RECT client;
    GetClientRect(&client);
    Gdiplus::Graphics(*dc).DrawImage(face, 0, 0, client.Width(), client.Height());
    return TRUE;
}

void CImageButton::OnMouseMove(UINT flags, POINT point)
{
    CButton::OnMouseMove(flags, point);
    // Once the flag is set, further moves end here, so leave tracking and the repaint are
    // requested once per entry.
    if (!HoverApplies() || !IsHoverMove(*this, flags, point, m_bHovering) || m_bHovering)
        return;
    m_bHovering = TRUE;
    TrackMouseLeave(*this);
    Invalidate();
}

void CImageButton::OnMouseLeave()
{
    if (!HoverApplies())
        return;
    m_bHovering = FALSE;
    Invalidate();
}

void CImageButton::OnKillFocus(CWnd* newWnd)
{
    m_bHovering = FALSE;
    CButton::OnKillFocus(newWnd);
}
