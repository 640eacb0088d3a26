#pragma once
// Named mutexes shared between processes: a lock file "<name>.mutex" in the runtime folder.
// A mutex exists while some handle to it is open, in any process (each handle holds a shared
// flock on the file), and vanishes with the last handle, even when a process dies.

#include "platform/sys/WinTypes.h"

#include <cstddef>
#include <string_view>

// Opens the mutex or creates it. Last error: ERROR_ALREADY_EXISTS when it existed, else 0.
// Null on failure (last error says why). Nothing here waits on a mutex, so the initial
// ownership is accepted and has no effect.
HANDLE CreateMutex(std::nullptr_t security, BOOL initialOwner, std::string_view name);
// Opens an existing mutex; null with ERROR_FILE_NOT_FOUND when none exists.
HANDLE OpenMutex(DWORD access, BOOL inheritHandle, std::string_view name);
// Closes a handle of CreateMutex/OpenMutex; FALSE (ERROR_INVALID_HANDLE) for any other value.
BOOL CloseHandle(HANDLE handle);

constexpr DWORD MUTEX_ALL_ACCESS = 0x1F0001;
