/*
 * Paints a child window with one of two pictures, picked while erasing by whether the window is
 * enabled, so a change of that state only has to invalidate the window to bring up the other
 * picture.
 */
#include "tablectl/CTableButton.h"

#include "platform/gfx/Graphics.h"

void CTableButton::LoadImages(std::string_view normalPath, std::string_view disabledPath)
{
    m_pNormal = Gdiplus::Image::FromFile(normalPath);
    m_pDisabled = Gdiplus::Image::FromFile(disabledPath);
}

BOOL CTableButton::CreateItem(CWnd& parent, UINT id)
{
    return Create("", WS_CHILD, RECT{}, &parent, id);
}

BOOL CTableButton::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    const Gdiplus::Image* picture = IsWindowEnabled() ? m_pNormal.get() : m_pDisabled.get();
    Gdiplus::Graphics(*dc).DrawImage(picture, 0, 0, client.Width(), client.Height());
    return TRUE;
}

void CTableButton::OnEnable(BOOL /*enable*/)
{
    Invalidate();
}
