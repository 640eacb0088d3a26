#pragma once
// Late-bound calls and the events of dispatch interfaces. The system's components are
// called through their virtual tables only, so their type-information and name look-ups
// answer E_NOTIMPL; event sinks implement Invoke.

#include "platform/com/IUnknown.h"
#include "platform/com/VARIANT.h"

using DISPID = int32_t;

constexpr uint16_t DISPATCH_METHOD = 1;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

struct ITypeInfo;
struct EXCEPINFO;

// As on the original platform, the arguments are stored last first: rgvarg[0] is the last.
struct DISPPARAMS {
    VARIANT* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

// The argument at `position` in declaration order (0 first), or null past the last one.
inline const VARIANT* DispArg(const DISPPARAMS& params, UINT position)
{
    return position < params.cArgs && params.rgvarg ? &params.rgvarg[params.cArgs - 1 - position] : nullptr;
}

struct IDispatch : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{00020400-0000-0000-C000-000000000046}");

    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(const IID& riid, const char* const* names, UINT count, LCID lcid, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID dispIdMember, const IID& riid, LCID lcid, uint16_t wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;
};

// The IDispatch part of a dual interface I whose callers use only the virtual table.
template <class I>
class IDispatchImpl : public I {
public:
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID&, const char* const*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID&, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};
