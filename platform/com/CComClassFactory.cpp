/*
 * Makes objects through the entry's creation function and turns LockServer into module locks;
 * aggregation is refused, with the result pointer already null.
 */
#include "platform/com/CComClassFactory.h"

HRESULT CComClassFactory::CreateInstance(IUnknown* pUnkOuter, const IID& riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    return m_entry.createInstance(m_module, riid, ppvObject);
}

HRESULT CComClassFactory::LockServer(BOOL fLock)
{
    if (fLock) m_module.Lock();
    else m_module.Unlock();
    return S_OK;
}
