/*
 * Writes small settings files and checks what loading them does to the global protocol settings.
 * Loading changes only the values that the file gives in valid form; the others stay, and a
 * malformed one leaves a diagnostic. Settings and diagnostics outlive a test, so the fixture
 * resets both at the start.
 */
#include "protocol/ProtocolSettings.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ProtocolSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A directory per test name keeps tests apart; removing it first clears what an aborted
        // run left behind.
        m_dir = std::filesystem::temp_directory_path() / ("qorb-protocol-" + std::string(info->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "settings.ini").string();
        SetProtocolSettings(ProtocolSettings{});
        platform::ClearDiagnostics();
    }
    void TearDown() override
    {
        SetProtocolSettings(ProtocolSettings{});
        std::filesystem::remove_all(m_dir);
    }
    void Write(std::string_view content) { ASSERT_TRUE(platform::WriteFileAtomically(m_path, content)); }

    std::filesystem::path m_dir;
    std::string m_path;
};

// Section and key names match in any case, spaces around the equals sign are dropped, and the same
// key in another section is ignored. The numbers include both ends of the range, 0 and 4294967295.
TEST_F(ProtocolSettingsFile, ProtocolSectionOverridesEveryValue)
{
    Write("[other]\nTrailerSalt=1\n[Protocol]\nheaderdigestsalt = AbC9\nTrailerSalt=287454020\n"
          "PreSessionSalt1=4294967295\nPreSessionSalt2=0\n");
    LoadProtocolSettings(m_path);
    const ProtocolSettings expected{{'A', 'b', 'C', '9'}, 287454020u, 0xFFFFFFFFu, 0u};
    EXPECT_EQ(GetProtocolSettings(), expected);
}

TEST_F(ProtocolSettingsFile, MissingFileOrKeysKeepTheValues)
{
    // Nothing has been written yet, so the path names no file.
    LoadProtocolSettings(m_path);
    EXPECT_EQ(GetProtocolSettings(), ProtocolSettings{});

    Write("[protocol]\nPreSessionSalt2=77\n");
    LoadProtocolSettings(m_path);
    ProtocolSettings expected;
    expected.kPreSessionSalt2 = 77;
    EXPECT_EQ(GetProtocolSettings(), expected);
}

// The numbers fail on trailing letters, a sign and 2^32, one above the maximum. The last salt has
// 4 bytes, but two are not ASCII.
TEST_F(ProtocolSettingsFile, MalformedValuesKeepTheValuesWithADiagnostic)
{
    struct Case {
        const char* line;
        const char* diagnostic;
    } cases[] = {
        {"TrailerSalt=12ab", "TrailerSalt is not a 32-bit decimal number"},
        {"TrailerSalt=-1", "TrailerSalt is not a 32-bit decimal number"},
        {"PreSessionSalt1=4294967296", "PreSessionSalt1 is not a 32-bit decimal number"},
        {"HeaderDigestSalt=abc", "HeaderDigestSalt must be 4 ASCII characters"},
        {"HeaderDigestSalt=abcde", "HeaderDigestSalt must be 4 ASCII characters"},
        {"HeaderDigestSalt=ab\xB0\xA1", "HeaderDigestSalt must be 4 ASCII characters"},
    };
    for (const Case& c : cases) {
        // Cases share diagnostic texts, so an old one would satisfy the check of the next case.
        platform::ClearDiagnostics();
        Write(std::string("[protocol]\n") + c.line + "\n");
        LoadProtocolSettings(m_path);
        EXPECT_EQ(GetProtocolSettings(), ProtocolSettings{}) << c.line;
        EXPECT_TRUE(platform::DiagnosticsContain(c.diagnostic)) << c.line;
    }
}

} // namespace
