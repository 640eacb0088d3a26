/*
 * Formats in two passes, first measuring, then writing into a string of that length; an error or
 * an empty result gives an empty string.
 */
#include "protocol/MessageText.h"

#include <cstdarg>
#include <cstdio>

std::string FormatMessageText(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list sized;
    // Each pass uses up its va_list, so the measuring one gets a copy.
    va_copy(sized, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, sized);
    va_end(sized);
    std::string text(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    va_end(args);
    return text;
}
