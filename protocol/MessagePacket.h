#pragma once
// Builds the packet of an outgoing message whose body is already in network order.

#include <cstdint>
#include <span>

#include "protocol/CPacketBuffer.h"
#include "protocol/PacketHeader.h"

enum class TrailerKind { Session, PreSession };

// Sets the header's type and length (body + 17), seals it and builds the whole packet in
// the buffer, in one block; the sender sends body + 49 bytes.
CPacketBuffer& MakeMessagePacket(CPacketBuffer& buffer, PacketHeader& header, uint16_t nType,
                                 std::span<const uint8_t> first, std::span<const uint8_t> second, TrailerKind kind);

// The body bytes of a record of fixed layout.
template <class T>
std::span<const uint8_t> RecordBytes(const T& record)
{
    return {reinterpret_cast<const uint8_t*>(&record), sizeof(T)};
}
