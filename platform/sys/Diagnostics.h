#pragma once
// The one diagnostics sink: the stand-in for debugger output.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes one short line; to standard error when QORB_DEBUG is set, always into the
// in-memory record that tests read.
void OutputDebugLine(std::string_view line);

// printf-style formatting of one line.
[[gnu::format(printf, 1, 2)]] void Diag(const char* fmt, ...);

// The lines written so far (most recent last; the oldest are dropped past a bound).
std::vector<std::string> DiagnosticLines();
void ClearDiagnostics();
// True when some line written since the last clear contains the text.
bool DiagnosticsContain(std::string_view text);

} // namespace platform
