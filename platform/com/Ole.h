#pragma once
// OLE start-up: nothing to set up on this platform beyond COM's, but the calls keep the
// system's order and their count.

#include "platform/com/HRESULT.h"

// E_FAIL when a test made the start fail.
HRESULT OleInitialize(void* reserved);
void OleUninitialize();
