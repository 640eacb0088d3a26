#include "protocol/CLeftCardsMessage_FromServer.h"

#include <algorithm>

#include "platform/sys/Diagnostics.h"
#include "protocol/CBodyReader.h"
#include "protocol/IZarnelPlayTable.h"

bool CLeftCardsMessage_FromServer::Decode(std::span<const uint8_t> body)
{
    CBodyReader reader(body, "CLeftCardsMessage_FromServer");
    int16_t nDeclared = 0;
    if (!reader.Read(m_nSeat) || !reader.Read(nDeclared))
        return false;
    const size_t nWhole = reader.GetRemaining() / kEntrySize;
    const size_t n = std::min(size_t(std::max<int16_t>(nDeclared, 0)), nWhole);
    if (n != size_t(nDeclared))
        platform::Diag("CLeftCardsMessage_FromServer: %d entries declared, %zu read", nDeclared, n);
    m_entries.resize(n);
    for (Entry& entry : m_entries) {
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
