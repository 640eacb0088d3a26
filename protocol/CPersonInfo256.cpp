/*
 * Converts the numbers of a 256-byte entry in place, exactly once before any is read; names,
 * school, extra text and reserved bytes stay as received.
 */
#include "protocol/CPersonInfo256.h"

#include "protocol/ByteOrder.h"

void CPersonInfo256::NetToHost()
{
    NetToHostFields(id, sex, headpicid, ismember, level, priority, forbidtype, money, wealth, groupid, ip, proxyip,
                    networkspeed, link_num, break_num, startgame_num, forceexit_num, m_nUnused, is_permit_watch,
                    gamescore, winnum, losenum, equalnum, score_level, teamid, status, deskno, seatno, watchno,
                    m_nExtra6, m_nExtra5, m_nExtra7);
}
