/*
 * Fills the chat head with defaults, exchanges its font and sender with a ChatLineFormat, and
 * converts its numbers. The face is copied through the text-field helpers because it is a
 * fixed-size field.
 */
#include "protocol/ChatMessageHead.h"

#include <algorithm>
#include <iterator>

#include "common/ChatLineFormat.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"

void ChatMessageHead::Init()
{
    platform::WriteTextField(m_szFace, platform::gbk(u8"宋体"));
    m_nColor = 0;
    m_nSize = 9;
    std::fill(std::begin(m_nFlag), std::end(m_nFlag), int16_t(0));
    m_nLength = 0;
}

void ChatMessageHead::CopyTo(ChatLineFormat& format) const
{
    platform::WriteTextField(format.m_szFace, platform::ReadTextField(m_szFace));
    format.m_nSenderId = m_nSenderId;
    format.m_nColor = m_nColor;
    format.m_nSize = m_nSize;
    std::copy(std::begin(m_nFlag), std::end(m_nFlag), format.m_nFlag);
    // The head's seat and watch number are not carried over; a caller that needs them sets them
    // after this call.
    format.m_nSeat = 0;
    format.m_nWatchNo = 0;
}

// Leaves the head's seat, watch number and length as they were.
void ChatMessageHead::CopyFrom(const ChatLineFormat& format)
{
    platform::WriteTextField(m_szFace, platform::ReadTextField(format.m_szFace));
    m_nSenderId = format.m_nSenderId;
    m_nColor = format.m_nColor;
    m_nSize = format.m_nSize;
    std::copy(std::begin(format.m_nFlag), std::end(format.m_nFlag), m_nFlag);
}

// HostToNet calls this too, since the same byte swap works in both directions.
void ChatMessageHead::NetToHost()
{
    NetToHostFields(m_nSenderId, m_nWireSeat, m_nWatchNo, m_nColor, m_nSize, m_nLength);
    for (int16_t& flag : m_nFlag)
        NetToHostField(flag);
}
