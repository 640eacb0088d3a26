/*
 * Keeps one line of text and paints it over the skin's background. The text lives in a member and
 * is mirrored to the window's title; each erase draws the picture first and the line on top, so a
 * repaint restores both. One font, made in the constructor, serves measuring and drawing, so a
 * measured width matches what appears.
 */
#include "shell/dialogs/CSkinNoticeDialog.h"

CSkinNoticeDialog::CSkinNoticeDialog(CWnd* parent, SIZE size, std::vector<Item> items, std::string_view fontFace,
                                     int nFontHeight)
    : CSkinDialog(parent, size, std::move(items), "dlg_bk.png"),
      m_hFont(CreateFont(nFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, fontFace))
{
}

CSkinNoticeDialog::~CSkinNoticeDialog()
{
    // The window goes while the font still exists, because erasing selects it.
    DestroyWindow();
    DeleteObject(m_hFont);
}

void CSkinNoticeDialog::SetText(std::string_view text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    // The window's text is the notice's, as a message box's is.
    SetWindowText(m_strText);
    Invalidate();
}

int CSkinNoticeDialog::OnCreate()
{
    // SetText may have run before there was a window, so the kept text is given to it now.
    SetWindowText(m_strText);
    return CSkinDialog::OnCreate();
}

void CSkinNoticeDialog::SetColors(COLORREF colour1, COLORREF colour2, COLORREF textColour)
{
    m_color1 = colour1;
    m_color2 = colour2;
    m_textColor = textColour;
    Invalidate();
}

void CSkinNoticeDialog::SetColors2(COLORREF colour4, COLORREF colour5)
{
    // Neither colour is drawn, so unlike SetColors this asks for no repaint.
    m_color4 = colour4;
    m_color5 = colour5;
}

void CSkinNoticeDialog::AttachBrush(uintptr_t brush)
{
    // Zero counts as no brush, so a zero handed in first does not block a later one.
    if (!m_brush)
        m_brush = brush;
}

int CSkinNoticeDialog::MeasureText()
{
    CClientDC dc(this);
    const HFONT old = dc.SelectObject(m_hFont);
    const int width = dc.GetTextExtent(m_strText).cx;
    // The old font goes back before the device context is released; a font still selected cannot
    // be deleted.
    dc.SelectObject(old);
    return width;
}

void CSkinNoticeDialog::DrawLine(CDC& dc, POINT at, std::string_view text)
{
    const HFONT old = dc.SelectObject(m_hFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_textColor);
    dc.TextOut(at.x, at.y, text);
    dc.SelectObject(old);
}

BOOL CSkinNoticeDialog::OnEraseBkgnd(CDC* dc)
{
    CSkinDialog::OnEraseBkgnd(dc);
    DrawLine(*dc, kTextOrigin, m_strText);
    return TRUE;
}
