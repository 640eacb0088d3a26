/*
 * Converts the record's integers in place, so call it once per record.
 */
#include "protocol/CAvatarInfo.h"

#include "protocol/ByteOrder.h"

void CAvatarInfo::NetToHost()
{
    NetToHostFields(m_nPersonId, m_nUnused2, m_nUnused3, m_nUnused4);
    for (int32_t& value : m_nUnused)
        NetToHostField(value);
}
