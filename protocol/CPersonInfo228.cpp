/*
 * Converts the numeric fields of a received 228-byte entry in place; call it once per entry, since
 * texts and reserved bytes stay untouched.
 */
#include "protocol/CPersonInfo228.h"

#include "protocol/ByteOrder.h"

void CPersonInfo228::NetToHost()
{
    NetToHostFields(id, sex, headpicid, ip, proxyip, networkspeed, m_nOption1, m_nOption2, m_nOption3, m_nOption4,
                    is_permit_watch, gamescore, winnum, losenum, equalnum, status, deskno, seatno, watchno, m_nExtra6,
                    m_nExtra5, m_nExtra7, groupid, m_nUnused1, m_nUnused2, m_nUnused3, m_nUnused4);
}
