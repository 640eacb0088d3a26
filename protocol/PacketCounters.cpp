/*
 * Holds the send sequence and session key shared by all packets.
 */
#include "protocol/PacketCounters.h"

uint32_t g_nSendSequence = 0;
uint32_t g_nSessionKey = 0;

void ResetPacketCounters()
{
    g_nSendSequence = 0;
    g_nSessionKey = 0;
}
