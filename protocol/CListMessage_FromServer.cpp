#include "protocol/CListMessage_FromServer.h"

#include <algorithm>

#include "platform/sys/Diagnostics.h"

void CListMessage_FromServer::Attach(std::span<const uint8_t> body)
{
    m_body = body;
    m_nLength = int16_t(uint16_t(body.size()));
}

size_t CListMessage_FromServer::GetEntryCount(size_t nEntrySize, const char* what) const
{
    if (m_nLength < 0) {
        platform::Diag("%s: list of %zu bytes is too long, no entries read", what, m_body.size());
        return 0;
    }
    return std::min(size_t(m_nLength), m_body.size()) / nEntrySize;
}
