/*
 * Checks how paths are split, joined and made native, which file names count as plain, and how
 * whole files are written and read back under a size bound. The tests that write files put the
 * process id into their folder's name, so that runs side by side do not meet, and remove the
 * folder at the end.
 */
#include "platform/sys/Path.h"

#include "platform/sys/Diagnostics.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

TEST(Path, SplitsOnEitherSeparator)
{
    struct Case { const char* path; const char* folder; const char* name; };
    // The last separator of either kind decides: "/opt/game\bin" splits at the backslash, and a
    // path without one has an empty folder.
    for (Case c : {Case{"C:\\game\\bin\\veskres01.dll", "C:\\game\\bin", "veskres01.dll"},
                   Case{"/opt/game/bin/x.dll", "/opt/game/bin", "x.dll"},
                   Case{"/opt/game\\bin", "/opt/game", "bin"},
                   Case{"plain", "", "plain"}}) {
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    }
}

TEST(Path, JoinsAsTheSystemDoesAndNativeUsesSlashes)
{
    // The separator is added even after an empty folder.
    EXPECT_EQ(JoinPath("", "picture11.dll"), "\\picture11.dll");
    EXPECT_EQ(NativePath(JoinPath("/opt/game", "config\\actionconfig.ini")), "/opt/game/config/actionconfig.ini");
}

TEST(Path, RefusesDataNamesThatAreNotPlain)
{
    ClearDiagnostics();
    EXPECT_TRUE(IsPlainFileName("avatar01.png", "test"));
    // The explicit length keeps the zero byte in the last name; without it the string would end
    // there and be the plain name "a".
    for (std::string bad : {std::string(""), std::string("../x.png"), std::string("a/b"), std::string("a\\b"),
                            std::string(".."), std::string("a\0b", 3)})
        EXPECT_FALSE(IsPlainFileName(bad, "test")) << bad;
    EXPECT_TRUE(DiagnosticsContain("test: refused file name"));
}

TEST(Path, AtomicWriteReplacesWholeFile)
{
    auto dir = std::filesystem::temp_directory_path() / ("qorb-path-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "f.bin").string();
    ASSERT_TRUE(WriteFileAtomically(file, std::string("one\0two", 7)));
    EXPECT_EQ(ReadWholeFile(file), std::string("one\0two", 7));
    // The write does not create missing parent folders.
    EXPECT_FALSE(WriteFileAtomically((dir / "missing" / "f.bin").string(), "x"));
    EXPECT_FALSE(ReadWholeFile((dir / "none").string()).has_value());
    std::filesystem::remove_all(dir);
}

TEST(Path, ReadsAFileUpToItsBoundAndRefusesMore)
{
    auto dir = std::filesystem::temp_directory_path() / ("qorb-bound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "f.bin").string();
    ASSERT_TRUE(WriteFileAtomically(file, std::string(70000, 'x')));
    struct Case { size_t maxBytes; bool read; };
    // The bound is inclusive: 70000 bytes pass at 70000 and fail at 69999. Zero is a real bound
    // too, not a sign for no limit.
    for (const Case c : {Case{70000, true}, Case{100000, true}, Case{69999, false}, Case{0, false}}) {
        ClearDiagnostics();
        EXPECT_EQ(ReadWholeFile(file, c.maxBytes).has_value(), c.read) << c.maxBytes;
        EXPECT_EQ(DiagnosticsContain("holds more than"), !c.read) << c.maxBytes;
    }
    // A device without an end stops at the bound instead of filling memory.
    EXPECT_FALSE(ReadWholeFile("/dev/zero").has_value());
    std::filesystem::remove_all(dir);
}

} // namespace
