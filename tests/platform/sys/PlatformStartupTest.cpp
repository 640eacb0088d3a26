/*
 * Checks the start and stop calls of Winsock, COM, OLE and GDI+: the version agreed on, failures
 * made on demand, and the count of open starts. Faults, the offered Winsock version and the
 * diagnostics are shared by the whole process, so the fixture sets them when it is built and
 * resets the faults and the version when it goes. The tests undo each start that succeeds, which
 * brings the counts back to zero.
 */
#include "platform/sys/PlatformStartup.h"

#include "platform/com/ComActivation.h"
#include "platform/com/Ole.h"
#include "platform/gfx/GdiplusStartup.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/WinSock.h"

#include <gtest/gtest.h>

using platform::StartupCall;

namespace {

class PlatformStartup : public ::testing::Test {
protected:
    PlatformStartup()
    {
        platform::ClearStartupFaults();
        platform::SetWinsockHighVersion(MAKEWORD(2, 2));
        platform::ClearDiagnostics();
    }
    ~PlatformStartup() override
    {
        platform::ClearStartupFaults();
        platform::SetWinsockHighVersion(MAKEWORD(2, 2));
    }
};

TEST_F(PlatformStartup, WinsockAgreesOnTheLowerOfTheAskedAndTheOfferedVersion)
{
    // MAKEWORD puts the major number in the low byte, so comparing the words as plain numbers
    // would go wrong: 1.2 is 513 and 2.0 is 2.
    struct Case {
        WORD requested;
        WORD offered;
        int result;
        WORD agreed;
    } cases[] = {
        {MAKEWORD(2, 0), MAKEWORD(2, 2), 0, MAKEWORD(2, 0)},
        {MAKEWORD(2, 2), MAKEWORD(2, 2), 0, MAKEWORD(2, 2)},
        {MAKEWORD(3, 0), MAKEWORD(2, 2), 0, MAKEWORD(2, 2)},
        // Versions order by their major number first: 1.2 is below 2.0.
        {MAKEWORD(2, 0), MAKEWORD(1, 2), 0, MAKEWORD(1, 2)},
        {MAKEWORD(1, 0), MAKEWORD(2, 2), WSAVERNOTSUPPORTED, 0},
    };
    for (const Case& c : cases) {
        platform::SetWinsockHighVersion(c.offered);
        WSADATA data;
        EXPECT_EQ(WSAStartup(c.requested, &data), c.result) << c.requested;
        // A refused start leaves nothing to compare and must not be followed by a cleanup, which
        // would have no start to undo.
        if (c.result != 0) continue;
        EXPECT_EQ(data.wVersion, c.agreed) << c.requested;
        // The high version is the offered one even when less is agreed: asking for 2.0 where 2.2
        // is offered gives 2.0 here and 2.2 there.
        EXPECT_EQ(data.wHighVersion, c.offered);
        EXPECT_EQ(WSACleanup(), 0);
    }
    EXPECT_EQ(platform::StartedCount(StartupCall::WSAStartup), 0);
}

TEST_F(PlatformStartup, EveryStartCanBeMadeToFailAndCountsNothingThen)
{
    platform::FailStartupCall(StartupCall::WSAStartup);
    platform::FailStartupCall(StartupCall::OleInitialize);
    platform::FailStartupCall(StartupCall::CoInitialize);
    platform::FailStartupCall(StartupCall::GdiplusStartup);
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 0), &data), WSASYSNOTREADY);
    EXPECT_EQ(OleInitialize(nullptr), E_FAIL);
    EXPECT_EQ(CoInitialize(nullptr), E_FAIL);
    // Starts at zero so that the check below shows a failed start handing out no token.
    uintptr_t token = 0;
    Gdiplus::GdiplusStartupInput input;
    EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::GenericError);
    EXPECT_EQ(token, 0u);
    for (StartupCall call : {StartupCall::WSAStartup, StartupCall::OleInitialize, StartupCall::CoInitialize,
                             StartupCall::GdiplusStartup})
        EXPECT_EQ(platform::StartedCount(call), 0) << int(call);
}

TEST_F(PlatformStartup, StartsAreCountedAndAnUndoWithoutAStartIsADiagnostic)
{
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(platform::StartedCount(StartupCall::CoInitialize), 2);
    CoUninitialize();
    CoUninitialize();
    EXPECT_FALSE(platform::DiagnosticsContain("nothing started"));
    // The third undo for two starts must leave the count at zero, not take it to -1. The call
    // returns nothing, so the diagnostic is its only report, while WSACleanup below can return an
    // error.
    CoUninitialize();
    EXPECT_TRUE(platform::DiagnosticsContain("CoUninitialize: nothing started"));
    EXPECT_EQ(platform::StartedCount(StartupCall::CoInitialize), 0);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
}

TEST_F(PlatformStartup, GdiplusShutsDownOnlyATokenItHandedOut)
{
    uintptr_t token = 0;
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
    EXPECT_NE(token, 0u);
    // A token that was never handed out must leave the running start counted.
    Gdiplus::GdiplusShutdown(token + 1000);
    EXPECT_TRUE(platform::DiagnosticsContain("GdiplusShutdown: unknown token"));
    EXPECT_EQ(platform::StartedCount(StartupCall::GdiplusStartup), 1);
    Gdiplus::GdiplusShutdown(token);
    // The token is spent after the first shutdown, so the repeat must not lower the count again.
    Gdiplus::GdiplusShutdown(token);
    EXPECT_EQ(platform::StartedCount(StartupCall::GdiplusStartup), 0);

    // The default version in the input was accepted above; this one is refused.
    input.GdiplusVersion = 2;
    EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::InvalidParameter);
}

} // namespace
