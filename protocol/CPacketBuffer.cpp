/*
 * Builds one outgoing packet in memory the object owns: the setters check or forward bCopy, Build
 * lays out header, body parts and trailer, and Allocate supplies the block. Allocate and PointAt
 * share m_pBlock, m_nOwned and m_pData, which must change together, since a later Allocate trusts
 * them when it decides whether to use the old block again.
 */
#include "protocol/CPacketBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "protocol/PacketTrailer.h"

void CPacketBuffer::PointAt(const PacketHeader& header)
{
    // Clearing the block and its size makes the next Allocate choose a fresh one. From here
    // m_pData borrows the header, which must outlive every use of GetData.
    m_pOwned.reset();
    m_pBlock = nullptr;
    m_nOwned = 0;
    m_pData = reinterpret_cast<const uint8_t*>(&header);
}

uint8_t* CPacketBuffer::Allocate(size_t nSize)
{
    // Only an exact size match reuses the block. Otherwise 128 bytes still fit m_inline, while 129
    // go to the heap.
    if (!m_pBlock || m_nOwned != nSize) {
        if (nSize <= kInlineSize) {
            m_pOwned.reset();
            m_pBlock = m_inline;
        } else {
            m_pOwned = std::make_unique_for_overwrite<uint8_t[]>(nSize);
            m_pBlock = m_pOwned.get();
        }
        m_nOwned = nSize;
    }
    // nSize must be at least 1; both callers add one for this byte.
    m_pBlock[nSize - 1] = 0; // the terminator, also in a block used before
    m_pData = m_pBlock;
    return m_pBlock;
}

void CPacketBuffer::SetHeaderOnly(const PacketHeader& header, size_t nLength, bool bCopy)
{
    if (!bCopy)
        return PointAt(header);
    // A length shorter than the header is raised to it, so the copy below always fits; a length of
    // 200 gives 201 bytes.
    const size_t nSize = std::max(nLength, sizeof(PacketHeader)) + 1;
    uint8_t* p = Allocate(nSize);
    std::memcpy(p, &header, sizeof(PacketHeader));
    std::memset(p + sizeof(PacketHeader), 0, nSize - sizeof(PacketHeader));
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
    if (!bCopy) {
        m_pOwned.reset();
        m_pBlock = nullptr;
        m_nOwned = 0;
        m_pData = nullptr;
        return;
    }
    const size_t nBody = first.size() + second.size();
    uint8_t* p = Allocate(sizeof(PacketHeader) + nBody + sizeof(PacketTrailer) + 1);
    uint8_t* pBody = p + sizeof(PacketHeader);
    // An empty span may hold a null pointer, which memcpy must not get even for zero bytes. With
    // parts of 8 and 5 bytes the trailer starts 13 bytes after the header.
    if (!first.empty())
        std::memcpy(pBody, first.data(), first.size());
    if (!second.empty())
        std::memcpy(pBody + first.size(), second.data(), second.size());

    // The trailer is made in place, after the body.
    PacketTrailer& trailer = *new (pBody + nBody) PacketTrailer;
    const std::span<const uint8_t> body(pBody, nBody);
    // The pre-session trailer depends on the body alone, the session one also on the header's
    // sequence number.
    if (bPreSession)
        MakePreSessionTrailer(trailer, body);
    else
        MakeTrailer(trailer, header.m_nSequence, body);
    // The header goes in last: by now its digest, written a moment ago, has left the store
    // queue, and the copy does not wait for it.
    std::memcpy(p, &header, sizeof(PacketHeader));
}
