#pragma once
// The one way the system opens a web page (the stand-in for ShellExecute of a browser):
// only an absolute http:// or https:// address without spaces, quotes or control bytes,
// handed as one argument to the opener program (xdg-open), never through a shell.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True for an address that may be opened; a refused one gets a diagnostic that names it.
bool IsOpenableUrl(std::string_view url);
// The argument vector that opens the address: the opener program, then the address.
std::vector<std::string> UrlOpenerArgv(std::string_view url);
// Starts the opener for an accepted address and returns at once; the opener's exit is
// collected on the message loop. False when the address is refused or nothing could start.
bool OpenUrl(std::string_view url);

// The opener program, looked up on PATH when it has no '/'; "xdg-open" unless a test
// names its own. Returns the one before.
std::string SetUrlOpener(std::string program);

} // namespace platform
