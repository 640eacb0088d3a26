#pragma once
// A counted reference to a COM interface: AddRef on copy, Release when it goes.

#include "platform/com/IUnknown.h"

#include <utility>

template <class T>
class CComPtr {
public:
    CComPtr() = default;
    CComPtr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    CComPtr(const CComPtr& other) : CComPtr(other.m_p) {}
    CComPtr(CComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~CComPtr() { Release(); }

    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    T* operator->() const { return m_p; }
    operator T*() const { return m_p; }
    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // The address to be filled by a call that hands out a new reference; the pointer must
    // be empty, so no reference is lost.
    T** operator&()
    {
        Release();
        return &m_p;
    }

    void Release()
    {
        if (T* p = std::exchange(m_p, nullptr)) p->Release();
    }
    // Takes over a reference without AddRef.
    void Attach(T* p)
    {
        Release();
        m_p = p;
    }
    // Gives the reference away without Release.
    T* Detach() { return std::exchange(m_p, nullptr); }

    HRESULT CopyTo(T** pp) const
    {
        if (!pp) return E_POINTER;
        *pp = m_p;
        if (m_p) m_p->AddRef();
        return S_OK;
    }

    template <class Q>
    HRESULT QueryInterface(CComPtr<Q>& out) const
    {
        if (!m_p) return E_POINTER;
        return m_p->QueryInterface(Q::iid, reinterpret_cast<void**>(&out));
    }

private:
    T* m_p = nullptr;
};
