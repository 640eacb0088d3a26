/*
 * Decodes a 4-byte head and the whole entries behind it, then has the table show them.
 */
#include "protocol/CLeftCardsMessage_FromServer.h"

#include "protocol/CBodyReader.h"
#include "protocol/IZarnelPlayTable.h"

bool CLeftCardsMessage_FromServer::Decode(std::span<const uint8_t> body)
{
    CBodyReader reader(body, "CLeftCardsMessage_FromServer");
    int16_t nDeclared = 0;
    if (!reader.Read(m_nSeat) || !reader.Read(nDeclared))
        return false;
    m_entries.resize(reader.GetEntryCount(nDeclared, kEntrySize));
    for (Entry& entry : m_entries) {
        // The three reads take 2 + 16 + 16 = 34 bytes, which is kEntrySize, and cannot fall short
        // because the count was limited to whole entries.
        reader.Read(entry.m_nSeat);
        reader.ReadRecord(entry.m_cards);
        reader.ReadRecord(entry.m_leaveOut);
    }
    return true;
}

void CLeftCardsMessage_FromServer::DealWithMessage(IZarnelPlayTable& playTable) const
{
    playTable.ShowAllLeftCards(*this);
}
