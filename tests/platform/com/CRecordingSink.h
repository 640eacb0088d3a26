#pragma once
// An event sink for the tests: records each event's DISPID and arguments ("1 s5 l10": a
// short 5 and a long 10), and can run an action inside the event.

#include "platform/com/CComObject.h"
#include "platform/com/IDispatch.h"

#include <functional>
#include <string>
#include <vector>

class CRecordingSink : public CComObjectRoot, public IDispatch {
public:
    // Besides IUnknown and IDispatch, the sink answers the event interface it was made for.
    struct InterfaceMap {
        static void* Find(CRecordingSink* sink, const IID& iid)
        {
            bool known = iid == IUnknown::iid || iid == IDispatch::iid || iid == sink->m_eventIid;
            return known ? static_cast<IDispatch*>(sink) : nullptr;
        }
    };

    explicit CRecordingSink(const IID& eventIid) : m_eventIid(eventIid) {}

    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID&, const char* const*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, const IID&, LCID, uint16_t flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                   UINT*) override
    {
        std::string line = std::to_string(id) + (flags == DISPATCH_METHOD ? "" : "?");
        for (UINT i = 0; params && i < params->cArgs; ++i) {
            const VARIANT* v = DispArg(*params, i);
            line += v->vt == VT_I2 ? " s" + std::to_string(v->iVal)
                    : v->vt == VT_I4 ? " l" + std::to_string(v->lVal)
                                     : " vt" + std::to_string(v->vt);
        }
        events.push_back(line);
        if (onEvent) onEvent();
        return S_OK;
    }

    std::vector<std::string> events;
    std::function<void()> onEvent;

private:
    IID m_eventIid{};
};

// A new sink with its first reference.
inline CComPtr<IDispatch> MakeSink(const IID& eventIid, CRecordingSink** object = nullptr)
{
    auto* sink = new CComObject<CRecordingSink>(nullptr, eventIid);
    if (object) *object = sink;
    return CComPtr<IDispatch>(sink);
}
