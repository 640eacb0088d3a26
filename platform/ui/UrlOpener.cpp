/*
 * Checks a web address and hands it to an external opener program without waiting for that program
 * to finish. OpenUrl runs the check, builds the argument vector, spawns the program and leaves its
 * exit to the main message loop, or to a thread when no process descriptor can be had. The program
 * name is shared state: SetUrlOpener swaps it and the next UrlOpenerArgv call reads it.
 */
#include "platform/ui/UrlOpener.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/MessageLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

std::string& OpenerProgram()
{
    static std::string program = "xdg-open";
    return program;
}

bool StartsWithScheme(std::string_view url, std::string_view scheme)
{
    return url.size() >= scheme.size() && EqualsNoCase(url.substr(0, scheme.size()), scheme);
}

// The first byte that makes the address unsafe to hand on, if any.
std::optional<unsigned char> BadByte(std::string_view url)
{
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be refused as
        // control bytes; the cast lets them pass.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ' ' || c == '"' || c == '\'' || c == '`')
            return u;
    }
    return std::nullopt;
}

// The opener's exit is collected when its process descriptor becomes readable, so no
// finished opener stays a zombie and the loop never blocks on it.
void CollectExit(pid_t pid)
{
    const int fd = int(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) {
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        return;
    }
    // The watch id is known only after WatchFd returns, yet the callback needs it to remove
    // itself, so both share one heap cell.
    auto watchId = std::make_shared<int>(0);
    *watchId = MessageLoop::Main().WatchFd(fd, true, false, [pid, fd, watchId](bool, bool) {
        // Zero means the child has not exited yet, so the watch stays; a collected child or an
        // error ends it.
        if (waitpid(pid, nullptr, WNOHANG) == 0)
            return;
        MessageLoop::Main().UnwatchFd(*watchId);
        close(fd);
    });
}

} // namespace

bool IsOpenableUrl(std::string_view url)
{
    // The diagnostic shows the address without its control bytes.
    std::string shown(url.substr(0, 200));
    std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    std::string_view rest;
    if (StartsWithScheme(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithScheme(url, "https://"))
        rest = url.substr(8);
    else {
        Diag("OpenUrl: not an http or https address: %s", shown.c_str());
        return false;
    }
    if (rest.empty() || rest.front() == '/') {
        Diag("OpenUrl: no host in %s", shown.c_str());
        return false;
    }
    if (const auto bad = BadByte(url)) {
        Diag("OpenUrl: byte 0x%02X refused in %s", unsigned(*bad), shown.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> UrlOpenerArgv(std::string_view url)
{
    return {OpenerProgram(), std::string(url)};
}

bool OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url))
        return false;
    std::vector<std::string> args = UrlOpenerArgv(url);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn
    // returns.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        Diag("OpenUrl: %s cannot start: %s", argv[0], std::strerror(error));
        return false;
    }
    CollectExit(pid);
    return true;
}

std::string SetUrlOpener(std::string program)
{
    return std::exchange(OpenerProgram(), std::move(program));
}

} // namespace platform
