/*
 * Hands OLE's start and stop to the platform's start-up record, whose refusal becomes E_FAIL.
 */
#include "platform/com/Ole.h"

#include "platform/sys/PlatformStartup.h"

HRESULT OleInitialize(void*)
{
    return platform::BeginStartup(platform::StartupCall::OleInitialize) ? S_OK : E_FAIL;
}

void OleUninitialize()
{
    platform::EndStartup(platform::StartupCall::OleInitialize, "OleUninitialize");
}
