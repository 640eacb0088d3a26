/*
 * Finds the server of a class through the registry store and gets a class object or a finished
 * instance from it. CoGetClassObject asks the class objects registered in this process first, then
 * a component library's DllGetClassObject. CoCreateInstance builds on it and turns to a separate
 * server program only when no factory was obtained. Registration calls go through the same library
 * cache as activation, so a library registered and then activated by the same path is opened once.
 */
#include "platform/com/ComActivation.h"

#include "platform/com/ComClassObjects.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/LocalServerActivation.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"

#include <dlfcn.h>
#include <map>
#include <mutex>

using namespace platform;

namespace {

using DllGetClassObjectFn = HRESULT (*)(const CLSID&, const IID&, void**);
using DllRegisterFn = HRESULT (*)();

// Component libraries stay loaded for the rest of the run, as the original keeps them
// until the apartment ends; each path is opened once.
void* LoadServer(const std::string& path)
{
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    void* library = ::dlopen(NativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Diag("LoadServer: cannot load %s: %s", path.c_str(), ::dlerror());
        return nullptr;
    }
    // Only a successful load is stored, so a path that failed is tried again on the next call.
    loaded.emplace(path, library);
    return library;
}

// Null stands both for a library that cannot be loaded and for a missing export. The diagnostics
// tell them apart; the callers turn both into CO_E_DLLNOTFOUND.
template <class Fn>
Fn ServerExport(const std::string& path, const char* name)
{
    void* library = LoadServer(path);
    if (!library) return nullptr;
    auto entry = reinterpret_cast<Fn>(::dlsym(library, name));
    if (!entry) Diag("LoadServer: %s exports no %s", path.c_str(), name);
    return entry;
}

HRESULT RunRegistration(std::string_view path, const char* name)
{
    auto entry = ServerExport<DllRegisterFn>(std::string(path), name);
    return entry ? entry() : CO_E_DLLNOTFOUND;
}

HRESULT GetInProcessClassObject(const CLSID& clsid, const IID& iid, void** ppv)
{
    auto path = ClassesValue("CLSID\\" + FormatGuid(clsid) + "\\InprocServer32");
    if (!path || path->empty()) return REGDB_E_CLASSNOTREG;
    auto entry = ServerExport<DllGetClassObjectFn>(*path, "DllGetClassObject");
    if (!entry) return CO_E_DLLNOTFOUND;
    return entry(clsid, iid, ppv);
}

} // namespace

HRESULT CoInitialize(void*)
{
    return S_OK;
}

void CoUninitialize() {}

HRESULT CoGetClassObject(const CLSID& clsid, DWORD clsctx, const IID& iid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    HRESULT hr = REGDB_E_CLASSNOTREG;
    if (clsctx & CLSCTX_LOCAL_SERVER) {
        hr = GetRegisteredClassObject(clsid, iid, ppv);
        if (SUCCEEDED(hr)) return hr;
    }
    if (clsctx & CLSCTX_INPROC_SERVER) {
        // With both kinds asked for, this result replaces the local one, so a failure reports the
        // last kind tried.
        hr = GetInProcessClassObject(clsid, iid, ppv);
        if (SUCCEEDED(hr)) return hr;
    }
    return hr;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* pUnkOuter, DWORD clsctx, const IID& iid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    CComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(clsid, clsctx, IClassFactory::iid, reinterpret_cast<void**>(&factory));
    // Once a factory is found its answer is final: a failing CreateInstance does not lead to
    // starting a program.
    if (SUCCEEDED(hr)) return factory->CreateInstance(nullptr, iid, ppv);
    // Another process serves the class: start it.
    if (clsctx & CLSCTX_LOCAL_SERVER) {
        HRESULT remote = CreateLocalServerInstance(clsid, iid, ppv);
        // Keeps the more telling failure. If the class names a library that cannot be loaded and
        // has no LocalServer32 entry, hr is CO_E_DLLNOTFOUND and remote is REGDB_E_CLASSNOTREG, so
        // the caller gets CO_E_DLLNOTFOUND.
        if (remote != REGDB_E_CLASSNOTREG || hr == REGDB_E_CLASSNOTREG) return remote;
    }
    return hr;
}

HRESULT RegisterServerLibrary(std::string_view path)
{
    return RunRegistration(path, "DllRegisterServer");
}

HRESULT UnregisterServerLibrary(std::string_view path)
{
    return RunRegistration(path, "DllUnregisterServer");
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid)
{
    if (!clsid) return E_POINTER;
    // An empty ProgID skips the look-up, which would otherwise ask for the key "\CLSID".
    auto text = progId.empty() ? std::nullopt : ClassesValue(std::string(progId) + "\\CLSID");
    auto parsed = text ? ParseGuid(*text) : std::nullopt;
    if (!parsed) return CO_E_CLASSSTRING;
    *clsid = *parsed;
    return S_OK;
}

HRESULT QueryPathOfRegTypeLib(const GUID& libid, uint16_t major, uint16_t minor, LCID lcid, std::string* path)
{
    if (!path) return E_POINTER;
    char locale[16];
    // The locale key is hexadecimal without prefix or padding: version 2.1 with lcid 1033 reads
    // "2.1\409\win32", and lcid 0 reads "2.1\0\win32".
    std::snprintf(locale, sizeof locale, "%x", lcid);
    auto value = ClassesValue("TypeLib\\" + FormatGuid(libid) + "\\" + std::to_string(major) + "." +
                              std::to_string(minor) + "\\" + locale + "\\win32");
    if (!value) return TYPE_E_LIBNOTREGISTERED;
    *path = *value;
    return S_OK;
}
