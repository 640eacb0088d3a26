#pragma once
// The fixed-width integer names of the original platform's calls.

#include <cstdint>

using DWORD = uint32_t;
using UINT = uint32_t;
using ULONG = uint32_t;
using BOOL = int32_t;
constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
using LCID = uint32_t;
