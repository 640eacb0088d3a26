#pragma once
// Out-of-process activation: the lobby's side of a class served by another program.

#include "platform/com/IUnknown.h"

#include <memory>

class CLocalServerConnection;

// Starts the program that LocalServer32 names, with "-Embedding" and the address of a
// private socket (owner-only: 0600 in a 0700 folder; only the started process itself is
// accepted on it), and returns a proxy for iid of a new object of the class.
// REGDB_E_CLASSNOTREG when no program is registered, CO_E_SERVER_EXEC_FAILURE when it
// cannot be started or ends before it serves the class.
HRESULT CreateLocalServerInstance(const CLSID& clsid, const IID& iid, void** ppv);

namespace platform {
// The connection (and process) behind a local server's proxy; null for any other object.
std::shared_ptr<CLocalServerConnection> LocalServerConnectionOf(IUnknown* object);
} // namespace platform
