/*
 * Turns a GBK face name, a size and a weight into measured and drawn text. A Font resolves its
 * faces on first use: fontconfig picks a file, FreeType opens it, and the library keeps the result
 * for later fonts. Measuring and drawing both take characters from the same glyph cache, so the
 * width reported is the distance drawing moves. The test font branches off before any of this and
 * touches no library. The caches have no lock, so calls must stay on one thread.
 */
#include "platform/gfx/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/HandleTable.h"
#include "platform/gfx/PixelRows.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"

namespace platform {

// What a face name and boldness resolve to. The id becomes part of each glyph's cache key. The two
// bold flags are separate because the primary match may have a real bold while the CJK one does
// not, or the reverse.
struct FontFaces {
    uint32_t id = 0;
    FT_Face primary = nullptr;
    bool embolden = false;
    FT_Face cjk = nullptr;
    bool cjkEmbolden = false;
};

namespace {

bool g_testFont = false;

constexpr int kTestLineHeight = 12;

// ASCII and the half-width forms at 0xFF61 to 0xFFDC; an accented Latin letter such as U+00E9
// therefore counts as full-width.
bool IsHalfWidth(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFFDC); }

// A rendered character. `left` runs from the pen position and `top` upwards from the baseline;
// coverage holds width * height bytes with no padding between rows. A glyph that could not be
// loaded stays all zero: it takes no room and draws nothing.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// The one FreeType library, the opened faces and the rendered glyphs, for the life of the process.
class FontLibrary {
public:
    static FontLibrary& Get()
    {
        static FontLibrary library;
        return library;
    }

    FontLibrary()
    {
        if (FT_Init_FreeType(&m_library) != 0) {
            // With the library left null, Open fails for each file and text measures 0 and draws
            // nothing, but the program goes on.
            Diag("Font: FreeType cannot start");
            m_library = nullptr;
        }
    }
    ~FontLibrary()
    {
        // Faces go before the library, since closing the library frees whatever faces it still
        // holds. Failed opens are stored as null and skipped.
        for (auto& [key, face] : m_files)
            if (face)
                FT_Done_Face(face);
        if (m_library)
            FT_Done_FreeType(m_library);
        FcFini();
    }

    FontFaces* Resolve(const std::string& faceGbk, bool bold)
    {
        // Fonts keep the returned pointer for good, which works because map nodes do not move on
        // insertion and no entry is erased.
        auto key = std::make_pair(faceGbk, bold);
        auto found = m_faces.find(key);
        if (found != m_faces.end())
            return &found->second;
        std::string family = Utf8FromGbk(faceGbk);
        FontFaces faces;
        // For a Chinese face both matches ask for the same family, and Open then hands back one
        // shared FT_Face.
        std::tie(faces.primary, faces.embolden) = Match(IsCjkFace(family) ? kCjkFamily : family, bold);
        std::tie(faces.cjk, faces.cjkEmbolden) = Match(kCjkFamily, bold);
        // Taken before the insertion, so the ids run 0, 1, 2 and stay unique as long as nothing is
        // removed.
        faces.id = uint32_t(m_faces.size());
        return &m_faces.emplace(key, faces).first->second;
    }

