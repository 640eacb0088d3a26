#pragma once
// The ATL-like frame of a component class T: T derives from CComObjectRoot and from its
// interfaces, and names the interfaces it answers in `using InterfaceMap =
// ComInterfaceMap<...>` (the first one also serves IUnknown); CComObject<T> adds the
// reference count and QueryInterface, and keeps the module locked while the object lives.

#include "platform/com/CComPtr.h"
#include "platform/com/CComModule.h"

#include <atomic>
#include <new>
#include <utility>

template <class First, class... Rest>
struct ComInterfaceMap {
    template <class T>
    static void* Find(T* object, const IID& iid)
    {
        if (iid == IUnknown::iid)
            return static_cast<IUnknown*>(static_cast<First*>(object));
        void* found = nullptr;
        ((iid == First::iid && (found = static_cast<First*>(object)))
         || ... || (iid == Rest::iid && (found = static_cast<Rest*>(object))));
        return found;
    }
};

class CComObjectRoot {
public:
    // Run once after construction and once before deletion.
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

protected:
    ~CComObjectRoot() = default;
};

template <class T>
class CComObject final : public T {
public:
    // A null module takes no lock (objects that the module's count must not see).
    template <class... Args>
    explicit CComObject(CComModule* module, Args&&... args) : T(std::forward<Args>(args)...), m_module(module)
    {
        if (m_module) m_module->Lock();
    }
    ~CComObject()
    {
        if (m_module) m_module->Unlock();
    }

    HRESULT QueryInterface(const IID& iid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = T::InterfaceMap::Find(static_cast<T*>(this), iid);
        if (!*ppv) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        ULONG left = --m_refs;
        if (left == 0) {
            // A reference taken and dropped inside FinalRelease must not delete twice.
            m_refs = 1;
            this->FinalRelease();
            delete this;
        }
        return left;
    }

    // Creates the object and hands out the interface iid of it.
    template <class... Args>
    static HRESULT CreateInstance(CComModule* module, const IID& iid, void** ppv, Args&&... args)
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        auto* object = new (std::nothrow) CComObject(module, std::forward<Args>(args)...);
        if (!object) return E_OUTOFMEMORY;
        object->AddRef();
        HRESULT hr = object->FinalConstruct();
        if (SUCCEEDED(hr)) hr = object->QueryInterface(iid, ppv);
        object->Release();
        return hr;
    }

    // The same with a typed result: empty when the object could not be made.
    template <class I, class... Args>
    static CComPtr<I> Create(CComModule* module, Args&&... args)
    {
        CComPtr<I> p;
        CreateInstance(module, I::iid, reinterpret_cast<void**>(&p), std::forward<Args>(args)...);
        return p;
    }

private:
    std::atomic<ULONG> m_refs = 0;
    CComModule* m_module = nullptr;
};

// The creation function of an object-map entry for the class T.
template <class T>
HRESULT CreateComInstance(CComModule& module, const IID& iid, void** ppv)
{
    return CComObject<T>::CreateInstance(&module, iid, ppv);
}
