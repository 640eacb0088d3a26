/*
 * Serves class factories from the object map, counts locks and writes or removes the registry
 * entries of the map. RegisterServer works through the classes and then the type library, building
 * its keys with the helpers above it; UnregisterServer builds the same keys to delete them. The
 * lock count is atomic and separate from registration.
 */
#include "platform/com/CComModule.h"

#include "platform/com/CComClassFactory.h"
#include "platform/com/ComRegistry.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"

using namespace platform;

namespace {

std::string ClassKey(const CLSID& clsid)
{
    return "CLSID\\" + FormatGuid(clsid);
}

std::string TypeLibVersionKey(const ComTypeLibEntry& lib)
{
    // With the default version numbers the key ends in "\1.0".
    return "TypeLib\\" + FormatGuid(lib.libid) + "\\" + std::to_string(lib.major) + "." + std::to_string(lib.minor);
}

std::string WithModule(std::string_view value, const std::string& path)
{
    std::string out(value);
    constexpr std::string_view marker = "%MODULE%";
    // The search resumes behind the inserted path, so a path that itself contains the marker is
    // not expanded again and the loop ends.
    for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + path.size()))
        out.replace(at, marker.size(), path);
    return out;
}

bool WriteProgId(std::string_view progId, const ComClassEntry& entry, std::string_view curVer)
{
    // A class without this identifier has nothing to write, which counts as success.
    if (progId.empty()) return true;
    std::string key(progId);
    bool ok = SetClassesValue(key, "", entry.description) && SetClassesValue(key + "\\CLSID", "", FormatGuid(entry.clsid));
    // Just the version-independent identifier gets CurVer, which names the versioned one it
    // currently stands for.
    if (!curVer.empty()) ok = ok && SetClassesValue(key + "\\CurVer", "", curVer);
    return ok;
}

} // namespace

CComModule::CComModule(std::vector<ComClassEntry> classes, std::optional<ComTypeLibEntry> typeLib)
    : m_classes(std::move(classes)), m_typeLib(typeLib)
{
}

int32_t CComModule::Lock()
{
    return ++m_locks;
}

int32_t CComModule::Unlock()
{
    return --m_locks;
}

HRESULT CComModule::GetClassObject(const CLSID& clsid, const IID& iid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // The null module keeps the factory out of the lock count. The factory holds references to
    // this module and to the map entry, so both must outlive it. The first entry with the
    // identifier wins.
    for (const ComClassEntry& entry : m_classes)
        if (entry.clsid == clsid)
            return CComObject<CComClassFactory>::CreateInstance(nullptr, iid, ppv, *this, entry);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CComModule::CanUnloadNow() const
{
    return m_locks.load() == 0 ? S_OK : S_FALSE;
}

std::string CComModule::ServerPath(ComServerKind kind) const
{
    return kind == ComServerKind::LocalServer ? ModulePath() : ModulePathOf(this);
}

HRESULT CComModule::RegisterServer()
{
    // Once a write fails, ok stays false and the && chains skip the later writes; the caller gets
    // one result for the whole run.
    bool ok = true;
    for (const ComClassEntry& entry : m_classes) {
        std::string path = ServerPath(entry.kind);
        std::string key = ClassKey(entry.clsid);
        // Clearing the tree first drops values of an earlier registration that this entry no
        // longer has, such as InprocServer32 after a change to a local server.
        DeleteClassesTree(key);
        ok = ok && SetClassesValue(key, "", entry.description);
        if (!entry.progId.empty()) ok = ok && SetClassesValue(key + "\\ProgID", "", entry.progId);
        if (!entry.versionIndependentProgId.empty())
            ok = ok && SetClassesValue(key + "\\VersionIndependentProgID", "", entry.versionIndependentProgId);
        // The threading model is a matter for in-process classes; a local server's key carries
        // just the program path.
        if (entry.kind == ComServerKind::InProcess) {
            ok = ok && SetClassesValue(key + "\\InprocServer32", "", path)
                 && SetClassesValue(key + "\\InprocServer32", "ThreadingModel", "Apartment");
        } else {
            ok = ok && SetClassesValue(key + "\\LocalServer32", "", path);
        }
        if (entry.appId) ok = ok && SetClassesValue(key, "AppID", FormatGuid(*entry.appId));
        if (m_typeLib) {
            ok = ok && CreateClassesKey(key + "\\Programmable")
                 && SetClassesValue(key + "\\TypeLib", "", FormatGuid(m_typeLib->libid));
        }
        // An empty subKey puts the value on the class key itself. The marker is replaced by the
        // path of this entry's own kind of server.
        for (const ComRegValue& extra : entry.extraValues) {
            std::string sub = extra.subKey.empty() ? key : key + "\\" + std::string(extra.subKey);
            ok = ok && (extra.value ? SetClassesValue(sub, extra.name, WithModule(*extra.value, path))
                                    : CreateClassesKey(sub));
        }
        ok = ok && WriteProgId(entry.progId, entry, {})
             && WriteProgId(entry.versionIndependentProgId, entry, entry.progId);
    }
    if (m_typeLib) {
        std::string key = TypeLibVersionKey(*m_typeLib);
        // The 0 in the key is the neutral locale. The library is taken to be in the same file as
        // the first class; with an empty map, in the module that holds this object.
        ok = ok && SetClassesValue(key, "", m_typeLib->helpString)
             && SetClassesValue(key + "\\0\\win32", "", ServerPath(m_classes.empty() ? ComServerKind::InProcess
                                                                                       : m_classes.front().kind));
    }
    if (!ok) {
        Diag("RegisterServer: the registry store could not be written");
        return E_ACCESSDENIED;
    }
    return S_OK;
}

HRESULT CComModule::UnregisterServer()
{
    for (const ComClassEntry& entry : m_classes) {
        // Results of the deletions are not looked at, so the call returns S_OK even when nothing
        // was registered.
        DeleteClassesTree(ClassKey(entry.clsid));
        if (!entry.progId.empty()) DeleteClassesTree(entry.progId);
        if (!entry.versionIndependentProgId.empty()) DeleteClassesTree(entry.versionIndependentProgId);
    }
    if (m_typeLib) {
        DeleteClassesTree(TypeLibVersionKey(*m_typeLib));
        std::string libKey = "TypeLib\\" + FormatGuid(m_typeLib->libid);
        // Other versions of the library are sub-keys here too, so the shared key goes only when
        // this version was the last.
        if (!ClassesKeyHasSubKeys(libKey)) DeleteClassesTree(libKey);
    }
    return S_OK;
}