    // The glyph of a character in a font's faces: from the primary face, or from the CJK face
    // when only that one has it.
    const Glyph& GlyphOf(const FontFaces& faces, bool oblique, int pixels, char32_t c)
    {
        // The code point fills the low 32 bits, oblique is bit 32, the height takes bits 34 to 43
        // and the face id starts at bit 44. Ten bits hold heights up to 1023, and Font's
        // constructor stops at 512.
        uint64_t key =
            uint64_t(faces.id) << 44 | uint64_t(pixels & 0x3FF) << 34 | uint64_t(oblique) << 32 | c;
        auto found = m_glyphs.find(key);
        if (found != m_glyphs.end())
            return found->second;
        // The entry is made before rendering, so a failure is remembered as an empty glyph and not
        // tried again. References to it survive later insertions, even when the table rehashes.
        Glyph& glyph = m_glyphs[key];
        FT_Face face = faces.primary;
        bool embolden = faces.embolden;
        // When neither face has the character, the primary one stays and shows its own
        // missing-character glyph.
        if (FT_Get_Char_Index(face, c) == 0 && faces.cjk && FT_Get_Char_Index(faces.cjk, c) != 0) {
            face = faces.cjk;
            embolden = faces.cjkEmbolden;
        }
        // The size is set for each new glyph because one FT_Face serves fonts of different
        // heights. Embedded bitmaps are refused since slanting works on outlines.
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0 ||
            FT_Load_Char(face, c, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
            return glyph;
        FT_GlyphSlot slot = face->glyph;
        if (embolden)
            FT_GlyphSlot_Embolden(slot);
        if (oblique)
            FT_GlyphSlot_Oblique(slot);
        // Read after emboldening, which widens the advance. The value is in 64ths of a pixel and
        // is rounded: 480 (7.5 pixels) gives (480 + 32) >> 6 = 8.
        glyph.advance = int((slot->advance.x + 32) >> 6);
        // The advance is already stored, so a glyph that fails here still keeps its space in the
        // line.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = int(bitmap.width);
        glyph.height = int(bitmap.rows);
        glyph.coverage.resize(size_t(glyph.width) * glyph.height);
        // FreeType's rows are `pitch` bytes apart, which can exceed the width; copying row by row
        // drops the padding.
        for (int y = 0; y < glyph.height; ++y)
            std::copy_n(bitmap.buffer + ptrdiff_t(y) * bitmap.pitch, glyph.width,
                        glyph.coverage.begin() + ptrdiff_t(y) * glyph.width);
        return glyph;
    }

private:
    static constexpr const char* kCjkFamily = "WenQuanYi Zen Hei";

    // Faces the system names that only a Chinese font can show.
    static bool IsCjkFace(std::string_view family)
    {
        // Any byte outside ASCII marks the name as Chinese: "宋体" starts with 0xE5 in UTF-8. The
        // list below is for the names written in ASCII.
        if (std::any_of(family.begin(), family.end(), [](char c) { return (unsigned char)c >= 0x80; }))
            return true;
        static constexpr std::array<std::string_view, 9> kNames = {"SimSun",  "NSimSun",  "SimHei",
                                                                   "KaiTi",   "FangSong", "Microsoft YaHei",
                                                                   "MingLiU", "PMingLiU", "MS Song"};
        return std::any_of(kNames.begin(), kNames.end(),
                           [family](std::string_view n) { return EqualsNoCase(n, family); });
    }

    // The best installed face for a family, DejaVu Sans next; and whether bold must be made up.
    std::pair<FT_Face, bool> Match(const std::string& family, bool bold)
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
        // Both substitutions must come before FcFontMatch, which expects a pattern completed with
        // the configuration's rules and defaults.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR;
        if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
            if (match)
                FcPatternDestroy(match);
            Diag("Font: no installed face for \"%s\"", family.c_str());
            return {nullptr, false};
        }
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FT_Face face = Open(reinterpret_cast<const char*>(file), index);
        // `file` points into the match, so the match can go only once Open has used the path.
        FcPatternDestroy(match);
        // Bold is made up only when it was asked for and the file found is lighter than demibold.
        return {face, bold && weight < FC_WEIGHT_DEMIBOLD};
    }

    FT_Face Open(const std::string& file, int index)
    {
        // The index is part of the key because one collection file can hold several faces.
        auto key = std::make_pair(file, index);
        auto found = m_files.find(key);
        if (found != m_files.end())
            return found->second;
        FT_Face face = nullptr;
        if (!m_library || FT_New_Face(m_library, file.c_str(), index, &face) != 0) {
            Diag("Font: cannot open %s", file.c_str());
            face = nullptr;
        }
        // A failed open is stored too, as null, so the same file is not tried and reported again.
        m_files.emplace(key, face);
        return face;
    }

    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> m_files;
    std::map<std::pair<std::string, bool>, FontFaces> m_faces;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
};

// Clipping to the surface's bounds as well keeps the row writes inside it whatever the caller
// passes. With no common part Intersect gives a zero rectangle and the loop does not run.
void FillClipped(Surface& target, const RECT& clip, const RECT& r, uint32_t argb)
{
    RECT part = Intersect(Intersect(clip, r), target.Bounds());
    for (int y = part.top; y < part.bottom; ++y)
        std::fill_n(target.Row(y).begin() + part.left, part.Width(), argb);
}

} // namespace

void UseTestFont(bool on) { g_testFont = on; }

// Clamping comes before abs, which would overflow on the smallest int. Thus -16 and 16 both give
// 16, and 1000 gives 512.
Font::Font(int height, int weight, bool italic, bool underline, std::string faceGbk)
    : m_height(height == 0 ? 12 : std::abs(std::clamp(height, -512, 512))), m_weight(weight), m_italic(italic),
      m_underline(underline), m_face(std::move(faceGbk))
{
}

int Font::LineHeight() const { return g_testFont ? kTestLineHeight : m_height; }

