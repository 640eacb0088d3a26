#pragma once
// Where the card and seat conversions show a bad value. The windows layer installs a
// message box; until then each message is one diagnostic line.

#include <string>

// Receives the GBK text of one message.
using ConversionMessageHandler = void (*)(const std::string& text);

// Null restores the diagnostic line.
void SetConversionMessageHandler(ConversionMessageHandler handler);
// Formats a GBK printf-style text and hands it to the handler in force.
[[gnu::format(printf, 1, 2)]] void ShowConversionMessage(const char* fmt, ...);
