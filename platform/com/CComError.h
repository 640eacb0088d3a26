#pragma once
// The COM error that the interface wrappers raise: the failed result and the interface
// whose call failed. The one exception that crosses component boundaries; the message
// loop catches it and writes a diagnostic.

#include "platform/com/CComPtr.h"

#include <functional>
#include <stdexcept>

class CComError : public std::runtime_error {
public:
    CComError(HRESULT hr, const IID& iid);

    HRESULT Error() const { return m_hr; }
    const IID& InterfaceId() const { return m_iid; }

private:
    HRESULT m_hr = E_FAIL;
    IID m_iid{};
};

// Raises the COM error when hr is a failure.
void CheckHResult(HRESULT hr, const IID& iid);

// A wrapper call: ComCall(m_pTable, &ITable::LightSend, 1). A missing interface raises
// E_POINTER, a failed call its result, both with I's identifier.
template <class I, class Method, class... Args>
void ComCall(I* p, Method method, Args&&... args)
{
    if (!p) throw CComError(E_POINTER, I::iid);
    CheckHResult(std::invoke(method, p, std::forward<Args>(args)...), I::iid);
}

template <class I, class Method, class... Args>
void ComCall(const CComPtr<I>& p, Method method, Args&&... args)
{
    ComCall(p.get(), method, std::forward<Args>(args)...);
}
