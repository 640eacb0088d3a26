#pragma once
// A dialog template as data: the dialog's style, place and size in dialog units, caption
// and font, and its items. Dialog units follow the template's font: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of its height.

#include "platform/ui/CWnd.h"

#include <string>
#include <vector>

// The template names its font (DS_SETFONT); without it the dialog uses the default font.
constexpr DWORD DS_SETFONT = 0x00000040;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

namespace platform {

struct DialogItemTemplate {
    // "Button", "Static", "Edit", "ComboBox", "ListBox" or "ScrollBar" (case does not matter).
    std::string className;
    int id = 0;
    std::string caption;
    DWORD style = WS_VISIBLE;
    // In dialog units: (x, y, x + cx, y + cy).
    RECT rect;
};

struct DialogTemplate {
    DWORD style = WS_POPUP | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    RECT rect;
    std::string caption;
    std::string fontFace;
    int pointSize = 0;
    std::vector<DialogItemTemplate> items;
};

// The font's dialog base units: the average width of the Latin letters and the line height.
SIZE DialogBaseUnits(HFONT font);
// Dialog units to pixels (x * base width / 4, y * base height / 8, rounded).
RECT MapDialogRect(const RECT& units, SIZE baseUnits);
// The template's font, as the original platform creates it at 96 dots per inch (the
// caller deletes it); null without DS_SETFONT.
HFONT CreateTemplateFont(const DialogTemplate& dialog);

} // namespace platform
