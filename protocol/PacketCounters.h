#pragma once
// The process-wide counters of the packet layer; all 0 when a play table is created.

#include <cstdint>

extern uint32_t g_nSendSequence; // the last sequence number sent
extern uint32_t g_nSessionKey;   // the session value of the session start; 0 before it

// Increments the send sequence and returns it: the first packet of a run carries 1.
inline uint32_t NextSendSequence() { return ++g_nSendSequence; }
void ResetPacketCounters();
