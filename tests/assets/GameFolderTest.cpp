// The skin of the built game folder: every picture, bitmap, icon, skin value and sound that
// the program, the card-table control and the dialogs load is there, decodes through the
// platform's own loaders, and has the geometry their drawing relies on.

#include "core/CAction_Manager.h"
#include "core/CAvact_Manager.h"
#include "protocol/TablePerson.h"
#include "platform/gfx/Bmp.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Path.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Sound.h"
#include "platform/ui/WindowManager.h"

#include <charconv>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Each of these three paths is built from the one before it. Constants at namespace scope are
// initialised from top to bottom within a file, so their order must stay as it is.
const std::string kGame = QORB_GAME_DIR;
const std::string kBin = kGame + "/bin";
const std::string kImages = kBin + "/image";

struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};

// GoogleTest prints a failed comparison through this operator, so a wrong size shows up as text
// such as 71x96 instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << "x" << s.height; }

Size SizeOf(const Surface& s) { return {s.Width(), s.Height()}; }

// A picture file as the widgets load it; null when it is missing or does not decode.
std::unique_ptr<Gdiplus::Image> Picture(const std::string& name)
{
    // The result is used without a null test: a file that fails to load is expected to come back
    // as an object whose IsNull is true. Turning that into a null pointer lets one assertion cover
    // both a missing and a broken picture.
    std::unique_ptr<Gdiplus::Image> image = Gdiplus::Image::FromFile(kImages + "\\" + name);
    return image->IsNull() ? nullptr : std::move(image);
}

// Every pixel fully transparent or fully opaque: shapes keep clean edges wherever they are drawn.
bool HasBinaryAlpha(const Surface& s)
{
    // The first pixel with an alpha from 1 to 254 ends the search. A surface without pixels
    // passes, since there is nothing to reject.
    for (uint32_t pixel : s.Pixels())
        if (AlphaOf(pixel) != 0 && AlphaOf(pixel) != 255)
            return false;
    return true;
}

// Compares only where the pixels are fully transparent. Colours may differ, as they do between a
// coloured and a grey face, and alpha 1 counts the same as alpha 255.
bool SameMask(const Surface& a, const Surface& b)
{
    // The sizes must be compared before the loop, which indexes b by the pixel count of a.
    // Comparing counts alone would not do: 10 x 20 and 20 x 10 both have 200 pixels.
    if (SizeOf(a) != SizeOf(b))
        return false;
    for (size_t i = 0; i < a.Pixels().size(); ++i)
        if ((AlphaOf(a.Pixels()[i]) == 0) != (AlphaOf(b.Pixels()[i]) == 0))
            return false;
    return true;
}

