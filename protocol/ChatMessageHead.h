#pragma once
// The 48-byte head of an in-table chat record (3009, 3021, 3819): who speaks, the font,
// five flags and the length of the text that follows.

#include <cstddef>
#include <cstdint>

struct ChatLineFormat;

struct ChatMessageHead {
    int32_t m_nSenderId = 0;
    int16_t m_nWireSeat = 0;
    int16_t m_nWatchNo = 0;
    char m_szFace[20] = {};
    int32_t m_nColor = 0;
    int16_t m_nSize = 0;
    int16_t m_nFlag[5] = {};
    int16_t m_nLength = 0; // text bytes, at most 399
    int16_t m_nReserved = 0;

    static constexpr size_t kTextMax = 399;

    ChatMessageHead() { Init(); }
    // Face "宋体", colour 0, size 9, no flags, no text.
    void Init();
    // Face, sender id, colour, size and flags; the format's seat and watch number become 0.
    void CopyTo(ChatLineFormat& format) const;
    // Face, sender id, colour, size and flags of a format.
    void CopyFrom(const ChatLineFormat& format);
    void NetToHost();
    void HostToNet() { NetToHost(); }
};
static_assert(sizeof(ChatMessageHead) == 48);
static_assert(offsetof(ChatMessageHead, m_szFace) == 8 && offsetof(ChatMessageHead, m_nColor) == 28);
static_assert(offsetof(ChatMessageHead, m_nSize) == 32 && offsetof(ChatMessageHead, m_nFlag) == 34);
static_assert(offsetof(ChatMessageHead, m_nLength) == 44);
