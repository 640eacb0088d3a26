/*
 * Converts each numeric field of the second 228-byte layout in place, once per entry; character
 * arrays and reserved bytes need no swap.
 */
#include "protocol/CPersonInfo228B.h"

#include "protocol/ByteOrder.h"

void CPersonInfo228B::NetToHost()
{
    NetToHostFields(id, sex, headpicid, ip, proxyip, networkspeed, m_nOption1, m_nOption2, m_nOption3,
                    is_permit_watch, gamescore, winnum, losenum, equalnum, status, deskno, seatno, watchno, m_nExtra6,
                    m_nExtra5, m_nExtra7, groupid, ismember, level, money, wealth);
}
