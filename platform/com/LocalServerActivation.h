#pragma once
// Out-of-process activation: the lobby's side of a class served by another program.

#include "platform/com/IUnknown.h"

// Starts the program that LocalServer32 names and returns a proxy for iid of a new object
// of the class; REGDB_E_CLASSNOTREG when no program is registered.
HRESULT CreateLocalServerInstance(const CLSID& clsid, const IID& iid, void** ppv);
