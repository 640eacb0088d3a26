#include "platform/ui/DialogTemplate.h"


namespace platform {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

int MulDiv(int value, int numerator, int denominator)
{
    const int64_t product = int64_t(value) * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

SIZE DialogBaseUnits(HFONT font)
{
    CDC measure;
    measure.SelectObject(font);
    const SIZE letters = measure.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(letters.cx / 26 + 1) / 2, letters.cy};
}

RECT MapDialogRect(const RECT& units, SIZE baseUnits)
{
    const int x = MulDiv(units.left, baseUnits.cx, 4);
    const int y = MulDiv(units.top, baseUnits.cy, 8);
    return {x, y, x + MulDiv(units.right - units.left, baseUnits.cx, 4), y + MulDiv(units.bottom - units.top, baseUnits.cy, 8)};
}

HFONT CreateTemplateFont(const DialogTemplate& dialog)
{
    if (!(dialog.style & DS_SETFONT))
        return nullptr;
    return CreateFont(-MulDiv(dialog.pointSize, kScreenDpi, kPointsPerInch), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0,
                      0, 0, 0, dialog.fontFace);
}

} // namespace platform
