#include "platform/com/LocalServerActivation.h"

#include "platform/com/ComRegistry.h"

HRESULT CreateLocalServerInstance(const CLSID& clsid, const IID&, void** ppv)
{
    *ppv = nullptr;
    if (!platform::ClassesValue("CLSID\\" + platform::FormatGuid(clsid) + "\\LocalServer32")) return REGDB_E_CLASSNOTREG;
    return CO_E_SERVER_EXEC_FAILURE;
}
