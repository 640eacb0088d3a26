/*
 * Checks that an IniFile holds what it parsed when it was constructed, finds sections and keys
 * without regard to case, and has nothing to find when the file is missing or too large. The tests
 * write the file into a folder of their own first and construct the reader afterwards.
 */
#include "platform/sys/IniFile.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "tests/fixtures/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using platform::IniFile;

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }

    TempFolder m_folder{"inifile"};
    // Built from m_folder, so it must stay declared after it.
    std::string m_file = m_folder.Path() + "\\catalogue.ini";
};

TEST_F(IniFileTest, KeepsWhatItParsedWhenTheFileChangesLater)
{
    ASSERT_TRUE(platform::WriteFileAtomically(m_file, "[PUBLIC]\nTypeCount=3\n"));
    const IniFile ini(m_file);
    ASSERT_TRUE(platform::WriteFileAtomically(m_file, "[PUBLIC]\ntypecount=9\n"));
    EXPECT_TRUE(ini.IsRead());
    EXPECT_EQ(ini.Find("public", "typecount"), "3");
    EXPECT_EQ(IniFile(m_file).Find("PUBLIC", "TYPECOUNT"), "9");
}

TEST_F(IniFileTest, AMissingOrFarTooLargeFileHasNoSections)
{
    // The filler alone fills the limit, so the 21 bytes of header and key push the file over it.
    ASSERT_TRUE(platform::WriteFileAtomically(m_file, "[PUBLIC]\ntypecount=3\n" +
                                                          std::string(platform::kMaxIniFileBytes, ';')));
    struct Case {
        std::string path;
        bool diagnosed;
    };
    // A missing file is an ordinary case and leaves no diagnostic; /dev/zero has no end, so only a
    // bound on the reading stops it.
    for (const Case& c : {Case{m_file, true}, Case{m_folder.Path() + "/none.ini", false}, Case{"/dev/zero", true}}) {
        platform::ClearDiagnostics();
        const IniFile ini(c.path);
        EXPECT_FALSE(ini.IsRead()) << c.path;
        EXPECT_FALSE(ini.Find("PUBLIC", "typecount")) << c.path;
        EXPECT_EQ(platform::DiagnosticsContain("refused"), c.diagnosed) << c.path;
    }
}

} // namespace
