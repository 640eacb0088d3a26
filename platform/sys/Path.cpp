/*
 * Splits, joins and converts paths, reads and writes whole files, and finds the runtime folder and
 * module paths. The splitting helpers accept both separators, while the calls that take a caller's
 * path to the file system pass it through NativePath first. Failures come back as false, an empty
 * string or no value rather than as exceptions, and some refusals also leave a line through Diag.
 */
#include "platform/sys/Path.h"

#include "platform/sys/Diagnostics.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

} // namespace

std::string_view FolderOf(std::string_view path)
{
    size_t at = LastSeparator(path);
    // A name directly under the root, such as \x, also gives an empty folder.
    return at == std::string_view::npos ? std::string_view() : path.substr(0, at);
}

std::string_view FileNameOf(std::string_view path)
{
    size_t at = LastSeparator(path);
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += '\\';
    path += name;
    return path;
}

std::string NativePath(std::string_view path)
{
    std::string native(path);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

bool IsPlainFileName(std::string_view name, std::string_view what)
{
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it. The
    // ".." test looks anywhere, so a..b is refused too.
    bool plain = !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos
                 && name.find("..") == std::string_view::npos;
    if (!plain)
        Diag("%.*s: refused file name \"%.*s\"", static_cast<int>(what.size()), what.data(),
             static_cast<int>(name.size()), name.data());
    return plain;
}

std::optional<std::string> ReadWholeFile(std::string_view path, size_t maxBytes)
{
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    size_t got;
    // Reading goes on while the size equals maxBytes, so that one more read can tell a file of
    // exactly that size, which is accepted, from a larger one. The excess held is at most one
    // buffer.
    while (content.size() <= maxBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, got);
    // Must come before fclose, after which the stream may not be touched.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    if (content.size() > maxBytes) {
        Diag("ReadWholeFile: %.*s holds more than %zu bytes; refused", static_cast<int>(path.size()), path.data(),
             maxBytes);
        return std::nullopt;
    }
    return content;
}

bool WriteFileAtomically(std::string_view path, std::string_view content)
{
    std::string target = NativePath(path);
    // A rename replaces the target in one step only within one file system, hence the same folder.
    // The process id keeps two processes off each other's temporary file.
    std::string temp = target + ".tmp" + std::to_string(getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char* data = content.data();
    size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        // write may take only part of the data, so the loop moves on by what was accepted.
        ssize_t written = ::write(fd, data, left);
        if (written <= 0) {
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The data is flushed before the rename, so the target's name does not come to point at
    // content still unwritten.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even after an earlier
    // failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

bool FileExists(std::string_view path)
{
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0;
}

bool MakeFolders(std::string_view path, bool privateDir)
{
    std::string native = NativePath(path);
    mode_t mode = privateDir ? 0700 : 0755;
    // Starting at 1 skips a leading '/', which would give an empty prefix. /a/b makes /a, then
    // /a/b.
    for (size_t at = 1; at <= native.size(); ++at) {
        if (at != native.size() && native[at] != '/')
            continue;
        std::string prefix = native.substr(0, at);
        if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also reported for a plain file, so the end result is checked to be a folder.
    struct stat st;
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string RuntimeDir()
{
    // An empty or relative value is ignored and the /tmp folder is used.
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir == '/')
        return dir;
    std::string dir = "/tmp/qorb-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    // Someone else may have made the folder first, to read or plant our files.
    struct stat st;
    // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
    // test.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 0777) != 0700) {
        Diag("runtime folder %s is not a private folder of ours; refused", dir.c_str());
        return {};
    }
    return dir;
}

std::string ModulePath()
{
    char buffer[4096];
    ssize_t got = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no terminating NUL, so the length comes from its result.
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

std::string ModulePathOf(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    char resolved[4096];
    // If the path cannot be resolved, the loader's own name for the library is returned.
    return ::realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

} // namespace platform
