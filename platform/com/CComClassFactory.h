#pragma once
// The class object that the module hands out for one entry of its object map. It takes no
// module lock of its own (a registered local-server class object would otherwise keep the
// server alive for ever); LockServer does.

#include "platform/com/CComObject.h"

class CComClassFactory : public CComObjectRoot, public IClassFactory {
public:
    using InterfaceMap = ComInterfaceMap<IClassFactory>;

    CComClassFactory(CComModule& module, const ComClassEntry& entry) : m_module(module), m_entry(entry) {}

    HRESULT CreateInstance(IUnknown* pUnkOuter, const IID& riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

private:
    CComModule& m_module;
    const ComClassEntry& m_entry;
};
