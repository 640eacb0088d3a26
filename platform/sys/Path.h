#pragma once
// Paths as the system builds them (with '\'), and the file boundary that treats '\' and
// '/' alike.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The part before the last '\' or '/'; empty when there is none ("cut before the last backslash").
std::string_view FolderOf(std::string_view path);
// The part after the last '\' or '/'.
std::string_view FileNameOf(std::string_view path);
// folder + '\' + name, as the system's "%s\%s".
std::string JoinPath(std::string_view folder, std::string_view name);
// The path the file system sees: every '\' becomes '/'.
std::string NativePath(std::string_view path);

// True when a component that comes from data is a plain file name: not empty, and no
// '/', '\', ".." or NUL. A refused name is reported with a diagnostic naming `what`.
bool IsPlainFileName(std::string_view name, std::string_view what);

// Far above any file the system reads (resource packs, images, the settings store).
inline constexpr size_t kMaxFileBytes = 64 << 20;

// The whole content of a file, or nothing when it cannot be read or holds more than
// maxBytes (refused with a diagnostic: a device or a runaway file never fills memory).
std::optional<std::string> ReadWholeFile(std::string_view path, size_t maxBytes = kMaxFileBytes);
// Writes a temporary file beside the target, flushes it and renames it over the target,
// so a failure never leaves a half-written file. True only when every step succeeded.
bool WriteFileAtomically(std::string_view path, std::string_view content);
bool FileExists(std::string_view path);
// Creates the folder and its parents (mode 0700 when `privateDir`).
bool MakeFolders(std::string_view path, bool privateDir = false);

// The private folder for run-time files (locks, sockets): $XDG_RUNTIME_DIR, else
// /tmp/qorb-<uid> created with mode 0700. A /tmp folder that is not a directory of ours with
// mode 0700 is refused (diagnostic) and the result is empty.
std::string RuntimeDir();

// The program's own path (/proc/self/exe) and the path of the shared library holding `address`.
std::string ModulePath();
std::string ModulePathOf(const void* address);

} // namespace platform
