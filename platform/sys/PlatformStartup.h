#pragma once
// The book of the platform's library start-ups (Windows Sockets, OLE, COM, GDI+): each keeps
// count of the starts not yet undone, and a test can make one fail to reach its caller's
// error path.

#include <string_view>

namespace platform {

enum class StartupCall { WSAStartup, OleInitialize, CoInitialize, GdiplusStartup };

// From now on every call of that start-up fails (until the fault is cleared).
void FailStartupCall(StartupCall call, bool fail = true);
void ClearStartupFaults();
// The starts of that library not yet undone.
int StartedCount(StartupCall call);

// For the stand-ins: false when a test made the start fail, else one more start counted.
bool BeginStartup(StartupCall call);
// False, with a diagnostic naming `what`, when nothing is started to undo.
bool EndStartup(StartupCall call, std::string_view what);

} // namespace platform
