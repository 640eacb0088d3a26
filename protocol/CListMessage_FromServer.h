#pragma once
// The body of a list message: a run of entries of one size with nothing before them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/CBodyReader.h"

class CListMessage_FromServer {
public:
    // Keeps the body; its length counts as 16 bits signed, as the server's lists expect.
    void Attach(std::span<const uint8_t> body) { m_body = body; }

protected:
    // The whole entries of the size; none when the length counts as negative.
    size_t GetEntryCount(size_t nEntrySize, const char* what) const;

    // Each whole entry as a record of its layout, in host order.
    template <class TInfo, class F>
    void ForEachEntry(const char* what, F&& dealWithEntry) const
    {
        const size_t n = GetEntryCount(sizeof(TInfo), what);
        CBodyReader reader(m_body, what);
        for (size_t i = 0; i < n; ++i) {
            TInfo info;
            reader.ReadRecord(info);
            info.NetToHost();
            dealWithEntry(info);
        }
    }

    std::span<const uint8_t> m_body;
};
