#pragma once
// The picture library's string table as the skin elements read it: names and numbers of
// at most 99 characters.

#include "platform/sys/WinTypes.h"

#include <cstdint>
#include <string>

// Empty when the string is missing.
std::string ReadPictureName(HMODULE library, UINT id);
// 0 when the string is missing or not a number.
int32_t ReadPictureNumber(HMODULE library, UINT id);
