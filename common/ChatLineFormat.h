#pragma once
// The format of one line handed to the chat control; laid out as the first 44 bytes of the
// in-table chat record's head, so a head's bytes can be copied over it.

#include "platform/sys/Text.h"

#include <cstddef>
#include <cstdint>

struct ChatLineFormat {
    int32_t m_nSenderId = 0;
    int16_t m_nSeat = 0;
    int16_t m_nWatchNo = 0;
    char m_szFaceName[20] = {};
    int32_t m_nColor = 0; // a Windows colour value, 0x00BBGGRR
    int16_t m_nSize = 9;
    int16_t m_nFlag1 = 0;
    int16_t m_nFlag2 = 0;
    int16_t m_nFlag3 = 0;
    int16_t m_nFlag4 = 0;
    int16_t m_nFlag5 = 0;

    ChatLineFormat() { platform::WriteTextField(m_szFaceName, platform::gbk(u8"宋体")); }
};
static_assert(sizeof(ChatLineFormat) == 44);
static_assert(offsetof(ChatLineFormat, m_nSeat) == 4 && offsetof(ChatLineFormat, m_nWatchNo) == 6);
static_assert(offsetof(ChatLineFormat, m_szFaceName) == 8 && offsetof(ChatLineFormat, m_nColor) == 28);
static_assert(offsetof(ChatLineFormat, m_nSize) == 32 && offsetof(ChatLineFormat, m_nFlag1) == 34);
static_assert(offsetof(ChatLineFormat, m_nFlag5) == 42);
