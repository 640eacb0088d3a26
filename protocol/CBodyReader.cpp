/*
 * Bounds-checked access to a message body. Every read goes through Take, which hands out a pointer
 * into the body and moves the position on, while GetEntryCount limits a declared count to what is
 * left.
 */
#include "protocol/CBodyReader.h"

#include <algorithm>

#include "platform/sys/Diagnostics.h"

bool CBodyReader::Take(size_t nBytes, const uint8_t*& p)
{
    if (m_bShort)
        return false;
    // Compared with what remains, not as m_nPos + nBytes, so that a huge size cannot wrap round.
    if (nBytes > GetRemaining()) {
        platform::Diag("%s: body too short: %zu more bytes wanted at offset %zu of %zu", m_what, nBytes, m_nPos,
                       m_body.size());
        m_bShort = true;
        return false;
    }
    p = m_body.data() + m_nPos;
    m_nPos += nBytes;
    return true;
}

bool CBodyReader::ReadBytes(std::span<uint8_t> out)
{
    const uint8_t* p = nullptr;
    if (!Take(out.size(), p))
        return false;
    if (!out.empty())
        std::memcpy(out.data(), p, out.size());
    return true;
}

bool CBodyReader::ReadBytes(std::span<std::byte> out)
{
    return ReadBytes(std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()), out.size()));
}

size_t CBodyReader::GetEntryCount(int16_t nDeclared, size_t nEntrySize) const
{
    // 3 declared with 50 bytes left and entries of 20 gives min(3, 2) = 2. The entry size must not
    // be zero.
    const size_t n = std::min(size_t(std::max<int16_t>(nDeclared, 0)), GetRemaining() / nEntrySize);
    if (n != size_t(nDeclared))
        platform::Diag("%s: %d entries declared, %zu read", m_what, nDeclared, n);
    return n;
}
