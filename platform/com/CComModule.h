#pragma once
// The module object of a COM server (a component library or the program): its object map,
// its lock count, and the registration of its classes and type library.

#include "platform/com/IClassFactory.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CComModule;

// A value that a class's registration adds under its CLSID key; "%MODULE%" in the value
// stands for the server's path. Without a value only the key is made.
struct ComRegValue {
    std::string_view subKey = {};
    std::string_view name = {};
    std::optional<std::string_view> value = {};
};

enum class ComServerKind { InProcess, LocalServer };

// One creatable class of the object map.
struct ComClassEntry {
    CLSID clsid{};
    std::string_view description = {};              // "Arithmetic Class"
    std::string_view progId = {};                   // "Zarnel.Arithmetic.1"
    std::string_view versionIndependentProgId = {}; // "Zarnel.Arithmetic"
    HRESULT (*createInstance)(CComModule& module, const IID& iid, void** ppv) = nullptr;
    ComServerKind kind = ComServerKind::InProcess;
    std::optional<GUID> appId = {};
    std::vector<ComRegValue> extraValues = {};
};

struct ComTypeLibEntry {
    GUID libid{};
    uint16_t major = 1;
    uint16_t minor = 0;
    std::string_view helpString = {}; // "Zarnel 1.2 Type Library"
};

class CComModule {
public:
    CComModule(std::vector<ComClassEntry> classes, std::optional<ComTypeLibEntry> typeLib);
    CComModule(const CComModule&) = delete;
    CComModule& operator=(const CComModule&) = delete;
    virtual ~CComModule() = default;

    // Every live object and every LockServer(TRUE) holds one lock.
    virtual int32_t Lock();
    virtual int32_t Unlock();
    int32_t GetLockCount() const { return m_locks.load(); }

    // DllGetClassObject: a class factory of the object map.
    HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** ppv);
    // DllCanUnloadNow: S_OK once no object and no lock is alive, else S_FALSE.
    HRESULT CanUnloadNow() const;

    // Writes every class's keys (the CLSID key is removed and rewritten) and the type
    // library; UnregisterServer removes exactly what this wrote.
    HRESULT RegisterServer();
    HRESULT UnregisterServer();

    const std::vector<ComClassEntry>& Classes() const { return m_classes; }

private:
    // The library that holds this module object, or the program for a local server.
    std::string ServerPath(ComServerKind kind) const;

    std::vector<ComClassEntry> m_classes;
    std::optional<ComTypeLibEntry> m_typeLib;
    std::atomic<int32_t> m_locks = 0;
};
