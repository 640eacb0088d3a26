#pragma once
// The format of one chat line handed to the chat control; laid out as the first 44 bytes
// of the in-table chat record's head.

#include <cstddef>
#include <cstdint>

#include "platform/sys/Text.h"

struct ChatLineFormat {
    int32_t m_nSenderId = 0;
    int16_t m_nSeat = 0;
    int16_t m_nWatchNo = 0;
    char m_szFace[20] = {};
    int32_t m_nColor = 0;
    int16_t m_nSize = 9;
    int16_t m_nFlag[5] = {};

    ChatLineFormat() { platform::WriteTextField(m_szFace, platform::gbk(u8"宋体")); }
};
static_assert(sizeof(ChatLineFormat) == 44);
static_assert(offsetof(ChatLineFormat, m_nSeat) == 4 && offsetof(ChatLineFormat, m_nWatchNo) == 6);
static_assert(offsetof(ChatLineFormat, m_szFace) == 8 && offsetof(ChatLineFormat, m_nColor) == 28);
static_assert(offsetof(ChatLineFormat, m_nSize) == 32 && offsetof(ChatLineFormat, m_nFlag) == 34);
