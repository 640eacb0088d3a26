// The platform's server registration as an installation runs it: each in-process server
// library named is registered (or, with /u, unregistered) in the registry of this user or
// of QORB_REGISTRY_DIR. Exits with 1 when one of them fails.
//
//   regsvr [/u] LIBRARY...

#include "platform/com/ComActivation.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    int first = 1;
    const bool bUnregister = argc > 1 && std::string_view(argv[1]) == "/u";
    if (bUnregister)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: regsvr [/u] LIBRARY...\n");
        return 2;
    }
    int status = 0;
    for (int i = first; i < argc; ++i) {
        const HRESULT hr = bUnregister ? UnregisterServerLibrary(argv[i]) : RegisterServerLibrary(argv[i]);
        if (FAILED(hr)) {
            std::fprintf(stderr, "regsvr: %s: 0x%08X\n", argv[i], static_cast<unsigned>(hr));
            status = 1;
        }
    }
    return status;
}
