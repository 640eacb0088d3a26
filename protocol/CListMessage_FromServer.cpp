/*
 * Works out how many whole entries a list body holds; a part entry at the end is dropped.
 */
#include "protocol/CListMessage_FromServer.h"

#include "platform/sys/Diagnostics.h"

size_t CListMessage_FromServer::GetEntryCount(size_t nEntrySize, const char* what) const
{
    // 40000 bytes count as -25536 here and give no entries.
    const auto nLength = int16_t(uint16_t(m_body.size()));
    if (nLength < 0) {
        platform::Diag("%s: list of %zu bytes is too long, no entries read", what, m_body.size());
        return 0;
    }
    return size_t(nLength) / nEntrySize;
}
