/*
 * Packs an event's arguments into wire bytes on one side and rebuilds them as VARIANTs on the
 * other. Both functions must agree on the layout: a 32-bit count, then for each value its type and
 * its payload, a text being a length and its bytes. A type added to one switch needs the same case
 * in the other.
 */
#include "platform/com/LocalServerWire.h"

#include "platform/com/IDispatch.h"

#include <algorithm>

namespace {
constexpr uint32_t kMaxEventArgs = 32;
}

bool PutEventArgs(CWireWriter& w, const DISPPARAMS& params)
{
    if (params.cArgs > kMaxEventArgs) return false;
    w.Put(params.cArgs);
    for (UINT i = 0; i < params.cArgs; ++i) {
        const VARIANT& v = *DispArg(params, i);
        w.Put(v.vt);
        switch (v.vt) {
        case VT_I2: w.Put(v.iVal); break;
        case VT_BOOL: w.Put(v.boolVal); break;
        case VT_I4: w.Put(v.lVal); break;
        case VT_UI4: w.Put(v.ulVal); break;
        case VT_BSTR:
            w.Put(uint32_t(SysStringLen(v.bstrVal)));
            w.PutBytes(v.bstrVal, SysStringLen(v.bstrVal));
            break;
        // The count and any earlier values are already in w, so the caller must drop the packet on
        // false.
        default: return false;
        }
    }
    return true;
}

bool GetEventArgs(CWireReader& r, std::vector<VARIANT>& values)
{
    uint32_t count = 0;
    if (!r.Get(count) || count > kMaxEventArgs) return false;
    for (uint32_t i = 0; i < count; ++i) {
        VARIANT v;
        if (!r.Get(v.vt)) return false;
        bool ok = true;
        switch (v.vt) {
        case VT_I2: ok = r.Get(v.iVal); break;
        case VT_BOOL: ok = r.Get(v.boolVal); break;
        case VT_I4: ok = r.Get(v.lVal); break;
        case VT_UI4: ok = r.Get(v.ulVal); break;
        case VT_BSTR: {
            uint32_t length = 0;
            // Checking the length first keeps a bad packet from asking for a huge allocation.
            ok = r.Get(length) && length <= r.Left();
            v.bstrVal = ok ? SysAllocStringLen(nullptr, length) : nullptr;
            ok = v.bstrVal && r.GetBytes(v.bstrVal, length);
            if (!ok) SysFreeString(v.bstrVal);
            break;
        }
        default: ok = false;
        }
        if (!ok) {
            // The failed value stays out of the vector; earlier ones remain there for the caller
            // to clear.
            v.vt = VT_EMPTY;
            return false;
        }
        values.push_back(v);
    }
    std::reverse(values.begin(), values.end());
    return r.AtEnd();
}
