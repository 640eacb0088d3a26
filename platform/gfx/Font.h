#pragma once
// Fonts by face, height and weight, as the system creates them, rendered anti-aliased
// through FreeType. Faces are matched through fontconfig: the Chinese faces the system names
// ("宋体", "黑体", ...) go to the installed CJK font, Latin faces to DejaVu, and characters a
// face lacks come from the CJK font. A deterministic test font can stand in for every face.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

struct HFONT__;
using HFONT = HFONT__*;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr uint32_t ANSI_CHARSET = 0;
constexpr uint32_t DEFAULT_CHARSET = 1;
constexpr uint32_t GB2312_CHARSET = 134;
constexpr uint32_t OUT_DEFAULT_PRECIS = 0;
constexpr uint32_t CLIP_DEFAULT_PRECIS = 0;
constexpr uint32_t DEFAULT_QUALITY = 0;
constexpr uint32_t DEFAULT_PITCH = 0;

// The original platform's call. The height is the line's height in pixels (its sign is
// ignored; 0 gives 12); weights of 600 and more are bold; the face is GBK. Width, angles,
// strike-out, character set, precision, quality and pitch are accepted and not used.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, uint32_t italic,
                 uint32_t underline, uint32_t strikeOut, uint32_t charSet, uint32_t outPrecision,
                 uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, std::string_view face);
bool DeleteObject(HFONT font);

namespace platform {

// While on, every font draws and measures as the test font: each half-width character is
// 6 pixels wide and each full-width one 12, every line 12 high, whatever the face and size;
// a character is drawn as a solid block inset by one pixel from its cell (spaces draw nothing).
void UseTestFont(bool on);

struct FontFaces;

class Font {
public:
    Font(int height, int weight, bool italic, bool underline, std::string faceGbk);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int LineHeight() const;
    int Width(std::u32string_view text) const;
    // Draws one line with its top-left at (x, y) of the surface, limited to `clip`, in an
    // opaque colour (0xAARRGGBB).
    void Draw(Surface& target, const RECT& clip, int x, int y, std::u32string_view text, uint32_t argb) const;

private:
    int Advance(char32_t c) const;
    int m_height = 12;
    int m_weight = FW_NORMAL;
    bool m_italic = false;
    bool m_underline = false;
    std::string m_face;
    mutable const FontFaces* m_faces = nullptr; // resolved on first use; owned by the process-wide library
};

const Font* FontOf(HFONT font);
size_t LiveFontCount();
// GBK text as code points, for measuring and drawing.
std::u32string CodePointsFromGbk(std::string_view gbk);

} // namespace platform
