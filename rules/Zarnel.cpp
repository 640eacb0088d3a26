// The in-process server Zarnel: its object map, type library and the four exports.

#include "common/ZARNELLib.h"
#include "platform/com/CComModule.h"
#include "platform/com/CComObject.h"
#include "rules/CArithmetic.h"

namespace {

// The module is built on the first call and lives until the library is unloaded, so its table
// needs no start-up order against other static objects. The four exports all go through this one
// instance, which keeps registration, class lookup and the unload answer on the same table.
CComModule& ZarnelModule()
{
    static CComModule module(
        {ComClassEntry{
            .clsid = CLSID_Arithmetic,
            .description = "Arithmetic Class",
            .progId = "Zarnel.Arithmetic.1",
            .versionIndependentProgId = "Zarnel.Arithmetic",
            .createInstance = CreateComInstance<CArithmetic>,
            .kind = ComServerKind::InProcess,
            .appId = std::nullopt,
            .extraValues = {{"Control", "", std::nullopt},
                            {"Insertable", "", std::nullopt},
                            {"ToolboxBitmap32", "", "%MODULE%, 101"},
                            {"MiscStatus", "", "0"},
                            {"MiscStatus\\1", "", "131473"},
                            {"Version", "", "1.0"}},
        }},
        ComTypeLibEntry{LIBID_ZARNELLib, ZARNELLib_MAJOR, ZARNELLib_MINOR, "Zarnel 1.2 Type Library"});
    return module;
}

} // namespace

extern "C" {

// By COM's rules S_OK lets the caller unload the library and S_FALSE keeps it loaded.
[[gnu::visibility("default")]] HRESULT DllCanUnloadNow() { return ZarnelModule().CanUnloadNow(); }

// On success the caller owns one reference through ppv and must release it.
[[gnu::visibility("default")]] HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** ppv)
{
    return ZarnelModule().GetClassObject(clsid, iid, ppv);
}

// Registration and removal work from the same class and type library entries.
[[gnu::visibility("default")]] HRESULT DllRegisterServer() { return ZarnelModule().RegisterServer(); }

[[gnu::visibility("default")]] HRESULT DllUnregisterServer() { return ZarnelModule().UnregisterServer(); }
}
