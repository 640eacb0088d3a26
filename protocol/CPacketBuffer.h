#pragma once
// The owner of one outgoing packet: header, body, trailer and one terminating zero byte.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "protocol/PacketHeader.h"

class CPacketBuffer {
public:
    CPacketBuffer() = default;
    // The data may lie inside the buffer itself: it stays where it was built.
    CPacketBuffer(const CPacketBuffer&) = delete;
    CPacketBuffer& operator=(const CPacketBuffer&) = delete;

    // Every sender passes bCopy set. With it clear, SetHeaderOnly and SetEmptyBody point at
    // the given header without owning it and the builders with a body leave the buffer empty.
    // nLength + 1 bytes: the header, then zeros.
    void SetHeaderOnly(const PacketHeader& header, size_t nLength, bool bCopy);
    void SetEmptyBody(const PacketHeader& header, bool bCopy);
    void SetBody(const PacketHeader& header, std::span<const uint8_t> body, bool bCopy);
    void SetBodyPreSession(const PacketHeader& header, std::span<const uint8_t> body, bool bCopy);
    void SetBody2(const PacketHeader& header, std::span<const uint8_t> first, std::span<const uint8_t> second, bool bCopy);
    void SetBody2PreSession(const PacketHeader& header, std::span<const uint8_t> first, std::span<const uint8_t> second,
                            bool bCopy);

    // The packet's first byte; null when empty. The sender sends body length + 49 bytes.
    const uint8_t* GetData() const { return m_pData; }

private:
    void Build(const PacketHeader& header, std::span<const uint8_t> first, std::span<const uint8_t> second,
               bool bPreSession, bool bCopy);
    void PointAt(const PacketHeader& header);
    // A block of nSize bytes ending in a zero, the rest left to the caller to fill; one of
    // that size already owned is used again. Small packets (every play message) need no heap
    // block.
    uint8_t* Allocate(size_t nSize);

    static constexpr size_t kInlineSize = 128;
    uint8_t m_inline[kInlineSize];
    std::unique_ptr<uint8_t[]> m_pOwned;
    uint8_t* m_pBlock = nullptr; // m_inline or m_pOwned's block, m_nOwned bytes
    size_t m_nOwned = 0;
    const uint8_t* m_pData = nullptr;
};
