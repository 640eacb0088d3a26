/*
 * Maps interface ids to marshallers in one process-wide list guarded by a mutex. A look-up returns
 * the registered pointer itself, which is used after the lock is gone, so a marshaller must stay
 * alive at its address for as long as anyone may use it.
 */
#include "platform/com/ComInterfaceMarshaller.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Registered {
    std::mutex mutex;
    std::vector<const ComInterfaceMarshaller*> marshallers;
};

Registered& Marshallers()
{
    static Registered registered;
    return registered;
}

} // namespace

void RegisterInterfaceMarshaller(const ComInterfaceMarshaller& marshaller)
{
    Registered& r = Marshallers();
    std::lock_guard lock(r.mutex);
    auto same = std::find_if(r.marshallers.begin(), r.marshallers.end(),
                             [&](const ComInterfaceMarshaller* m) { return m->iid == marshaller.iid; });
    // Replacing in place keeps one entry for each interface; a pointer found earlier still leads
    // to the previous marshaller.
    if (same != r.marshallers.end())
        *same = &marshaller;
    else
        r.marshallers.push_back(&marshaller);
}

const ComInterfaceMarshaller* FindInterfaceMarshaller(const IID& iid)
{
    Registered& r = Marshallers();
    std::lock_guard lock(r.mutex);
    auto found = std::find_if(r.marshallers.begin(), r.marshallers.end(),
                              [&](const ComInterfaceMarshaller* m) { return m->iid == iid; });
    return found == r.marshallers.end() ? nullptr : *found;
}
