#pragma once
// Ids of the play table's window timers that the message handlers set and kill.

#include <cstdint>

inline constexpr uint32_t kTimerHeartbeat = 201;
inline constexpr uint32_t kTimerStartRetry = 203;
inline constexpr uint32_t kTimerConnectRetry = 204;
inline constexpr uint32_t kTimerReceiveWatchdog = 205;
inline constexpr uint32_t kTimerPendingTrick = 240;

inline constexpr uint32_t kStartRetryElapse = 45000;
inline constexpr uint32_t kReceiveWatchdogElapse = 45000;
inline constexpr uint32_t kPendingTrickElapse = 1000;
