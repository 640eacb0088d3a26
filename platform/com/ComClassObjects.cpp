/*
 * Keeps a process-wide table of class objects, each holding a reference until its cookie is
 * revoked. Registering an object also gives the local server host its chance to connect, and
 * revoking the last one disconnects it. The mutex covers only the table: calls into the host and
 * into the objects are made after it is released, so they may come back here without a deadlock.
 */
#include "platform/com/ComClassObjects.h"

#include "platform/com/CComPtr.h"
#include "platform/com/CLocalServerHost.h"
#include "platform/com/ComActivation.h"

#include <mutex>
#include <vector>

namespace {

struct Registration {
    DWORD cookie = 0;
    CLSID clsid{};
    CComPtr<IUnknown> object;
};

struct Table {
    std::mutex mutex;
    std::vector<Registration> entries;
    DWORD nextCookie = 1;
};

Table& Registrations()
{
    static Table table;
    return table;
}

} // namespace

HRESULT CoRegisterClassObject(const CLSID& clsid, IUnknown* pUnk, DWORD clsctx, DWORD, DWORD* lpdwRegister)
{
    if (!pUnk || !lpdwRegister) return E_POINTER;
    if (!(clsctx & CLSCTX_LOCAL_SERVER)) return E_INVALIDARG;
    {
        Table& table = Registrations();
        std::lock_guard lock(table.mutex);
        *lpdwRegister = table.nextCookie++;
        table.entries.push_back({*lpdwRegister, clsid, CComPtr<IUnknown>(pUnk)});
    }
    // Runs after the entry is in the table, so a look-up made from here finds the new class
    // object.
    CLocalServerHost::ConnectIfEmbedded();
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister)
{
    // Takes over the table's reference and outlives the lock, so a final Release runs with the
    // mutex free.
    CComPtr<IUnknown> gone;
    bool last = false;
    {
        Table& table = Registrations();
        std::lock_guard lock(table.mutex);
        for (auto it = table.entries.begin(); it != table.entries.end(); ++it) {
            if (it->cookie == dwRegister) {
                gone = std::move(it->object);
                table.entries.erase(it);
                last = table.entries.empty();
                break;
            }
        }
    }
    if (!gone) return E_INVALIDARG;
    if (last) CLocalServerHost::Disconnect();
    return S_OK;
}

HRESULT GetRegisteredClassObject(const CLSID& clsid, const IID& iid, void** ppv)
{
    CComPtr<IUnknown> object;
    {
        Table& table = Registrations();
        std::lock_guard lock(table.mutex);
        // The scan does not stop at a match: with two registrations of one class, the later one is
        // used.
        for (const Registration& r : table.entries)
            if (r.clsid == clsid) object = r.object;
    }
    if (!object) return REGDB_E_CLASSNOTREG;
    return object->QueryInterface(iid, ppv);
}
