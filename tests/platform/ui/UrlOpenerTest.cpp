/*
 * Tests which addresses may go to the program that opens links, and how that program is started.
 * Refused addresses must fail both the check and the opening, and leave a diagnostic. For accepted
 * ones, a recording opener stands in for the real program, and its record is compared with the
 * address.
 */
#include "platform/ui/UrlOpener.h"

#include "platform/sys/Diagnostics.h"
#include "tests/fixtures/RecordingOpener.h"
#include "tests/platform/ui/UiFixture.h"

#include <string>

using namespace platform;

namespace {

using UrlOpenerTest = uitest::UiTest;

} // namespace

TEST_F(UrlOpenerTest, RefusesEverythingButAnAbsoluteHttpOrHttpsAddressOfPlainBytes)
{
    RecordingOpener opener;
    // The last entry is given its length, 19 characters plus a NUL and an "x", because a plain
    // literal would end at the NUL.
    const std::string refused[] = {
        "",
        "www.example.com",
        "//example.com/",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "http:/example.com",
        "http://",
        "https:///path",
        "-http://example.com",
        "http://example.com/a b",
        "http://example.com/\"quoted\"",
        "http://example.com/it's",
        "http://example.com/`id`",
        "http://example.com/\nsecond",
        "http://example.com/\t",
        "http://example.com/\x7f",
        std::string("http://example.com/\0x", 21),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        ClearDiagnostics();
        EXPECT_FALSE(IsOpenableUrl(url));
        EXPECT_FALSE(OpenUrl(url));
        EXPECT_TRUE(DiagnosticsContain("OpenUrl:"));
    }
    // One recorder covers the whole list, so an empty record means that none of these addresses
    // started it.
    EXPECT_FALSE(opener.Recorded(false));
}

TEST_F(UrlOpenerTest, HandsTheAddressToTheOpenerAsItsOneArgumentWithoutAShell)
{
    EXPECT_EQ(UrlOpenerArgv("http://example.com/"), (std::vector<std::string>{"xdg-open", "http://example.com/"}));
    // In a shell the last address would run touch and create "gotcha", with ${IFS} serving as the
    // space. It is accepted because it is passed as an argument and not as a command line.
    const std::string accepted[] = {
        "http://example.com/",
        "HTTPS://Example.com:8443/shop?type=2&subtype=3&roomid=4",
        "https://example.com/$(touch${IFS}gotcha);ls|cat>x",
    };
    for (const std::string& url : accepted) {
        SCOPED_TRACE(url);
        RecordingOpener opener;
        EXPECT_EQ(UrlOpenerArgv(url), (std::vector<std::string>{opener.Program(), url}));
        ASSERT_TRUE(OpenUrl(url));
        // The record holds the argument count, then the argument unchanged.
        EXPECT_EQ(opener.Recorded(), "1\n" + url + "\n");
    }
    EXPECT_FALSE(FileExists("gotcha"));
}

TEST_F(UrlOpenerTest, AnOpenerThatCannotStartIsReported)
{
    // The opener setting outlives the test, so the earlier one is kept and put back at the end.
    const std::string previous = SetUrlOpener("/nonexistent/xdg-open");
    ClearDiagnostics();
    EXPECT_FALSE(OpenUrl("http://example.com/"));
    EXPECT_TRUE(DiagnosticsContain("cannot start"));
    SetUrlOpener(previous);
}
