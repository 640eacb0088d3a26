#pragma once
// The texts that message handlers show: a GBK printf-style format filled with GBK values.

#include <string>

[[gnu::format(printf, 1, 2)]] std::string FormatMessageText(const char* fmt, ...);
