#pragma once
// Identity of the rules engine's type library and classes.

#include "platform/com/GUID.h"

inline constexpr GUID LIBID_ZARNELLib = platform::MakeGuid("{61B428FA-4B20-4E22-A8A4-19C46BEF3A98}");
inline constexpr uint16_t ZARNELLib_MAJOR = 1;
inline constexpr uint16_t ZARNELLib_MINOR = 2;

inline constexpr CLSID CLSID_Arithmetic = platform::MakeGuid("{0BD7A354-5077-48DD-ACE0-44A303C5FD2C}");
// Declared by the type library only: no class object, never registered or created.
inline constexpr CLSID CLSID_CommArithmetic = platform::MakeGuid("{449BBD09-70D9-4896-AC9C-F35F34AA486A}");
