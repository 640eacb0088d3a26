#include "protocol/PacketTrailer.h"

#include <algorithm>
#include <cstring>

#include "protocol/ByteOrder.h"
#include "protocol/CMD5Checksum.h"
#include "protocol/PacketCounters.h"
#include "protocol/ProtocolSettings.h"

namespace {

// MD5 over the body followed by three 4-byte words, stored as given.
void DigestWithWords(uint8_t* pOut, std::span<const uint8_t> body, const uint8_t (&words)[12])
{
    CMD5Checksum checksum;
    checksum.Update(body.data(), body.size());
    checksum.Update(words, sizeof words);
    checksum.Final(pOut);
}

void SessionDigest(uint8_t* pOut, uint32_t nEncodedSequence, std::span<const uint8_t> body)
{
    uint8_t words[12];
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
    static constexpr uint16_t kSingles[] = {3002, 3003, 3004, 3009, 3010, 3011, 3016,
                                            3027, 3033, 3806, 3817, 3819, 3821};
    if (std::ranges::find(kSingles, nType) != std::end(kSingles))
        return true;
    // Person lists, a person enters, avatar lists and one avatar, in nine variants 50 apart.
    if (nType < 3106 || nType > 3511)
        return false;
    const int nOffset = (nType - 3106) % 50;
    return nOffset == 0 || nOffset == 1 || nOffset == 4 || nOffset == 5;
}

bool VerifyTrailer(const PacketHeader& header, std::span<const uint8_t> received)
{
    if (IsTrailerExempt(header.m_nType))
        return true;
    if (header.m_nLength < sizeof(PacketTrailer) || header.m_nLength > received.size())
        return false;
    const size_t nBody = header.m_nLength - sizeof(PacketTrailer);
    uint8_t digest[16];
    SessionDigest(digest, HostToNet32(header.m_nSequence), received.first(nBody));
    return std::memcmp(digest, received.data() + nBody, sizeof digest) == 0;
}
