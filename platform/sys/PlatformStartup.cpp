/*
 * Counts library starts and lets chosen ones be made to fail. BeginStartup checks the fault flag
 * before it counts, and EndStartup takes one start back, so the two calls must pair up. All state
 * sits in one static Book behind its mutex.
 */
#include "platform/sys/PlatformStartup.h"

#include "platform/sys/Diagnostics.h"

#include <array>
#include <mutex>

namespace platform {

namespace {

struct Book {
    std::mutex mutex;
    std::array<bool, 4> fails{};
    std::array<int, 4> started{};
};

Book& TheBook()
{
    static Book book;
    return book;
}

// The enumerator's value is the array index, so a fifth StartupCall needs both arrays enlarged.
size_t Slot(StartupCall call)
{
    return static_cast<size_t>(call);
}

} // namespace

void FailStartupCall(StartupCall call, bool fail)
{
    std::lock_guard lock(TheBook().mutex);
    TheBook().fails[Slot(call)] = fail;
}

void ClearStartupFaults()
{
    std::lock_guard lock(TheBook().mutex);
    TheBook().fails.fill(false);
}

int StartedCount(StartupCall call)
{
    std::lock_guard lock(TheBook().mutex);
    return TheBook().started[Slot(call)];
}

bool BeginStartup(StartupCall call)
{
    std::lock_guard lock(TheBook().mutex);
    // A failed start is not counted and so must not be undone with EndStartup.
    if (TheBook().fails[Slot(call)]) return false;
    ++TheBook().started[Slot(call)];
    return true;
}

bool EndStartup(StartupCall call, std::string_view what)
{
    std::unique_lock lock(TheBook().mutex);
    int& started = TheBook().started[Slot(call)];
    if (started == 0) {
        // Unlocks first, so that this mutex is not held while Diag takes the diagnostics lock.
        lock.unlock();
        Diag("%.*s: nothing started", static_cast<int>(what.size()), what.data());
        return false;
    }
    --started;
    return true;
}

} // namespace platform
