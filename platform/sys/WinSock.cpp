/*
 * Negotiates the Winsock version and passes start-up and clean-up on to the platform's start-up
 * bookkeeping, which is reached only after the arguments have been accepted.
 */
#include "platform/sys/WinSock.h"

#include "platform/sys/PlatformStartup.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<WORD> g_highVersion = MAKEWORD(2, 2);

// Versions order by major, then minor.
int VersionOrder(WORD version)
{
    // The major version sits in the low byte, so it is swapped upwards: 2.1 is 0x0102 but orders
    // as 0x0201, above 1.2, which orders as 0x0102.
    return HIBYTE(version) | (LOBYTE(version) << 8);
}

} // namespace

int WSAStartup(WORD versionRequested, WSADATA* data)
{
    if (!data) return WSASYSNOTREADY;
    if (VersionOrder(versionRequested) < VersionOrder(MAKEWORD(1, 1))) return WSAVERNOTSUPPORTED;
    if (!platform::BeginStartup(platform::StartupCall::WSAStartup)) return WSASYSNOTREADY;
    WORD high = g_highVersion.load();
    data->wHighVersion = high;
    data->wVersion = std::min(versionRequested, high, [](WORD a, WORD b) { return VersionOrder(a) < VersionOrder(b); });
    return 0;
}

int WSACleanup()
{
    return platform::EndStartup(platform::StartupCall::WSAStartup, "WSACleanup") ? 0 : SOCKET_ERROR;
}

namespace platform {

void SetWinsockHighVersion(WORD version)
{
    g_highVersion = version;
}

} // namespace platform
