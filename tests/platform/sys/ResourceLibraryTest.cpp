/*
 * Builds small resource packs byte by byte, writes them to a temporary folder and opens them
 * through LoadLibrary, to pin both the pack layout and the lookups on it. SmallPack is the
 * reference: the writer must produce exactly its bytes, the loader must read them back, and
 * Patched changes its fields for the refusal cases. A resource handle gives data only through the
 * module it was found in, and only until FreeLibrary.
 */
#include "platform/sys/ResourceLibrary.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/ResourcePackWriter.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string Le32(uint32_t v)
{
    // The list of chars keeps zero bytes, so the result is four bytes long for every value.
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// One string (id 101, "12") and one sound ("IDW_FAIL", "RIFF").
std::string SmallPack()
{
    // The header takes 24 bytes and each entry 24 more, so the data starts at 72: "12" at 72, the
    // name at 74, "RIFF" at 82, the end at 86. An entry holds kind, id, name offset, name length,
    // data offset and data length, four bytes each.
    return std::string("QORBPACK", 8) + Le32(1) + Le32(2) + Le32(24 + 48 + 2 + 8 + 4) + Le32(0)
           + Le32(1) + Le32(101) + Le32(0) + Le32(0) + Le32(72) + Le32(2)
           + Le32(4) + Le32(0) + Le32(74) + Le32(8) + Le32(82) + Le32(4)
           + "12" + "IDW_FAIL" + "RIFF";
}

std::string Patched(std::string bytes, size_t offset, uint32_t value)
{
    // Four bytes replace four, so the length stays 86 and still agrees with the size field.
    bytes.replace(offset, 4, Le32(value));
    return bytes;
}

class ResourceLibraryFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }
    HMODULE Load(const std::string& bytes)
    {
        std::string path = m_folder.Path() + "\\veskres01.dll";
        EXPECT_TRUE(WriteFileAtomically(path, bytes));
        return LoadLibrary(path);
    }
    TempFolder m_folder{"pack"};
};

TEST(ResourcePackWriter, WritesTheFixedLayout)
{
    ResourcePackWriter writer;
    EXPECT_TRUE(writer.AddString(101, "12"));
    EXPECT_TRUE(writer.Add(ResourceKind::Wave, "IDW_FAIL", "RIFF"));
    // A repeated id or name is refused, names without regard to case, and refused calls must leave
    // no trace in the written bytes.
    EXPECT_FALSE(writer.AddString(101, "again"));
    EXPECT_FALSE(writer.Add(ResourceKind::Wave, "idw_fail", "again"));
    EXPECT_FALSE(writer.Add(ResourceKind::Bitmap, "TWO WORDS", ""));
    EXPECT_FALSE(writer.Add(ResourceKind::Bitmap, "", ""));
    std::string bytes;
    ASSERT_TRUE(writer.Write(bytes));
    EXPECT_EQ(bytes, SmallPack());
}

TEST_F(ResourceLibraryFile, FindsSoundsAndStringsByNameAndId)
{
    HMODULE module = Load(SmallPack());
    ASSERT_NE(module, nullptr);
    HRSRC wave = FindResource(module, "idw_fail", "wave");
    ASSERT_NE(wave, nullptr);
    std::span<const uint8_t> data = LoadResource(module, wave);
    EXPECT_EQ(std::string(data.begin(), data.end()), "RIFF");
    EXPECT_EQ(SizeofResource(module, wave), 4u);
    EXPECT_EQ(FindResource(module, "IDW_FAIL", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(module, "IDW_ADV", RT_WAVE), nullptr);
    EXPECT_EQ(FindResource(nullptr, "IDW_FAIL", RT_WAVE), nullptr);

    char buffer[20];
    EXPECT_EQ(LoadString(module, 101, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "12");
    EXPECT_EQ(LoadString(module, 102, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");

    // Both modules hold equal bytes, so an empty result can come only from a check of the handle's
    // owner.
    HMODULE other = Load(SmallPack());
    EXPECT_TRUE(LoadResource(other, wave).empty()) << "a resource handle belongs to its own module";
    EXPECT_TRUE(FreeLibrary(other));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_TRUE(LoadResource(module, wave).empty());
}

TEST_F(ResourceLibraryFile, LoadStringCutsOnACharacterBoundary)
{
    ResourcePackWriter writer;
    writer.AddString(1311, gbk(u8"头像ab"));
    writer.AddString(1, std::string("3\0junk", 6));
    std::string bytes;
    ASSERT_TRUE(writer.Write(bytes));
    HMODULE module = Load(bytes);
    ASSERT_NE(module, nullptr);
    struct Case { UINT id; int size; std::string expected; };
    // One byte of the size goes to the terminator: size 6 leaves 5 bytes, enough for two 2-byte
    // characters and "a", while size 4 leaves 3 and the second character is dropped whole.
    for (const Case& c : {Case{1311, 20, gbk(u8"头像ab")}, Case{1311, 6, gbk(u8"头像a")}, Case{1311, 4, gbk(u8"头")},
                          Case{1311, 3, gbk(u8"头")}, Case{1311, 2, ""}, Case{1311, 1, ""}, Case{1, 20, "3"}}) {
        char buffer[20];
        // The filler makes a missing terminator show up as trailing X characters.
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(LoadString(module, c.id, buffer, c.size), static_cast<int>(c.expected.size())) << c.size;
        EXPECT_EQ(std::string(buffer), c.expected) << c.size;
    }
    FreeLibrary(module);
}

TEST_F(ResourceLibraryFile, RefusesAnyBadLengthOrOffset)
{
    const std::string good = SmallPack();
    std::string badMagic = good;
    badMagic[0] = 'X';
    struct Case { const char* what; std::string bytes; };
    // From an entry's start, the name length is at +12, the data offset at +16 and the data length
    // at +20. Offset 87 lies past the end at 86, and so does 72 + 15. 0xFFFFFFFF + 2 wraps to 1 in
    // 32 bits, which a plain comparison of the sum would accept.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than the header", good.substr(0, 20)},
        {"truncated", good.substr(0, good.size() - 1)},
        {"longer than its size", good + "x"},
        {"bad magic", badMagic},
        {"other version", Patched(good, 8, 2)},
        {"entry table past the end", Patched(good, 12, 0x10000000)},
        {"unknown kind", Patched(good, 24, 9)},
        {"data offset past the end", Patched(good, 24 + 16, 87)},
        {"data offset wraps", Patched(Patched(good, 24 + 16, 0xFFFFFFFF), 24 + 20, 2)},
        {"data length past the end", Patched(good, 24 + 20, 15)},
        {"data inside the table", Patched(good, 24 + 16, 24)},
        {"name past the end", Patched(good, 48 + 12, 100)},
        {"empty name", Patched(good, 48 + 12, 0)},
        {"string with a name", Patched(good, 24 + 12, 1)},
        {"repeated string id", Patched(Patched(Patched(good, 48, 1), 48 + 4, 101), 48 + 12, 0)},
    };
    for (const Case& c : cases) {
        // Without this, the message of an earlier case would satisfy the check below.
        ClearDiagnostics();
        EXPECT_EQ(Load(c.bytes), nullptr) << c.what;
        EXPECT_TRUE(DiagnosticsContain("refused")) << c.what;
    }
    EXPECT_EQ(LoadLibrary(m_folder.Path() + "/missing.dll"), nullptr);
}

} // namespace
