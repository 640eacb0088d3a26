#pragma once
// INI files read the way the original platform's profile-string calls read them (the rules
// are IniFile's). A missing file or key gives the default. Given a path, the file is read
// afresh on every call; a reader of many keys parses it once into an IniFile.

#include "platform/sys/IniFile.h"
#include "platform/sys/WinTypes.h"

#include <string_view>

// Copies the value (or the default, trimmed of trailing blanks) into buffer, cut to at most
// size - 1 bytes on a character boundary and terminated; returns the number of bytes copied.
// A size of 0 copies nothing.
DWORD GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              char* buffer, DWORD size, std::string_view file);
DWORD GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              char* buffer, DWORD size, const platform::IniFile& file);
// The value as a decimal number: blanks, an optional sign, then the leading digits (none: 0).
// A missing key or an empty value gives the default.
UINT GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view file);
UINT GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                          const platform::IniFile& file);
