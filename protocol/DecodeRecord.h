#pragma once
// Decoding of a received record of fixed layout: a copy of the body's first bytes through
// the bounded reader, then the record's own conversion to host order.

#include <cstdint>
#include <span>

#include "protocol/CBodyReader.h"

// False, with the reader's diagnostic line, when the body is shorter than the record;
// bytes beyond the record are ignored.
template <class T>
bool DecodeRecord(std::span<const uint8_t> body, T& record, const char* what)
{
    CBodyReader reader(body, what);
    if (!reader.ReadRecord(record))
        return false;
    record.NetToHost();
    return true;
}
