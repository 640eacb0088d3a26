#pragma once
// A dialog template as data: the dialog's style, place and size in dialog units, caption
// and font, and its items. Dialog units follow the template's font: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of its height.

#include "platform/sys/ResourceLibrary.h"
#include "platform/ui/CWnd.h"

#include <optional>
#include <string>
#include <string_view>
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
// A template from its script, the form in which a resource library holds it: GBK text, one
// statement a line (blank lines and lines starting with '#' are skipped), numbers decimal,
// styles by their names joined with '|'; the face and the captions are the rest of the line.
//   DIALOGEX x y cx cy                                 once, the dialog's place and size
//   STYLE WS_CHILD|DS_SETFONT                          at most once each
//   EXSTYLE WS_EX_CONTROLPARENT
//   FONT points face
//   CAPTION text
//   CONTROL id class styles x y cx cy caption          one per item, in z-order
// Nothing (with one diagnostic naming the line) when any statement is unknown, repeated or
// malformed, or a number is out of its range.
[[nodiscard]] std::optional<DialogTemplate> ParseDialogTemplate(std::string_view script);
// Dialog template `id` of a resource library; nothing, with a diagnostic, when the library has
// none or its script is refused.
[[nodiscard]] std::optional<DialogTemplate> LoadDialogTemplate(HMODULE module, UINT id);
// Dialog units to pixels (x * base width / 4, y * base height / 8, rounded).
RECT MapDialogRect(const RECT& units, SIZE baseUnits);
// The template's font, as the original platform creates it at 96 dots per inch (the
// caller deletes it); null without DS_SETFONT.
HFONT CreateTemplateFont(const DialogTemplate& dialog);

} // namespace platform
