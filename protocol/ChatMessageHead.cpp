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
    platform::WriteTextField(format.m_szFaceName, platform::ReadTextField(m_szFace));
    format.m_nSenderId = m_nSenderId;
    format.m_nColor = m_nColor;
    format.m_nSize = m_nSize;
    format.m_nFlag1 = m_nFlag[0];
    format.m_nFlag2 = m_nFlag[1];
    format.m_nFlag3 = m_nFlag[2];
    format.m_nFlag4 = m_nFlag[3];
    format.m_nFlag5 = m_nFlag[4];
    format.m_nSeat = 0;
    format.m_nWatchNo = 0;
}

void ChatMessageHead::CopyFrom(const ChatLineFormat& format)
{
    platform::WriteTextField(m_szFace, platform::ReadTextField(format.m_szFaceName));
    m_nSenderId = format.m_nSenderId;
    m_nColor = format.m_nColor;
    m_nSize = format.m_nSize;
    m_nFlag[0] = format.m_nFlag1;
    m_nFlag[1] = format.m_nFlag2;
    m_nFlag[2] = format.m_nFlag3;
    m_nFlag[3] = format.m_nFlag4;
    m_nFlag[4] = format.m_nFlag5;
}

void ChatMessageHead::NetToHost()
{
    NetToHostFields(m_nSenderId, m_nWireSeat, m_nWatchNo, m_nColor, m_nSize, m_nLength);
    for (int16_t& flag : m_nFlag)
        NetToHostField(flag);
}
