#pragma once
// Creating objects by class id: in process from the library that the registry store
// names (loaded once), or from a local server; ProgIDs and type-library versions read from
// the same store.

#include "platform/com/CComPtr.h"

#include <string>
#include <string_view>

enum CLSCTX : DWORD {
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
    CLSCTX_ALL = CLSCTX_SERVER,
};

// The apartment needs no set-up here; kept for the callers' order of start-up.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// REGDB_E_CLASSNOTREG when the store has no server of an asked-for kind for the class.
HRESULT CoGetClassObject(const CLSID& clsid, DWORD clsctx, const IID& iid, void** ppv);
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* pUnkOuter, DWORD clsctx, const IID& iid, void** ppv);

template <class I>
HRESULT CoCreateInstance(const CLSID& clsid, DWORD clsctx, CComPtr<I>& out)
{
    return CoCreateInstance(clsid, nullptr, clsctx, I::iid, reinterpret_cast<void**>(&out));
}

// The stand-in for the registration tool: loads the server library once and runs its
// DllRegisterServer (or DllUnregisterServer).
HRESULT RegisterServerLibrary(std::string_view path);
HRESULT UnregisterServerLibrary(std::string_view path);

// The class of a versioned or version-independent ProgID; CO_E_CLASSSTRING when unknown.
HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);

// The path of a type library registered at exactly version major.minor for the locale
// (0: language neutral); TYPE_E_LIBNOTREGISTERED otherwise.
HRESULT QueryPathOfRegTypeLib(const GUID& libid, uint16_t major, uint16_t minor, LCID lcid, std::string* path);
