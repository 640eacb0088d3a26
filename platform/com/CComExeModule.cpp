/*
 * Signals shut-down when the last lock goes, setting the flag first so that the woken thread sees
 * it.
 */
#include "platform/com/CComExeModule.h"

int32_t CComExeModule::Unlock()
{
    int32_t left = CComModule::Unlock();
    if (left == 0) {
        m_bActivity = true;
        m_shutdownEvent.Set();
    }
    return left;
}
