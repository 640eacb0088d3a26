#pragma once
// INI files read the way the original platform's profile-string calls read them: sections
// and keys compared without regard to case, the first match wins, values trimmed of blanks
// and of one pair of enclosing quotes, bytes passed through as they are (GBK). A missing
// file or key gives the default. The file is read afresh on every call.

#include "platform/sys/WinTypes.h"

#include <string_view>

// Copies the value (or the default, trimmed of trailing blanks) into buffer, cut to at most
// size - 1 bytes on a character boundary and terminated; returns the number of bytes copied.
// A size of 0 copies nothing.
DWORD GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              char* buffer, DWORD size, std::string_view file);
// The value as a decimal number: blanks, an optional sign, then the leading digits (none: 0).
// A missing key or an empty value gives the default.
UINT GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view file);
