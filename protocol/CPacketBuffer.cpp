#include "protocol/CPacketBuffer.h"

#include <cstring>

#include "protocol/PacketTrailer.h"

void CPacketBuffer::PointAt(const PacketHeader& header)
{
    m_pOwned.reset();
    m_pData = reinterpret_cast<const uint8_t*>(&header);
}

void CPacketBuffer::SetHeaderOnly(const PacketHeader& header, bool bCopy)
{
    if (!bCopy)
        return PointAt(header);
    m_pOwned = std::make_unique<uint8_t[]>(sizeof(PacketHeader) + 1);
    std::memcpy(m_pOwned.get(), &header, sizeof(PacketHeader));
    m_pData = m_pOwned.get();
}

void CPacketBuffer::SetEmptyBody(const PacketHeader& header, bool bCopy)
{
    if (!bCopy)
        return PointAt(header);
    Build(header, {}, {}, false, true);
}

void CPacketBuffer::SetBody(const PacketHeader& header, std::span<const uint8_t> body, bool bCopy)
{
    Build(header, body, {}, false, bCopy);
}

void CPacketBuffer::SetBodyPreSession(const PacketHeader& header, std::span<const uint8_t> body, bool bCopy)
{
    Build(header, body, {}, true, bCopy);
}

void CPacketBuffer::SetBody2(const PacketHeader& header, std::span<const uint8_t> first,
                             std::span<const uint8_t> second, bool bCopy)
{
    Build(header, first, second, false, bCopy);
}

void CPacketBuffer::SetBody2PreSession(const PacketHeader& header, std::span<const uint8_t> first,
                                       std::span<const uint8_t> second, bool bCopy)
{
    Build(header, first, second, true, bCopy);
}

void CPacketBuffer::Build(const PacketHeader& header, std::span<const uint8_t> first, std::span<const uint8_t> second,
                          bool bPreSession, bool bCopy)
{
    m_pOwned.reset();
    m_pData = nullptr;
    if (!bCopy)
        return;
    const size_t nBody = first.size() + second.size();
    // make_unique of an array zero-fills it: the trailer's last byte and the terminator stay 0.
    m_pOwned = std::make_unique<uint8_t[]>(sizeof(PacketHeader) + nBody + sizeof(PacketTrailer) + 1);
    uint8_t* p = m_pOwned.get();
    std::memcpy(p, &header, sizeof(PacketHeader));
    uint8_t* pBody = p + sizeof(PacketHeader);
    if (!first.empty())
        std::memcpy(pBody, first.data(), first.size());
    if (!second.empty())
        std::memcpy(pBody + first.size(), second.data(), second.size());

    PacketTrailer trailer;
    const std::span<const uint8_t> body(pBody, nBody);
    if (bPreSession)
        MakePreSessionTrailer(trailer, body);
    else
        MakeTrailer(trailer, header.m_nSequence, body);
    std::memcpy(pBody + nBody, &trailer, sizeof(PacketTrailer));
    m_pData = p;
}
