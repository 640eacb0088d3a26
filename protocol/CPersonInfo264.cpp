/*
 * Converts the numbers of a 264-byte entry in place, the extra fields included; a second call on
 * the same entry would undo the first.
 */
#include "protocol/CPersonInfo264.h"

#include "protocol/ByteOrder.h"

void CPersonInfo264::NetToHost()
{
    NetToHostFields(id, sex, headpicid, ismember, level, priority, forbidtype, money, wealth, m_nExtra1, m_nExtra2,
                    m_nExtra3, groupid, ip, proxyip, networkspeed, link_num, break_num, startgame_num, forceexit_num,
                    m_nExtra4, is_permit_watch, gamescore, winnum, losenum, equalnum, score_level, teamid, status,
                    deskno, seatno, watchno, m_nExtra6, m_nExtra5, m_nExtra7);
}
