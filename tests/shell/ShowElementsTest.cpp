/*
 * Builds small resource libraries in a temporary folder, loads them through the skin's show
 * elements and checks which icons, bitmaps and numbers come out. The pictures made here are one
 * pixel whose colour is a number, so comparing colours shows that the right picture landed in the
 * right slot. The head-icon tests go in three steps: set the current directory, load the picture
 * library that gives the stem, then load the lettered libraries from the room folder below that
 * directory. One test reads the game folder's own pictures instead, and the last covers the window
 * list alone.
 */
#include "shell/skin/CTableShowElements.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/shell/SkinPacks.h"

#include <string>

using namespace shelltest;

namespace {

// The colour a head icon of the test's libraries carries: its number.
uint32_t HeadIconColour(int n) { return 0x100 + uint32_t(n); }

// The top byte, the alpha, is masked off so that an opaque pixel equals the plain number it was
// made from. A null image gives 0, which no head icon has because their colours start at 0x100, so
// a missing icon fails the comparison.
uint32_t ColourOf(const Gdiplus::Image* image) { return image ? image->Pixels().Pixel(0, 0) & 0xFFFFFF : 0; }

class ShowElementsTest : public ::testing::Test {
protected:
    // A head-icon library of `count` icons numbered from `first`, with the count string as given.
    void WriteHeadIconPack(char letter, const std::string& countText, int first, int count,
                           const std::string& stem = "headicon")
    {
        Pack pack;
        pack.strings[IDS_HEADICON_COUNT] = countText;
        // The names carry the number across all libraries, not the place within one: first 3 and
        // count 2 write IDI_3 and IDI_4.
        for (int n = first; n < first + count; ++n)
            pack.icons.emplace_back("IDI_" + std::to_string(n), PixelPng(HeadIconColour(n)));
        pack.Write(folder.Path() + "/room/" + stem + letter + ".dll");
    }
    // Leaves the elements with a stem and a directory but no head icons. A test calls
    // LoadExtensionDlls itself and may write the room libraries before or after this.
    void LoadPicturePack(const std::string& stem, const std::string& statusCount = "0")
    {
        Pack pack;
        pack.strings[IDS_PIC_HEADICON_STEM] = stem;
        pack.strings[IDS_PIC_STATUS_ICON_COUNT] = statusCount;
        picture = std::make_unique<LoadedPack>(pack, folder.Path() + "/picture11.dll");
        elements.GetPersonListShowElements().SetCurrentDirectory(folder.Path());
        elements.LoadResources(picture->Get());
    }
    CTable_PersonListShowElements& PersonList() { return elements.GetPersonListShowElements(); }

