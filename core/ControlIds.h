#pragma once
// The control identifiers of the hosted controls that the game core creates.

#include <cstdint>

inline constexpr uint32_t IDC_SOCKET = 0x5001;
inline constexpr uint32_t IDC_ARITHMETIC = 0x8001;
inline constexpr uint32_t IDC_TABLE = 0x8002;
inline constexpr uint32_t IDC_SHOWBOARD = 0x8011;
inline constexpr uint32_t IDC_PERSONLIST = 0x8009;
inline constexpr uint32_t IDC_CHAT = 0x8010;