// Owns one resource library from construction to the end of its scope. Copying is deleted because
// two owners would free the same module twice. A failed load leaves the module null, which Loaded
// reports, so a test can stop before it reads resources.
class Library {
public:
    explicit Library(const std::string& path) : m_module(LoadLibrary(path)) {}
    ~Library() { FreeLibrary(m_module); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool Loaded() const { return m_module != nullptr; }
    // The span does not own its bytes, so callers decode or play the data while this object is
    // still alive.
    std::span<const uint8_t> Data(std::string_view name, std::string_view type) const
    {
        return LoadResource(m_module, FindResource(m_module, name, type));
    }
    std::optional<Surface> Bitmap(std::string_view name) const
    {
        // A missing resource and data that does not decode both end as an empty optional, so
        // callers need only one check.
        std::span<const uint8_t> data = Data(name, RT_BITMAP);
        return data.empty() ? std::nullopt : DecodeBmp(data);
    }
    // The picture of an icon file: the first image of its directory, stored as PNG.
    std::optional<Surface> Icon(std::string_view name) const
    {
        std::span<const uint8_t> data = Data(name, RT_ICON);
        // Reads two bytes, low byte first: 0x10 followed by 0x27 gives 0x2710, which is 10000. It
        // checks no bounds itself.
        auto word = [&](size_t at) { return uint32_t(data[at] | data[at + 1] << 8); };
        // An icon file starts with a 6-byte header and 16 bytes for each directory entry, so 22
        // bytes hold the header and the first entry. The length test must come first, because the
        // reads that follow go up to byte 21. The header needs a zero word, type 1 for an icon and
        // at least one image.
        if (data.size() < 22 || word(0) != 0 || word(2) != 1 || word(4) < 1)
            return std::nullopt;
        // Both fields are 32 bits wide and are joined from two halves, the low one first: 0x0002
        // and 0x0001 give 0x10002, or 65538.
        uint32_t size = word(14) | word(16) << 16, offset = word(18) | word(20) << 16;
        // The size is compared with what is left after the offset, because offset + size could
        // wrap round in 32 bits. With 100 bytes of data and an offset of 40, sizes up to 60 pass.
        // The offset test must come first, or the subtraction itself would wrap.
        if (offset > data.size() || size > data.size() - offset)
            return std::nullopt;
        std::optional<Surface> picture = DecodePng(data.subspan(offset, size));
        // The directory keeps each side in a single byte, where 0 means 256. A picture whose
        // decoded size differs from its entry is refused, so the size a caller sees agrees with
        // the directory.
        int side = data[6] ? data[6] : 256;
        if (picture && (picture->Width() != side || picture->Height() != (data[7] ? data[7] : 256)))
            return std::nullopt;
        return picture;
    }
    std::string String(UINT id) const
    {
        // The buffer starts out zeroed, so the result is an empty string if LoadString writes
        // nothing for the id.
        char text[256] = {};
        LoadString(m_module, id, text, sizeof text);
        return text;
    }
    std::optional<int> Number(UINT id) const
    {
        std::string text = String(id);
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole string must be one number. "46" gives 46, while "46px" stops before the end
        // and " 46" fails at the space. An empty string and a number too large for int also give
        // no value, so a bad entry is never mistaken for 0.
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

private:
    HMODULE m_module;
};

TEST(ImageFolder, HoldsTheTablePicturesInTheSizesTheTableDraws)
{
    // Equal bounds demand one exact size, while different bounds give a range that includes both
    // ends.
    struct Case {
        const char* file;
        Size least, most;
    };
    // The centre picture is cropped to any client up to 1600 x 1200 without scaling; the boards
    // are 120 x 160 with a 90 px picture area, which leaves the start sign 30 px.
    for (Case c : {Case{"center.png", {1600, 1200}, {4000, 3000}}, Case{"board.png", {120, 160}, {120, 160}},
                   Case{"board_left.png", {120, 160}, {120, 160}}, Case{"board_right.png", {120, 160}, {120, 160}},
                   Case{"hand.png", {8, 8}, {30, 160}}, Case{"clock.png", {24, 24}, {80, 80}},
                   Case{"scorelist.png", {310, 159}, {310, 159}}, Case{"dlg_bk.png", {150, 85}, {600, 400}},
                   Case{"board_dlg.png", {200, 200}, {600, 800}}, Case{"select_dlg.png", {270, 234}, {270, 234}},
                   Case{"select_bk.png", {40, 40}, {600, 600}}, Case{"actionword_dlg.png", {200, 120}, {600, 400}},
                   Case{"ok.png", {50, 20}, {50, 20}}, Case{"cancel.png", {30, 16}, {200, 60}}}) {
        std::unique_ptr<Gdiplus::Image> image = Picture(c.file);
        // An assertion is needed here because the lines below dereference the image, and it ends
        // the test. The size checks only record a failure, so one run reports each wrong size up
        // to the first picture that fails to load.
        ASSERT_NE(image, nullptr) << c.file;
        EXPECT_GE(image->GetWidth(), c.least.width) << c.file;
        EXPECT_GE(image->GetHeight(), c.least.height) << c.file;
        EXPECT_LE(image->GetWidth(), c.most.width) << c.file;
        EXPECT_LE(image->GetHeight(), c.most.height) << c.file;
    }
}

TEST(ImageFolder, ButtonFacesShareTheirSizeAndShape)
{
    // A face replaces another in the same window: same size, same transparent pixels.
    struct Case {
        const char* normal;
        const char* other;
    };
    // The pair of send.png and guo.png links the two pairs before it, so all four of those faces
    // must have one shape, the grey ones included.
    for (Case c : {Case{"send.png", "send_gray.png"}, Case{"guo.png", "guo_gray.png"}, Case{"send.png", "guo.png"},
                   Case{"start.png", "start_gray.png"}, Case{"ok.png", "off.png"},
                   Case{"force_color.png", "force_gray.png"}, Case{"request_color.png", "request_gray.png"},
                   Case{"preview.png", "preview_light.png"}, Case{"send_b.png", "send_light.png"},
                   Case{"cancel_b.png", "cancel_light.png"}}) {
        std::unique_ptr<Gdiplus::Image> normal = Picture(c.normal), other = Picture(c.other);
        ASSERT_TRUE(normal && other) << c.normal << " " << c.other;
        EXPECT_TRUE(SameMask(normal->Pixels(), other->Pixels())) << c.normal << " " << c.other;
    }
}

TEST(ImageFolder, StripsCutIntoWholeCellsOfOneSize)
{
    struct Case {
        const char* base;
        const char* cells;
        int cols, rows;
    };
    // Comparing icon_1.png with icon_2.png as well ties all four icon strips to one size.
    for (Case c : {Case{"setup_gray.png", "setup_color.png", 4, 1}, Case{"icon_1.png", "icon_1_gray.png", 3, 1},
                   Case{"icon_2.png", "icon_2_gray.png", 3, 1}, Case{"icon_1.png", "icon_2.png", 3, 1},
                   Case{"control_button.png", "control_button_light.png", 1, 2},
                   Case{"trick_button_gray.png", "trick_button_color.png", 2, 1},
                   Case{"page_button_gray.png", "page_button_color.png", 2, 1}}) {
        std::unique_ptr<Gdiplus::Image> base = Picture(c.base), cells = Picture(c.cells);
        ASSERT_TRUE(base && cells) << c.base << " " << c.cells;
        EXPECT_EQ(SizeOf(base->Pixels()), SizeOf(cells->Pixels())) << c.base << " " << c.cells;
        // A remainder would leave the last cell short or the cuts uneven: with 4 columns, 100 px
        // gives cells of 25 px, while 102 px leaves 2 px over. Testing the base is enough, since
        // the other strip is expected to have the same size.
        EXPECT_EQ(base->GetWidth() % c.cols, 0) << c.base;
        EXPECT_EQ(base->GetHeight() % c.rows, 0) << c.base;
    }
    // The board dialog and the picker place their page buttons 60 px wide.
    EXPECT_EQ(Picture("trick_button_gray.png")->GetWidth(), 60);
    EXPECT_EQ(Picture("page_button_gray.png")->GetWidth(), 60);
}

TEST(ImageFolder, EveryPictureDecodesWithBinaryAlpha)
{
    std::vector<std::string> names;
    // This takes in each entry of the folder and not a fixed list, so a newly added picture is
    // checked without a change here, and a file that is no picture makes the test fail.
    for (const auto& entry : std::filesystem::directory_iterator(kImages))
        names.push_back(entry.path().filename().string());
    // With an empty folder the loop below would check nothing and the test would pass, so
    // emptiness is a failure of its own.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::unique_ptr<Gdiplus::Image> image = Picture(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_TRUE(HasBinaryAlpha(image->Pixels())) << name;
    }
}

TEST(StyleLibrary, HoldsFacesOfThirteenByFiveCellsAndABackOfOneCell)
{
    Library style(kBin + "/veskres01.dll");
    ASSERT_TRUE(style.Loaded());
    std::optional<Surface> large = style.Bitmap("CARDS_LARGE"), small = style.Bitmap("CARDS_SMALL");
    std::optional<Surface> back = style.Bitmap("CARDS_BACK"), pattern = style.Bitmap("TABLE_BK2");
    ASSERT_TRUE(large && small && back && pattern);
    for (const Surface* faces : {&*large, &*small}) {
        // A card's width is the bitmap's width divided by 13 and its height the bitmap's height
        // divided by 5. A width of 923 px gives cells of 71 px, while 925 px would leave 2 px that
        // belong to no card.
        EXPECT_EQ(faces->Width() % 13, 0);
        EXPECT_EQ(faces->Height() % 5, 0);
        // A hand fans its cards 13 to 15 px apart; the cards must be wider than that.
        EXPECT_GT(faces->Width() / 13, 15);
    }
    EXPECT_GT(large->Width(), small->Width());
    EXPECT_EQ(SizeOf(*back), (Size{large->Width() / 13, large->Height() / 5}));
    EXPECT_FALSE(pattern->IsNull());
    // The two jokers are different cards.
    Surface smallJoker = large->Copy({0, 4 * back->Height(), back->Width(), 5 * back->Height()});
    // The rectangle holds left, top, right and bottom edges, not a width and height. This cell is
    // the second of the row that starts four card heights down, and the small joker's is the
    // first.
    Surface bigJoker = large->Copy({back->Width(), 4 * back->Height(), 2 * back->Width(), 5 * back->Height()});
    // std::equal reads as many pixels from the second range as the first one has. Both copies are
    // one card back in size, so it stays inside.
    EXPECT_FALSE(std::equal(smallJoker.Pixels().begin(), smallJoker.Pixels().end(), bigJoker.Pixels().begin()));
}

TEST(StyleLibrary, HoldsTheFrameBarsIconsAndDialogBitmaps)
{
    Library style(kBin + "/veskres01.dll");
    ASSERT_TRUE(style.Loaded());
    // A frame and a bar draw every part with the first part's size.
    std::vector<std::vector<std::string>> groups = {{"IDB_TITLE1", "IDB_TITLE2", "IDB_TITLE3"},
                                                    {"IDB_BORDER41", "IDB_BORDER42", "IDB_BORDER43"},
                                                    {"IDB_LISTLEFT", "IDB_LISTRIGHT"}};
    // The names come from adding the part number to the frame's base. Base 50 gives 51, 53 to 58
    // and 59, while base 60 gives 61, 63 to 68 and 62, so each frame has eight parts but 50 uses 9
    // where the others use 2.
    for (int frame : {50, 60, 80}) {
        std::vector<std::string> parts;
        for (int part : {1, 3, 4, 5, 6, 7, 8})
            parts.push_back("IDB_BORDER" + std::to_string(frame + part));
        parts.push_back("IDB_BORDER" + std::to_string(frame + (frame == 50 ? 9 : 2)));
        groups.push_back(parts);
    }
    for (const std::vector<std::string>& group : groups) {
        std::optional<Surface> first = style.Bitmap(group.front());
        ASSERT_TRUE(first) << group.front();
        for (const std::string& name : group) {
            std::optional<Surface> part = style.Bitmap(name);
            ASSERT_TRUE(part) << name;
            EXPECT_EQ(SizeOf(*part), SizeOf(*first)) << name;
        }
    }
    // The client frame fills inside 5 px; its parts must cover that band.
    EXPECT_GE(style.Bitmap("IDB_BORDER51")->Width(), 5);
    // Number returns an optional, and an empty one never equals a height, so a missing skin value
    // fails this check instead of being dereferenced.
    EXPECT_EQ(style.Bitmap("IDB_TITLE1")->Height(), style.Number(113)) << "the title bar is as high as its bitmaps";
    EXPECT_EQ(style.Bitmap("IDB_LISTLEFT")->Height(), 46) << "the score list's title band";
    for (const char* name : {"IDB_LISTMID", "IDB_DLG_BUTTON_BK", "IDB_SEPERATOR", "TABLE_CENTER1"})
        EXPECT_TRUE(style.Bitmap(name)) << name;
    for (const char* name : {"CAPTION_CLOSE", "CAPTION_MAX", "CAPTION_MIN", "CAPTION_NORMAL"}) {
        std::optional<Surface> icon = style.Icon(name);
        ASSERT_TRUE(icon) << name;
        EXPECT_EQ(SizeOf(*icon), (Size{*style.Number(135), *style.Number(136)})) << name;
    }
}

TEST(StyleLibrary, SkinValuesAreNumbersAndNameTheImageFolder)
{
    Library style(kBin + "/veskres01.dll");
    ASSERT_TRUE(style.Loaded());
    // Every value the frame reads; a missing one would become 0.
    for (UINT id : {101, 102, 103, 104, 106, 107, 108, 110, 112, 113, 114, 115, 116, 118, 119, 120, 121, 124,
                    125, 126, 127, 128, 130, 131, 132, 133, 134, 135, 136, 137, 141, 142, 143, 144, 145, 146, 148}) {
        std::optional<int> value = style.Number(id);
        ASSERT_TRUE(value) << id << " \"" << style.String(id) << "\"";
        EXPECT_LT(style.String(id).size(), 20u) << id;
        // Ids 107 to 136 are sizes, except 130, and must lie between 0 and 32767 to fit a signed
        // 16-bit integer. The other ids need only be numbers, so they may be negative.
        if (id >= 107 && id <= 136 && id != 130) {
            EXPECT_TRUE(*value >= 0 && *value <= INT16_MAX) << id << " is a size";
        }
    }
    std::string folder = style.String(147);
    EXPECT_TRUE(!folder.empty() && folder.size() <= 31 && IsPlainFileName(folder, "skin value 147"));
    // The paths are compared as text, so the skin value must spell the folder just as kImages
    // does, upper and lower case included.
    EXPECT_EQ(kBin + "/" + folder, kImages) << "the frame and the table read one image folder";
}

TEST(StyleLibrary, StripsOfTheTitleBarStayApartAndInside)
{
    Library style(kBin + "/veskres01.dll");
    ASSERT_TRUE(style.Loaded());
    std::unique_ptr<Gdiplus::Image> setup = Picture("setup_gray.png"), caption = Picture("icon_1.png");
    ASSERT_TRUE(setup && caption);
    // The frame's layout with the narrowest right pane it starts with (300 px) on a 1024 px client.
    const int client = 1024, pane = 300;
    int tableRight = *style.Number(114) + client - pane;
    // Centres the setup strip between the table's right edge and the right border. If values 114
    // and 116 were both 4 and the strip 200 px wide, tableRight would be 728, the free space 292
    // and setupLeft 728 + 92 / 2 = 774.
    int setupLeft = tableRight + (client - *style.Number(116) - tableRight - setup->GetWidth()) / 2;
    int captionLeft = client - GetSystemMetrics(SM_CXFRAME) - 8 - caption->GetWidth();
    // The strips may touch but not overlap.
    EXPECT_LE(setupLeft + setup->GetWidth(), captionLeft);
    // Each strip must also fit the title bar's height, value 113: in a bar of 30 px, a strip of 24
    // px may start no lower than 6.
    for (auto [top, height] : {std::pair{*style.Number(148), setup->GetHeight()}, {*style.Number(128), caption->GetHeight()}})
        EXPECT_TRUE(top >= 0 && top + height <= *style.Number(113)) << top << "+" << height;
}

TEST(Sounds, EveryNamedSoundIsAShortWaveThatPlays)
{
    struct Case {
        const char* library;
        const char* name;
    };
    // The record of played sounds is not tied to this test, so it is emptied first. Otherwise
    // sounds played earlier would spoil the count of ten below.
    ClearSoundsPlayed();
    for (Case c : {Case{"veskres01.dll", "IDW_ADV"}, Case{"veskres01.dll", "IDW_FINDMESSAGE"},
                   Case{"veskres01.dll", "IDW_FAIL"}, Case{"veskres01.dll", "IDW_ONLINE"},
                   Case{"veskres01.dll", "IDW_OFFLINE"}, Case{"veskres01.dll", "IDW_ISYOU"},
                   Case{"veskres01.dll", "IDW_SEND"}, Case{"veskres01.dll", "IDW_BOMB"},
                   Case{"VeskTable.dll", "IDW_PING"}, Case{"VeskTable.dll", "IDW_DEAL"}}) {
        Library library(kBin + "/" + c.library);
        ASSERT_TRUE(library.Loaded()) << c.library;
        std::span<const uint8_t> wave = library.Data(c.name, RT_WAVE);
        ASSERT_FALSE(wave.empty()) << c.name;
        EXPECT_LT(wave.size(), 48000u) << c.name << " stays short";
        EXPECT_TRUE(PlaySound(wave, SND_ASYNC | SND_MEMORY, c.name)) << c.name;
    }
    EXPECT_EQ(SoundsPlayed().size(), 10u);
    PlaySound({}, SND_ASYNC | SND_MEMORY);
    // Emptied again so that nothing played here is left for a later test to count.
    ClearSoundsPlayed();
}

TEST(PictureLibrary, NamesIconsAndBitmapsItHolds)
{
    Library picture(kBin + "/picture11.dll");
    ASSERT_TRUE(picture.Loaded());
    // These strings hold the names of icons, so each lookup takes two steps: from id to name, then
    // from name to resource. A wrong name fails just like a missing icon, which is why the message
    // prints both id and name.
    for (UINT id = 1237; id <= 1241; ++id) {
        std::optional<Surface> icon = picture.Icon(picture.String(id));
        ASSERT_TRUE(icon) << id << " " << picture.String(id);
        EXPECT_EQ(SizeOf(*icon), (Size{16, 16})) << id;
    }
    for (UINT id : {1243, 1254, 1288})
        EXPECT_TRUE(picture.Bitmap(picture.String(id))) << id << " " << picture.String(id);
    for (UINT id = 1281; id <= 1287; ++id)
        EXPECT_TRUE(picture.Number(id)) << id;
    std::optional<int> statuses = picture.Number(1300);
    ASSERT_TRUE(statuses);
    // The names run from 1301 up to the stem's string 1311.
    EXPECT_TRUE(*statuses >= 1 && *statuses <= 10) << *statuses;
    for (int i = 1; i <= *statuses; ++i) {
        std::optional<Surface> icon = picture.Icon(picture.String(1300 + i));
        ASSERT_TRUE(icon) << 1300 + i;
        EXPECT_EQ(SizeOf(*icon), (Size{16, 16})) << "the person list's status icons are 16 x 16";
    }
    std::string stem = picture.String(1311);
    EXPECT_TRUE(!stem.empty() && stem.size() <= 19 && IsPlainFileName(stem, "string 1311"));
}

TEST(HeadIconLibraries, NumberTheirIconsOnAcrossTheLetters)
{
    // String returns a copy of its own, so the stem stays valid after the temporary Library is
    // freed at the end of this statement.
    std::string stem = Library(kBin + "/picture11.dll").String(1311);
    int running = 0, libraries = 0;
    // The first letter without a library ends the search, so the libraries must follow one another
    // from a without a gap.
    for (char letter = 'a'; letter <= 'j'; ++letter) {
        Library heads(kGame + "/room/" + stem + letter + ".dll");
        if (!heads.Loaded())
            break;
        ++libraries;
        std::optional<int> count = heads.Number(1);
        ASSERT_TRUE(count && *count > 0) << letter;
        // The icon numbers run on from one library to the next. With counts of 5 and 4, the first
        // library must hold IDI_0 to IDI_4 and the second IDI_5 to IDI_8, and running ends at 9.
        for (int n = running; n < running + *count; ++n) {
            std::optional<Surface> icon = heads.Icon("IDI_" + std::to_string(n));
            ASSERT_TRUE(icon) << letter << " IDI_" << n;
            EXPECT_EQ(SizeOf(*icon), (Size{16, 16})) << n;
        }
        running += *count;
    }
    // With no library at all the loop would stop at once without a failure. These minimums rule
    // that out, and two libraries are the fewest that can show the numbering carrying on.
    EXPECT_GE(libraries, 2);
    EXPECT_GE(running, 8);
}

TEST(Catalogues, EveryMagicActionHasAMovieAndAPreview)
{
    CAction_Manager catalogue;
    catalogue.SetFolder(kGame);
    catalogue.LoadConfig();
    // An empty catalogue would skip the loop and pass unnoticed.
    ASSERT_FALSE(catalogue.GetItems().empty());
    for (const std::unique_ptr<CActionItem>& item : catalogue.GetItems()) {
        std::unique_ptr<Gdiplus::Image> movie = Gdiplus::Image::FromFile(item->m_bstrSwf);
        std::unique_ptr<Gdiplus::Image> preview = Gdiplus::Image::FromFile(item->m_bstrPreview);
        EXPECT_GT(movie->GetFrameCount(), 1) << item->m_bstrSwf;
        // Each frame needs a delay of its own, so the two counts must agree.
        EXPECT_EQ(movie->GetFrameDelays().size(), size_t(movie->GetFrameCount())) << item->m_bstrSwf;
        EXPECT_FALSE(preview->IsNull()) << item->m_bstrPreview;
        EXPECT_TRUE(item->m_nShowWidth > 0 && item->m_nShowHeight > 0) << item->m_bstrSwf;
    }
}

TEST(Catalogues, DefaultAvatarsHoldTheCoreTheBoardsShow)
{
    CAvact_Manager catalogue;
    catalogue.SetFolder(kGame);
    catalogue.LoadConfig();
    auto [width, height] = catalogue.GetOriginSize();
    auto [left, top, right, bottom] = catalogue.GetCoreRect();
    // A board shows the 90 x 160 pixels from the core's top-left corner.
    EXPECT_TRUE(right - left >= 90 && bottom - top >= 160);
    // The 90 x 160 pixels must also lie inside the avatar itself: with the core's corner at (30,
    // 10), the avatar must be at least 120 x 170.
    EXPECT_TRUE(left >= 0 && top >= 0 && left + 90 <= width && top + 160 <= height);
    // One core rectangle serves the avatars of both sexes, so each picture must have exactly the
    // catalogue's origin size, or the same rectangle would cut out a different part of it.
    for (int16_t sex : {0, 1}) {
        TablePerson person;
        person.sex = sex;
        std::unique_ptr<Gdiplus::Image> avatar = Gdiplus::Image::FromFile(catalogue.GetDefaultAvatar(person));
        EXPECT_EQ(avatar->GetWidth(), width) << sex;
        EXPECT_EQ(avatar->GetHeight(), height) << sex;
        EXPECT_GT(avatar->GetFrameCount(), 1) << sex;
    }
}

} // namespace