    // Members are destroyed in reverse order: the elements first, then the library they were
    // loaded from, then the folder that holds its file.
    TempFolder folder{"elements"};
    std::unique_ptr<LoadedPack> picture;
    CTableShowElements elements;
};

TEST_F(ShowElementsTest, HeadIconsAreNumberedAcrossTheLibraries)
{
    WriteHeadIconPack('a', "3", 0, 3);
    WriteHeadIconPack('b', "2", 3, 2);
    // Without a library for 'c' the one for 'd' is never reached.
    WriteHeadIconPack('d', "4", 5, 4);
    LoadPicturePack("headicon");
    PersonList().LoadExtensionDlls();
    // Libraries a and b give 3 + 2 = 5 icons. If d were reached as well, there would be 3
    // libraries and 9 icons.
    EXPECT_EQ(PersonList().GetLoadedDllCount(), 2u);
    EXPECT_EQ(PersonList().GetHeadIconCount(), 5);
    const auto& icons = PersonList().GetHeadIcons();
    ASSERT_EQ(icons.size(), 5u);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(ColourOf(icons[size_t(n)].get()), HeadIconColour(n)) << n;
    // Loaded once: a second call adds nothing.
    PersonList().LoadExtensionDlls();
    EXPECT_EQ(PersonList().GetHeadIconCount(), 5);
}

TEST_F(ShowElementsTest, WithoutLibrariesNothingLoadsAndTheNextCallTriesAgain)
{
    LoadPicturePack("headicon");
    PersonList().LoadExtensionDlls();
    EXPECT_EQ(PersonList().GetLoadedDllCount(), 0u);
    EXPECT_EQ(PersonList().GetHeadIconCount(), 0);
    // The library appears only after the failed attempt. The picture library is not loaded again,
    // so the next call has to work from the stem and directory it already has.
    WriteHeadIconPack('a', "1", 0, 1);
    PersonList().LoadExtensionDlls();
    EXPECT_EQ(PersonList().GetHeadIconCount(), 1);
}

TEST_F(ShowElementsTest, HeadIconCountsThatAreBadOrHugeAreCut)
{
    struct Case {
        const char* countText;
        int present; // icons the library holds
        int32_t expected;
    };
    const Case cases[] = {
        {"-5", 2, 0},
        {"many", 2, 0},
        {"", 2, 0},
        {"2", 1, 2}, // a missing icon keeps its number as null
        {"999999", 3, CPersonListShowElements::kMaxHeadIcons},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one case's library out of the next.
        TempFolder caseFolder{"headicons"};
        Pack pack;
        pack.strings[IDS_HEADICON_COUNT] = c.countText;
        for (int n = 0; n < c.present; ++n)
            pack.icons.emplace_back("IDI_" + std::to_string(n), PixelPng(HeadIconColour(n)));
        pack.Write(caseFolder.Path() + "/room/facea.dll");
        Pack pictures;
        pictures.strings[IDS_PIC_HEADICON_STEM] = "face";
        LoadedPack library(pictures, caseFolder.Path() + "/picture11.dll");
        CTable_PersonListShowElements personList;
        personList.SetCurrentDirectory(caseFolder.Path());
        personList.LoadResources(library.Get());
        personList.LoadExtensionDlls();
        // The library counts as loaded even when its count text yields no icons.
        EXPECT_EQ(personList.GetLoadedDllCount(), 1u) << c.countText;
        EXPECT_EQ(personList.GetHeadIconCount(), c.expected) << c.countText;
        // The list is as long as the accepted count, not as the icons present: "2" with one icon
        // gives two entries, "999999" with three gives kMaxHeadIcons.
        EXPECT_EQ(personList.GetHeadIcons().size(), size_t(c.expected)) << c.countText;
    }
}

TEST_F(ShowElementsTest, AStemThatIsNoPlainNameLoadsNoLibrary)
{
    WriteHeadIconPack('a', "1", 0, 1, "head");
    for (const char* stem : {"../room/head", "x/head", "..", "a\\b"}) {
        CTable_PersonListShowElements personList;
        Pack pictures;
        pictures.strings[IDS_PIC_HEADICON_STEM] = stem;
        LoadedPack library(pictures, folder.Path() + "/picture11.dll");
        personList.SetCurrentDirectory(folder.Path() + "/room");
        personList.LoadResources(library.Get());
        // Cleared after LoadResources and for each stem, so the message checked below must come
        // from this call of LoadExtensionDlls.
        platform::ClearDiagnostics();
        personList.LoadExtensionDlls();
        EXPECT_EQ(personList.GetLoadedDllCount(), 0u) << stem;
        // A file that is not there would also leave the count at 0. The message is what shows that
        // the stem itself was turned down.
        EXPECT_TRUE(platform::DiagnosticsContain("head-icon stem (1311)")) << stem;
    }
}

TEST_F(ShowElementsTest, TheStemKeepsNineteenBytesCutOnACharacterBoundary)
{
    // 18 ASCII bytes and a two-byte character: the character does not fit.
    LoadPicturePack("abcdefghijklmnopqr" + platform::gbk(u8"头") + "z");
    // The character would take bytes 19 and 20, one past the limit, so it is dropped whole. The z
    // behind it would fit in byte 19 but is not pulled forward: the text ends at the cut.
    EXPECT_EQ(PersonList().GetStem(), "abcdefghijklmnopqr");
}

TEST_F(ShowElementsTest, StatusIconsAreCappedAtTen)
{
    const std::pair<const char*, size_t> cases[] = {{"3", 3}, {"10", 10}, {"11", 10}, {"100000", 10}, {"-1", 0}, {"x", 0}};
    for (const auto& [count, expected] : cases) {
        Pack pack;
        pack.strings[IDS_PIC_STATUS_ICON_COUNT] = count;
        // Twelve icons are present, so a result of ten comes from the cap and not from a lack of
        // pictures. The name of icon i is the string i places after the count's id.
        for (UINT i = 1; i <= 12; ++i) {
            pack.strings[IDS_PIC_STATUS_ICON_COUNT + i] = "STATUS" + std::to_string(i);
            pack.icons.emplace_back("STATUS" + std::to_string(i), PixelPng(i));
        }
        LoadedPack library(pack, folder.Path() + "/picture11.dll");
        CTable_PersonListShowElements personList;
        personList.LoadResources(library.Get());
        // Asserted because the loop below indexes the list up to the expected size. Icon i was
        // made with colour i counting from 1, hence i + 1 for index i.
        ASSERT_EQ(personList.GetStatusIcons().size(), expected) << count;
        for (size_t i = 0; i < expected; ++i)
            EXPECT_EQ(ColourOf(personList.GetStatusIcons()[i].get()), i + 1) << count;
    }
}

TEST_F(ShowElementsTest, PictureLibraryValuesFillThePersonListAndCaption)
{
    Pack pack;
    // 1284 is read back as the background colour: 16777215 is 0xFFFFFF.
    const std::pair<UINT, const char*> numbers[] = {{1281, "20"}, {1282, "18"}, {1283, "16"}, {1284, "16777215"},
                                                    {1285, "5"},  {1286, "6"},  {1287, "7"}};
    for (const auto& [id, text] : numbers)
        pack.strings[id] = text;
    pack.strings[IDS_PIC_PERSONLIST_BITMAP] = "IDB_PERSONLIST_BK";
    pack.bitmaps.emplace_back("IDB_PERSONLIST_BK", PixelPng(0x123456));
    // The four caption icons are named by consecutive string ids, and the colours 0x10 to 0x13
    // tell their slots apart.
    for (UINT i = 0; i < 4; ++i) {
        pack.strings[IDS_PIC_CAPTION_ICON_FIRST + i] = "CAPTION" + std::to_string(i);
        pack.icons.emplace_back("CAPTION" + std::to_string(i), PixelPng(0x10 + i));
    }
    pack.strings[IDS_PIC_CAPTION_BITMAP_LIST] = "IDB_CAPTION_LIST";
    pack.bitmaps.emplace_back("IDB_CAPTION_LIST", PixelPng(0x20));
    // 1241 and 1254 name pictures the library lacks: they stay null.
    pack.strings[IDS_PIC_CAPTION_ICON_EXTRA] = "NOT_THERE";
    LoadedPack library(pack, folder.Path() + "/picture11.dll");
    elements.LoadResources(library.Get());

    // This and the caption below are references into the fixture's elements, so the checks after
    // FreeResources see the emptied state.
    const auto& list = elements.GetPersonListShowElements();
    EXPECT_EQ(list.GetSkin1281(), 20);
    EXPECT_EQ(list.GetSkin1282(), 18);
    EXPECT_EQ(list.GetSkin1283(), 16);
    EXPECT_EQ(list.GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(list.GetSkin1285(), 5);
    EXPECT_EQ(list.GetSkin1286(), 6);
    EXPECT_EQ(list.GetSkin1287(), 7);
    EXPECT_EQ(ColourOf(list.GetBkBitmap()), 0x123456u);
    auto& caption = elements.GetCaptionShowElements();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ColourOf(caption.GetIcon(i)), 0x10 + i);
    EXPECT_EQ(caption.GetExtraIcon(), nullptr);
    EXPECT_EQ(ColourOf(caption.GetBitmap(0)), 0x20u);
    EXPECT_EQ(caption.GetBitmap(1), nullptr);

    // The library is local to the test and is unloaded before the fixture's elements are
    // destroyed, so the pictures are given up first.
    elements.FreeResources();
    EXPECT_EQ(caption.GetIcon(0), nullptr);
    EXPECT_EQ(list.GetBkBitmap(), nullptr);
}

TEST_F(ShowElementsTest, ANullPictureLibraryLeavesEmptyElements)
{
    // Null stands for a picture library that could not be loaded: numbers read as 0, lists are
    // empty and single pictures are null.
    elements.LoadResources(nullptr);
    EXPECT_EQ(PersonList().GetSkin1281(), 0);
    EXPECT_TRUE(PersonList().GetStatusIcons().empty());
    EXPECT_EQ(elements.GetCaptionShowElements().GetIcon(0), nullptr);
}

TEST_F(ShowElementsTest, TheShippedIconsLoadFromTheGameFolder)
{
    const std::string game = QORB_GAME_DIR;
    const HMODULE library = LoadLibrary(game + "/bin/picture11.dll");
    ASSERT_NE(library, nullptr);
    PersonList().SetCurrentDirectory(game);
    elements.LoadResources(library);
    // A null icon gives false, so a missing picture fails the check without being dereferenced.
    auto sixteen = [](const Gdiplus::Image* icon) { return icon && icon->GetWidth() == 16 && icon->GetHeight() == 16; };
    const auto& caption = elements.GetCaptionShowElements();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(sixteen(caption.GetIcon(i))) << "caption icon " << i;
    EXPECT_TRUE(sixteen(caption.GetExtraIcon()));
    ASSERT_EQ(PersonList().GetStatusIcons().size(), 10u);
    for (const auto& icon : PersonList().GetStatusIcons())
        EXPECT_TRUE(sixteen(icon.get()));
    PersonList().LoadExtensionDlls();
    // The number of head icons depends on the libraries in the game folder, so only their presence
    // is required.
    EXPECT_GT(PersonList().GetHeadIconCount(), 0);
    for (const auto& icon : PersonList().GetHeadIcons())
        EXPECT_TRUE(sixteen(icon.get()));
    // The icons are drawn with their transparency: the caption's close box is not a square.
    const platform::Surface& close = caption.GetIcon(0)->Pixels();
    // The top byte is the alpha. A corner of the 16 x 16 icon is compared with its middle, and a
    // fully opaque square would have the same value at both.
    EXPECT_NE(close.Pixel(0, 0) >> 24, close.Pixel(8, 8) >> 24);
    // The surface above belongs to the caption's icon and must not be used after this.
    elements.FreeResources();
    FreeLibrary(library);
}

TEST(MFCShowElementTest, RegistersEachWindowOnceWithItsNotifyWindow)
{
    CMFCShowElement element;
    // A CWnd's address serves as its HWND here, so the windows need not be created.
    CWnd a, b, na, nb;
    element.AddWindow(&a, &na);
    element.AddWindow(&b, &nb);
    // A window already listed is not added again, and its notify window stays &na: the later &nb
    // does not replace it.
    element.AddWindow(&a, &nb);
    EXPECT_EQ(element.Windows(), (std::vector<HWND>{&a, &b}));
    EXPECT_EQ(element.NotifyWindows(), (std::vector<HWND>{&na, &nb}));
    // &na is known only as a notify window, so removing it changes nothing.
    element.RemoveWindow(&na);
    EXPECT_EQ(element.Windows().size(), 2u);
    // The notify window goes along with its window, which keeps the two lists matched by index.
    element.RemoveWindow(&a);
    EXPECT_EQ(element.Windows(), (std::vector<HWND>{&b}));
    EXPECT_EQ(element.NotifyWindows(), (std::vector<HWND>{&nb}));
}

} // namespace
