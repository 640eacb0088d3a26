#pragma once
// What the local server needs to carry calls of one interface between processes: the
// stand-in for the proxy/stub that a registered type library provides.

#include "platform/com/CWireReader.h"
#include "platform/com/IUnknown.h"

#include <memory>

class CLocalServerConnection;

struct ComInterfaceMarshaller {
    IID iid{};
    // The lobby's side: a proxy of the object, answering iid.
    HRESULT (*createProxy)(std::shared_ptr<CLocalServerConnection> connection, uint32_t object, void** ppv) = nullptr;
    // The program's side: decodes a call of the method with that number and makes it.
    HRESULT (*invoke)(IUnknown* object, uint32_t method, CWireReader& args) = nullptr;
};

// The platform knows no interface of its own that crosses processes: the system registers
// the marshaller of each of its interfaces (kept, not copied) before the first activation
// that hands one out. A second registration of the same interface replaces the first.
void RegisterInterfaceMarshaller(const ComInterfaceMarshaller& marshaller);
// Null for an interface that nobody registered.
const ComInterfaceMarshaller* FindInterfaceMarshaller(const IID& iid);
