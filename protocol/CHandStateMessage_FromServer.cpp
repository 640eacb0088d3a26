/*
 * Decodes a fixed head and then a run of plays whose number the head declares, and hands the
 * result to the table to restore the hand.
 */
#include "protocol/CHandStateMessage_FromServer.h"

#include "protocol/ByteOrder.h"
#include "protocol/CBodyReader.h"
#include "protocol/IZarnelPlayTable.h"

bool CHandStateMessage_FromServer::Decode(std::span<const uint8_t> body)
{
    CBodyReader reader(body, "CHandStateMessage_FromServer");
    if (!reader.ReadRecord(m_head))
        return false;
    Head& h = m_head;
    NetToHostFields(h.m_nHandNo, h.m_nTrickNo, h.m_nSeatToAct, h.m_nNoPass, h.m_nPlays);
    for (int i = 0; i < 4; ++i)
        NetToHostFields(h.m_nPassState[i], h.m_nCardCount[i]);

    const size_t n = reader.GetEntryCount(h.m_nPlays, kPlaySize);
    // Written back so that it agrees with m_plays: 5 declared with 60 bytes left becomes 3.
    h.m_nPlays = int16_t(n);
    m_plays.resize(n);
    for (Play& play : m_plays) {
        // Cannot fall short, as n counts only whole plays still in the body.
        reader.ReadRecord(play);
        NetToHostFields(play.m_nSeat, play.m_nCount);
        play.m_nCount = ClampCardCount(play.m_nCount);
    }
    return true;
}

void CHandStateMessage_FromServer::DealWithMessage(IZarnelPlayTable& playTable) const
{
    playTable.RestoreHandState(*this);
}
