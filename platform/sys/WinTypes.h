#pragma once
// The fixed-width integer names of the original platform's calls.

#include <cstdint>

using DWORD = uint32_t;
using UINT = uint32_t;
