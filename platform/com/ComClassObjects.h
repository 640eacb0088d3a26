#pragma once
// The class objects that a local server registers for other processes to use.

#include "platform/com/ComActivation.h"

enum REGCLS : DWORD {
    REGCLS_SINGLEUSE = 0,
    REGCLS_MULTIPLEUSE = 1,
};

// Registers the class object; in a program that the lobby started (-Embedding), the lobby's
// pending creation of that class is then served. The cookie revokes it.
HRESULT CoRegisterClassObject(const CLSID& clsid, IUnknown* pUnk, DWORD clsctx, DWORD flags, DWORD* lpdwRegister);
HRESULT CoRevokeClassObject(DWORD dwRegister);

// The class object registered in this process for the class, if any (REGDB_E_CLASSNOTREG).
HRESULT GetRegisteredClassObject(const CLSID& clsid, const IID& iid, void** ppv);
