#include "platform/sys/NamedMutex.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"

#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

// An open descriptor, closed with its owner.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd = -1;
};

// Each handle is the descriptor whose shared lock keeps the mutex in existence.
struct HandleTable {
    std::mutex mutex;
    std::map<HANDLE, std::unique_ptr<Fd>> open;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

HANDLE Acquire(std::string_view name, bool create)
{
    std::string dir = platform::RuntimeDir();
    if (dir.empty() || !platform::IsPlainFileName(name, "named mutex")) {
        SetLastError(dir.empty() ? ERROR_ACCESS_DENIED : ERROR_INVALID_NAME);
        return nullptr;
    }
    std::string base = dir + "/" + std::string(name);
    // Probing for existence takes an exclusive lock for a moment; the guard keeps two probes
    // (and a probe and an open) from mistaking each other for holders.
    Fd guard(::open((base + ".guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (guard.get() < 0 || ::flock(guard.get(), LOCK_EX) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto holder = std::make_unique<Fd>(::open((base + ".mutex").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (holder->get() < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    bool exists = ::flock(holder->get(), LOCK_EX | LOCK_NB) != 0;
    if (!exists && !create) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    ::flock(holder->get(), LOCK_SH);
    HANDLE raw = holder.get();
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    table.open.emplace(raw, std::move(holder));
    SetLastError(exists && create ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return raw;
}

} // namespace

HANDLE CreateMutex(std::nullptr_t, BOOL, std::string_view name) { return Acquire(name, true); }

HANDLE OpenMutex(DWORD, BOOL, std::string_view name) { return Acquire(name, false); }

BOOL CloseHandle(HANDLE handle)
{
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    if (table.open.erase(handle) == 1)
        return 1;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}
