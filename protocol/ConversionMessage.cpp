/*
 * Formats a message into a bounded buffer and passes it to the one handler shared by all callers.
 */
#include "protocol/ConversionMessage.h"

#include <cstdarg>
#include <cstdio>

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"

namespace {

void DiagnosticLine(const std::string& text) { platform::Diag("%s", platform::Utf8FromGbk(text).c_str()); }

ConversionMessageHandler g_handler = DiagnosticLine;

} // namespace

// Null is replaced here, so ShowConversionMessage can call the handler unchecked.
void SetConversionMessageHandler(ConversionMessageHandler handler) { g_handler = handler ? handler : DiagnosticLine; }

void ShowConversionMessage(const char* fmt, ...)
{
    char text[256];
    va_list args;
    va_start(args, fmt);
    // A longer text is cut to 255 bytes and still terminated.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    g_handler(text);
}
