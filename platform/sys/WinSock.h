#pragma once
// Windows Sockets start-up and clean-up. Sockets themselves need no start-up here; the
// calls keep the system's order of start-up and shut-down, and their count.

#include "platform/sys/WinTypes.h"

#include <cstdint>

using WORD = uint16_t;

constexpr WORD MAKEWORD(uint8_t low, uint8_t high)
{
    return static_cast<WORD>(low | (high << 8));
}
constexpr uint8_t LOBYTE(WORD w)
{
    return static_cast<uint8_t>(w & 0xFF);
}
constexpr uint8_t HIBYTE(WORD w)
{
    return static_cast<uint8_t>(w >> 8);
}

constexpr int WSASYSNOTREADY = 10091;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int SOCKET_ERROR = -1;

struct WSADATA {
    WORD wVersion = 0;     // the version the caller is to use
    WORD wHighVersion = 0; // the highest this platform offers
};

// 0 and the agreed version (the lower of the asked-for and the highest offered), or an
// error code: WSASYSNOTREADY when a test made the start fail, WSAVERNOTSUPPORTED below 1.1.
int WSAStartup(WORD versionRequested, WSADATA* data);
// SOCKET_ERROR when no start is left to undo.
int WSACleanup();

namespace platform {
// The highest version the stand-in offers (2.2 unless a test lowers it).
void SetWinsockHighVersion(WORD version);
} // namespace platform
