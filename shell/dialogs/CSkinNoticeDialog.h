#pragma once
// The skinned notice: one line of text on the background picture "dlg_bk.png", in the
// dialog's own font and the text colour, with the notice colours and the brush that the
// callers hand every notice.

#include "platform/gfx/Font.h"
#include "platform/gfx/GdiObjects.h"
#include "shell/dialogs/CSkinDialog.h"

#include <string>
#include <string_view>

class CSkinNoticeDialog : public CSkinDialog {
public:
    // Where the text starts.
    static constexpr POINT kTextOrigin{30, 25};

    // The font by face (GBK) and height in pixels.
    CSkinNoticeDialog(CWnd* parent, SIZE size, std::vector<Item> items, std::string_view fontFace, int nFontHeight);
    ~CSkinNoticeDialog() override;

    void SetText(std::string_view text);
    const std::string& GetText() const { return m_strText; }
    void SetColors(COLORREF colour1, COLORREF colour2, COLORREF textColour);
    void SetColors2(COLORREF colour4, COLORREF colour5);
    COLORREF GetTextColor() const { return m_textColor; }
    // The brush is lent: it is kept, never drawn with and never deleted. The first one stays.
    void AttachBrush(uintptr_t brush);
    uintptr_t GetBrush() const { return m_brush; }

protected:
    // The text's width in the dialog's font.
    int MeasureText();
    // Draws `text` at the point in the text colour over a transparent background.
    void DrawLine(CDC& dc, POINT at, std::string_view text);
    int OnCreate() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    std::string m_strText;
    // The notice colours are kept for the callers; only the text colour is drawn.
    COLORREF m_color1 = RGB(255, 255, 255);
    COLORREF m_color2 = RGB(130, 191, 252);
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_color4 = RGB(255, 255, 255);
    COLORREF m_color5 = RGB(0, 0, 0);
    uintptr_t m_brush = 0;
    HFONT m_hFont = nullptr;
};