// The test flag is checked on each call, so switching it affects existing fonts at once. Without a
// primary face the advance is 0.
int Font::Advance(char32_t c) const
{
    if (g_testFont)
        return IsHalfWidth(c) ? 6 : 12;
    if (!m_faces)
        m_faces = FontLibrary::Get().Resolve(m_face, m_weight >= 600);
    if (!m_faces->primary)
        return 0;
    return FontLibrary::Get().GlyphOf(*m_faces, m_italic, m_height, c).advance;
}

// A plain sum of whole-pixel advances without kerning, matching how Draw steps. In the test font
// "A中" is 6 + 12 = 18.
int Font::Width(std::u32string_view text) const
{
    int width = 0;
    for (char32_t c : text)
        width += Advance(c);
    return width;
}

void Font::Draw(Surface& target, const RECT& clip, int x, int y, std::u32string_view text,
                uint32_t argb) const
{
    if (g_testFont) {
        for (char32_t c : text) {
            int advance = Advance(c);
            // Inset by a pixel on each side, a full-width cell gives a 10x10 block and a
            // half-width one 4x10. U+3000 is the full-width space.
            if (c != U' ' && c != U'\u3000')
                FillClipped(target, clip, RECT{x + 1, y + 1, x + advance - 1, y + kTestLineHeight - 1}, argb);
            x += advance;
        }
        return;
    }
    if (!m_faces)
        m_faces = FontLibrary::Get().Resolve(m_face, m_weight >= 600);
    if (!m_faces->primary)
        return;
    const FT_Face primary = m_faces->primary;
    // The baseline divides the line as the face divides its ascent and descent.
    const int64_t span = int64_t(primary->ascender) - primary->descender;
    // The descender is negative, so span is the face's full height. With ascender 800, descender
    // -200 and height 16: 25600 / 1000 = 25, plus 1, halved, is 13, which is 12.8 rounded. A face
    // without usable metrics gets four fifths of the height.
    const int ascent =
        span > 0 ? int((int64_t(m_height) * primary->ascender * 2 / span + 1) / 2) : m_height * 4 / 5;
    const int baseline = y + ascent;
    const RECT limit = Intersect(clip, target.Bounds());
    const int startX = x;
    for (char32_t c : text) {
        const Glyph& g = FontLibrary::Get().GlyphOf(*m_faces, m_italic, m_height, c);
        // `top` counts upwards while y grows downwards, hence the subtraction. Glyphs from the CJK
        // face sit on the primary face's baseline too, so mixed text lines up.
        const int gx = x + g.left, gy = baseline - g.top;
        RECT box = Intersect(RECT{gx, gy, gx + g.width, gy + g.height}, limit);
        for (int row = box.top; row < box.bottom; ++row) {
            const uint8_t* cov = g.coverage.data() + size_t(row - gy) * g.width;
            // Coverage is entered at the first visible column: a glyph at gx 10 clipped at 13
            // skips 3 bytes.
            CoverRow(cov + (box.left - gx), argb, target.Row(row).data() + box.left, size_t(box.Width()));
        }
        x += g.advance;
    }
    // Drawn once after the loop, when x has reached the end of the text, so it also runs under
    // spaces.
    if (m_underline)
        FillClipped(target, limit, RECT{startX, baseline + 1, x, baseline + 2}, argb);
}

std::u32string CodePointsFromGbk(std::string_view gbk)
{
    std::string utf8 = Utf8FromGbk(gbk);
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char lead = utf8[i];
        int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence cut off at the end of the string is dropped, not read past the end.
        if (i + size_t(length) > utf8.size())
            break;
        // The mask keeps the lead byte's payload bits, then each following byte adds six. For E4
        // B8 AD: 0xE4 & 0x0F = 4, then 0x138, then 0x4E2D.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = c << 6 | (utf8[i + size_t(k)] & 0x3F);
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

namespace {

HandleTable<HFONT, Font>& Fonts()
{
    static HandleTable<HFONT, Font> fonts;
    return fonts;
}

} // namespace

const Font* FontOf(HFONT font) { return Fonts().Find(font); }
size_t LiveFontCount() { return Fonts().Count(); }

} // namespace platform

// No face is looked up here; an uninstalled one is noticed when text is first measured or drawn.
HFONT CreateFont(int height, int, int, int, int weight, uint32_t italic, uint32_t underline, uint32_t,
                 uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, std::string_view face)
{
    return platform::Fonts().Add(
        std::make_unique<platform::Font>(height, weight, italic != 0, underline != 0, std::string(face)));
}

bool DeleteObject(HFONT font) { return platform::Fonts().Remove(font); }
