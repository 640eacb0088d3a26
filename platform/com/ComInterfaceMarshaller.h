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

// Null for an interface that cannot cross processes.
const ComInterfaceMarshaller* FindInterfaceMarshaller(const IID& iid);
