#pragma once
// The local-server wire between the lobby and the program: one request or answer per
// packet of a Unix-domain SOCK_SEQPACKET connection, each starting with this header.
// Object ids count from 1 in the order the program creates the objects.

#include "platform/com/CWireReader.h"
#include "platform/com/CWireWriter.h"
#include "platform/com/GUID.h"

#include <cstdint>
#include <optional>
#include <vector>

struct DISPPARAMS;
struct VARIANT;

enum class WireKind : uint32_t {
    Create = 1,   // body: class id, interface id; the answer's object is the new object's id
    Call = 2,     // member: the method's number; body: its arguments
    Release = 3,  // the lobby's last reference to the object went
    Advise = 4,   // body: event interface id; the answer's member is the cookie
    Unadvise = 5, // member: the cookie
    Event = 6,    // program to lobby, no answer; callId: the cookie; member: the DISPID; body: the arguments
    Answer = 7,   // callId: the request's; body: the HRESULT
};

struct WireHeader {
    WireKind kind = WireKind::Answer;
    uint32_t callId = 0;
    uint32_t object = 0;
    uint32_t member = 0;
};
constexpr size_t kWireHeaderSize = 16;
// Far above the largest call (two long texts and two short ones), far below the socket's buffer.
constexpr size_t kWireMaxPacket = 16 * 1024;

inline void PutHeader(CWireWriter& w, const WireHeader& h)
{
    w.Put(static_cast<uint32_t>(h.kind));
    w.Put(h.callId);
    w.Put(h.object);
    w.Put(h.member);
}

inline std::optional<WireHeader> GetHeader(CWireReader& r)
{
    uint32_t kind = 0;
    WireHeader h;
    if (!r.Get(kind) || !r.Get(h.callId) || !r.Get(h.object) || !r.Get(h.member)) return std::nullopt;
    h.kind = static_cast<WireKind>(kind);
    return h;
}

inline void PutGuid(CWireWriter& w, const GUID& g)
{
    w.Put(g.Data1);
    w.Put(g.Data2);
    w.Put(g.Data3);
    w.PutBytes(g.Data4, sizeof g.Data4);
}

inline bool GetGuid(CWireReader& r, GUID& g)
{
    return r.Get(g.Data1) && r.Get(g.Data2) && r.Get(g.Data3) && r.GetBytes(g.Data4, sizeof g.Data4);
}

// An event's arguments in declaration order: a count, then each value's type and value.
// Only integers, booleans and texts cross; false for any other kind (an address means
// nothing in the other process).
bool PutEventArgs(CWireWriter& w, const DISPPARAMS& params);
// The values in DISPPARAMS order (last first); the caller clears them.
bool GetEventArgs(CWireReader& r, std::vector<VARIANT>& values);
