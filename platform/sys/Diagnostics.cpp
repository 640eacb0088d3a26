/*
 * Keeps diagnostic lines in a bounded in-memory list and can echo them to standard error. Diag
 * formats into a fixed buffer and passes the result to OutputDebugLine, the one place that adds
 * lines. The list is one shared static, and writer and readers hold its mutex for their whole
 * access.
 */
#include "platform/sys/Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace platform {
namespace {

constexpr size_t kMaxLines = 4096;

struct Sink {
    std::mutex mutex;
    std::deque<std::string> lines;
    // Read once, when the first use creates the sink; setting the variable later has no effect.
    bool toStderr = std::getenv("QORB_DEBUG") != nullptr;
};

Sink& TheSink()
{
    static Sink sink;
    return sink;
}

} // namespace

void OutputDebugLine(std::string_view line)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (sink.toStderr)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    sink.lines.emplace_back(line);
    if (sink.lines.size() > kMaxLines)
        sink.lines.pop_front();
}

void Diag(const char* fmt, ...)
{
    // vsnprintf cuts a longer message to 1023 characters plus the NUL.
    char line[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    OutputDebugLine(line);
}

std::vector<std::string> DiagnosticLines()
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return {sink.lines.begin(), sink.lines.end()};
}

void ClearDiagnostics()
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.lines.clear();
}

bool DiagnosticsContain(std::string_view text)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    for (const std::string& line : sink.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace platform
