/*
 * Turns a line-based script into a DialogTemplate and converts dialog units and point sizes to
 * pixels. LoadDialogTemplate takes the script from a resource and hands it to ParseDialogTemplate,
 * which cuts it into lines and gives each keyword, with the words after it, to ParseStatement. One
 * refused line discards the whole template with a diagnostic. The functions at the end serve
 * layout: the base units measured from a font are what MapDialogRect scales by.
 */
#include "platform/ui/DialogTemplate.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/CButton.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace platform {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
// The ranges of the original platform's template fields: 16-bit places, sizes and ids.
constexpr int kMaxUnits = 32767;
constexpr int kMaxItemId = 65535;
constexpr int kMaxPoints = 72;
constexpr size_t kMaxItems = 255;

// Multiplies in 64 bits so the product cannot overflow, and rounds to the nearest with halves away
// from zero: 5 * 6 / 4 is (30 + 2) / 4 = 8, and -5 * 6 / 4 is -8. The denominator must be
// positive.
int MulDiv(int value, int numerator, int denominator)
{
    const int64_t product = int64_t(value) * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

struct StyleName {
    std::string_view name;
    DWORD value;
};

// Styles are accepted by these exact names only; a number or a name not listed here makes the
// statement fail.
constexpr std::array kStyleNames{
    StyleName{"WS_POPUP", WS_POPUP},
    StyleName{"WS_CHILD", WS_CHILD},
    StyleName{"WS_VISIBLE", WS_VISIBLE},
    StyleName{"WS_DISABLED", WS_DISABLED},
    StyleName{"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    StyleName{"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    StyleName{"WS_BORDER", WS_BORDER},
    StyleName{"WS_VSCROLL", WS_VSCROLL},
    StyleName{"WS_TABSTOP", WS_TABSTOP},
    StyleName{"DS_SETFONT", DS_SETFONT},
    StyleName{"BS_PUSHBUTTON", BS_PUSHBUTTON},
    StyleName{"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    StyleName{"BS_OWNERDRAW", BS_OWNERDRAW},
    StyleName{"BS_FLAT", BS_FLAT},
    StyleName{"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT},
    StyleName{"WS_EX_TOPMOST", WS_EX_TOPMOST},
    StyleName{"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
};

// The words of a statement, taken one at a time; the rest of the line stays for the text.
class ScriptLine {
public:
    explicit ScriptLine(std::string_view line) : m_rest(line) {}

    // Leaves the blank that ends the word in m_rest, because Text() drops exactly one character.
    // Only spaces separate words, so a tab becomes part of one. An empty result means the line is
    // used up.
    std::string_view Word()
    {
        const size_t start = m_rest.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            m_rest = {};
            return {};
        }
        m_rest.remove_prefix(start);
        const size_t end = std::min(m_rest.find(' '), m_rest.size());
        const std::string_view word = m_rest.substr(0, end);
        m_rest.remove_prefix(end);
        return word;
    }
    // The whole word must be a number from 0 to `most`: "12a" fails because parsing stops before
    // its end, "-1" by the range, and a value too large for int by the error code.
    std::optional<int> Number(int most)
    {
        const std::string_view word = Word();
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc() || end != word.data() + word.size() || value < 0 || value > most)
            return std::nullopt;
        return value;
    }
    // Four numbers: x, y, cx and cy, as the rectangle (x, y, x + cx, y + cy).
    std::optional<RECT> Place()
    {
        std::array<int, 4> n{};
        for (int& value : n) {
            const std::optional<int> read = Number(kMaxUnits);
            if (!read)
                return std::nullopt;
            // Neither a place nor a size can be negative here, and an edge is at most 32767 +
            // 32767 = 65534.
            value = *read;
        }
        return RECT{n[0], n[1], n[0] + n[2], n[1] + n[3]};
    }
    std::optional<DWORD> Styles()
    {
        // The list is one word, so a blank beside a bar would cut it short.
        const std::string_view word = Word();
        if (word.empty())
            return std::nullopt;
        DWORD styles = 0;
        for (std::string_view rest = word; !rest.empty();) {
            const size_t bar = std::min(rest.find('|'), rest.size());
            const std::string_view name = rest.substr(0, bar);
            // In "WS_CHILD|WS_VISIBLE" bar is 8, so 9 characters go, the bar included. After the
            // last name there is no bar, and the limit keeps the removal inside the view.
            rest.remove_prefix(std::min(bar + 1, rest.size()));
            const auto known = std::find_if(kStyleNames.begin(), kStyleNames.end(), [name](const StyleName& s) { return s.name == name; });
            if (known == kStyleNames.end())
                return std::nullopt;
            styles |= known->value;
        }
        return styles;
    }
    // The rest of the line after the one blank that ends the last word.
    std::string_view Text() const { return m_rest.empty() ? m_rest : m_rest.substr(1); }
    // Trailing blanks do not count as extra words.
    bool AtEnd() const { return m_rest.find_first_not_of(' ') == std::string_view::npos; }

private:
    std::string_view m_rest;
};

// The reason a statement is refused, or nothing when it was taken into `dialog`.
std::optional<std::string_view> ParseStatement(ScriptLine& line, std::string_view keyword, DialogTemplate& dialog,
                                               std::vector<std::string_view>& seen)
{
    // CONTROL is the one statement that may repeat, once per item.
    if (keyword != "CONTROL") {
        if (std::find(seen.begin(), seen.end(), keyword) != seen.end())
            return "repeated statement";
        seen.push_back(keyword);
    }
    if (keyword == "DIALOGEX") {
        const std::optional<RECT> place = line.Place();
        if (!place || !line.AtEnd())
            return "expected DIALOGEX x y cx cy";
        dialog.rect = *place;
    } else if (keyword == "STYLE" || keyword == "EXSTYLE") {
        const std::optional<DWORD> styles = line.Styles();
        if (!styles || !line.AtEnd())
            return "unknown style name";
        (keyword == "STYLE" ? dialog.style : dialog.exStyle) = *styles;
    } else if (keyword == "FONT") {
        const std::optional<int> points = line.Number(kMaxPoints);
        // Number accepts 0, so a zero size is refused here, as is a missing face.
        if (!points || *points == 0 || line.AtEnd())
            return "expected FONT points face";
        dialog.pointSize = *points;
        dialog.fontFace = line.Text();
    } else if (keyword == "CAPTION") {
        dialog.caption = line.Text();
    } else if (keyword == "CONTROL") {
        if (dialog.items.size() == kMaxItems)
            return "too many items";
        DialogItemTemplate item;
        // The fields are read in separate statements because each read consumes words and their
        // order is the syntax. A bad field may leave the later ones misread, but the joint check
        // below refuses the line anyway.
        const std::optional<int> id = line.Number(kMaxItemId);
        item.className = line.Word();
        const std::optional<DWORD> styles = line.Styles();
        const std::optional<RECT> place = line.Place();
        if (!id || item.className.empty() || !styles || !place)
            return "expected CONTROL id class styles x y cx cy caption";
        item.id = *id;
        item.style = *styles;
        item.rect = *place;
        item.caption = line.Text();
        dialog.items.push_back(std::move(item));
    } else {
        return "unknown statement";
    }
    return std::nullopt;
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view script)
{
    DialogTemplate dialog;
    // Without a STYLE line the dialog has no style bits at all.
    dialog.style = 0;
    std::vector<std::string_view> seen;
    std::string_view rest = script;
    // Blank and comment lines are counted too, so the number in a diagnostic matches the script.
    for (int number = 1; !rest.empty(); ++number) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view text = rest.substr(0, end);
        // A last line without a newline has end equal to the size; the limit then empties `rest`
        // and ends the loop.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        ScriptLine line(text);
        const std::string_view keyword = line.Word();
        if (keyword.empty() || keyword.front() == '#')
            continue;
        if (const std::optional<std::string_view> error = ParseStatement(line, keyword, dialog, seen)) {
            Diag("dialog template: line %d: %.*s", number, static_cast<int>(error->size()), error->data());
            return std::nullopt;
        }
    }
    // DIALOGEX may stand anywhere among the statements, but it is the only one that is required.
    if (std::find(seen.begin(), seen.end(), "DIALOGEX") == seen.end()) {
        Diag("dialog template: no DIALOGEX statement");
        return std::nullopt;
    }
    return dialog;
}

std::optional<DialogTemplate> LoadDialogTemplate(HMODULE module, UINT id)
{
    HRSRC resource = FindResource(module, id, RT_DIALOG);
    if (resource == nullptr) {
        Diag("dialog template %u: not in the resource library", id);
        return std::nullopt;
    }
    const std::span<const uint8_t> bytes = LoadResource(module, resource);
    // The view carries its length, so the resource bytes need no terminating zero.
    return ParseDialogTemplate({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

SIZE DialogBaseUnits(HFONT font)
{
    CDC measure;
    measure.SelectObject(font);
    const SIZE letters = measure.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters' width over 26 is twice the average, which is then halved rounding up: 338 /
    // 26 = 13, and (13 + 1) / 2 = 7.
    return {(letters.cx / 26 + 1) / 2, letters.cy};
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// Sizes are scaled apart from positions, so equal controls stay equal wherever they stand: with
// base width 7, 50 units at left 1 give 88 pixels, while scaling both edges would give 89 - 2 =
// 87.
RECT MapDialogRect(const RECT& units, SIZE baseUnits)
{
    const int x = MulDiv(units.left, baseUnits.cx, 4);
    const int y = MulDiv(units.top, baseUnits.cy, 8);
    return {x, y, x + MulDiv(units.right - units.left, baseUnits.cx, 4), y + MulDiv(units.bottom - units.top, baseUnits.cy, 8)};
}

HFONT CreateTemplateFont(const DialogTemplate& dialog)
{
    // A FONT line alone gives no font; STYLE must name DS_SETFONT as well.
    if (!(dialog.style & DS_SETFONT))
        return nullptr;
    // A negative height asks for the character height without internal leading: 9 points become
    // -(9 * 96 / 72) = -12 pixels.
    return CreateFont(-MulDiv(dialog.pointSize, kScreenDpi, kPointsPerInch), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0,
                      0, 0, 0, dialog.fontFace);
}

} // namespace platform
