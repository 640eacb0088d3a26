// The card-table control's library: the module with its one class Table, its registration
// at type-library version 1.2, and the four server entry points.
#include "common/ITable.h"
#include "platform/com/CComModule.h"
#include "tablectl/CTable.h"

namespace {

// Holds the one module object that all four entry points work on. It is built at the first call,
// whichever entry point that is, and C++ runs that construction once even when threads arrive
// together.
CComModule& Module()
{
    // The flags listed at MiscStatus\1 add up as 1 + 16 + 128 + 256 + 131072 = 131473.
    static CComModule module(
        {ComClassEntry{.clsid = CLSID_Table,
                       .description = "Table Class",
                       .progId = "VeskTable.Table.1",
                       .versionIndependentProgId = "VeskTable.Table",
                       .createInstance = &CreateComInstance<CTable>,
                       .extraValues = {{"Control", "", std::nullopt},
                                       {"Insertable", "", std::nullopt},
                                       {"ToolboxBitmap32", "", "%MODULE%, 102"},
                                       // OLEMISC_RECOMPOSEONRESIZE, CANTLINKINSIDE, INSIDEOUT,
                                       // ACTIVATEWHENVISIBLE, SETCLIENTSITEFIRST.
                                       {"MiscStatus", "", "0"},
                                       {"MiscStatus\\1", "", "131473"},
                                       {"Version", "", "1.0"}}}},
        ComTypeLibEntry{LIBID_VESKTABLELib, VESKTABLELib_Major, VESKTABLELib_Minor, "VeskTable 1.2 Type Library"});
    return module;
}

} // namespace

extern "C" HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** ppv)
{
    return Module().GetClassObject(clsid, iid, ppv);
}

extern "C" HRESULT DllCanUnloadNow()
{
    // COM may unload the library once this answers S_OK, so it must not do so while objects are
    // alive.
    return Module().CanUnloadNow();
}

extern "C" HRESULT DllRegisterServer()
{
    // A value changed in the table above reaches the registry only when registration runs again.
    return Module().RegisterServer();
}

extern "C" HRESULT DllUnregisterServer()
{
    return Module().UnregisterServer();
}
