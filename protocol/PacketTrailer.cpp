/*
 * Makes the trailer digests of outgoing packets and checks those of received ones. Sending and
 * checking share SessionDigest, so both sides of the session form stay in step; it depends on the
 * current g_nSessionKey.
 */
#include "protocol/PacketTrailer.h"

#include <cstring>

#include "protocol/ByteOrder.h"
#include "protocol/CMD5Checksum.h"
#include "protocol/PacketCounters.h"
#include "protocol/ProtocolSettings.h"

namespace {

// MD5 over the body followed by three 4-byte words, stored as given.
void DigestWithWords(uint8_t* pOut, std::span<const uint8_t> body, const uint8_t (&words)[12])
{
    CMD5Checksum::Digest(body, words, pOut);
}

void SessionDigest(uint8_t* pOut, uint32_t nEncodedSequence, std::span<const uint8_t> body)
{
    uint8_t words[12];
    // Copied as it stands because the caller passes it in network order already; StoreNet32 would
    // convert it a second time.
    std::memcpy(words, &nEncodedSequence, 4);
    StoreNet32(words + 4, GetProtocolSettings().kTrailerSalt);
    StoreNet32(words + 8, g_nSessionKey);
    DigestWithWords(pOut, body, words);
}

} // namespace

void MakeTrailer(PacketTrailer& trailer, uint32_t nEncodedSequence, std::span<const uint8_t> body)
{
    trailer = {};
    SessionDigest(trailer.m_digest, nEncodedSequence, body);
}

// Uses neither sequence nor session key, so it can be made before a session exists.
void MakePreSessionTrailer(PacketTrailer& trailer, std::span<const uint8_t> body)
{
    trailer = {};
    const ProtocolSettings& settings = GetProtocolSettings();
    uint8_t words[12];
    StoreNet32(words, settings.kPreSessionSalt1);
    StoreNet32(words + 4, settings.kTrailerSalt);
    StoreNet32(words + 8, settings.kPreSessionSalt2);
    DigestWithWords(trailer.m_digest, body, words);
}

bool IsTrailerExempt(uint16_t nType)
{
    switch (nType) {
    case 3002: case 3003: case 3004: case 3009: case 3010: case 3011: case 3016:
    case 3027: case 3033: case 3806: case 3817: case 3819: case 3821:
        return true;
    default:
        break;
    }
    // Person lists, a person enters, avatar lists and one avatar, in nine variants 50 apart.
    if (nType < 3106 || nType > 3511)
        return false;
    // Offsets 0, 1, 4 and 5 are the four families: 3260 gives 154 % 50 = 4 and is exempt, 3270
    // gives 14 and is checked.
    const int nOffset = (nType - 3106) % 50;
    return nOffset == 0 || nOffset == 1 || nOffset == 4 || nOffset == 5;
}

bool VerifyTrailer(const PacketHeader& header, std::span<const uint8_t> received)
{
    if (IsTrailerExempt(header.m_nType))
        return true;
    // The lower bound keeps the subtraction below from wrapping; the upper one keeps body and
    // digest within the received bytes.
    if (header.m_nLength < sizeof(PacketTrailer) || header.m_nLength > received.size())
        return false;
    const size_t nBody = header.m_nLength - sizeof(PacketTrailer);
    uint8_t digest[16];
    // The sequence is in host order after NetToHost, but the digest covers its encoded form, so it
    // is converted back.
    SessionDigest(digest, HostToNet32(header.m_nSequence), received.first(nBody));
    return std::memcmp(digest, received.data() + nBody, sizeof digest) == 0;
}
