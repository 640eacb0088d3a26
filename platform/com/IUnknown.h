#pragma once
// The root of every COM interface. Interfaces are abstract classes whose virtual methods
// are in the type library's order; each names its identifier in `iid`.

#include "platform/com/GUID.h"
#include "platform/com/HRESULT.h"

struct IUnknown {
    static constexpr IID iid = platform::MakeGuid("{00000000-0000-0000-C000-000000000046}");

    virtual HRESULT QueryInterface(const IID& riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    template <class Q>
    HRESULT QueryInterface(Q** pp)
    {
        return QueryInterface(Q::iid, reinterpret_cast<void**>(pp));
    }

protected:
    // An object goes only through its own Release.
    ~IUnknown() = default;
};
