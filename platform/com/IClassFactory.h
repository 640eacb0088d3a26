#pragma once
// The class object of a creatable class.

#include "platform/com/IUnknown.h"

struct IClassFactory : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{00000001-0000-0000-C000-000000000046}");

    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, const IID& riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;
};
