#pragma once
// The 17-byte trailer of every packet, and the two digests that fill it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/PacketHeader.h"

struct PacketTrailer {
    uint8_t m_digest[16] = {};
    uint8_t m_nZero = 0; // never compared on receipt
};
static_assert(sizeof(PacketTrailer) == kPacketTrailerSize && offsetof(PacketTrailer, m_nZero) == 16);

// Session trailer: MD5 over the body, the header's sequence field exactly as encoded, the
// trailer salt and the session key.
void MakeTrailer(PacketTrailer& trailer, uint32_t nEncodedSequence, std::span<const uint8_t> body);
// Pre-session trailer: MD5 over the body and three fixed words of the protocol.
void MakePreSessionTrailer(PacketTrailer& trailer, std::span<const uint8_t> body);

// True for the message types whose trailer is never checked.
bool IsTrailerExempt(uint16_t nType);

// The check of a received packet: header in host order with the sequence to use, and the
// bytes actually received after the header. The length field decides where the body ends,
// but nothing beyond the received bytes is ever read.
bool VerifyTrailer(const PacketHeader& header, std::span<const uint8_t> received);
