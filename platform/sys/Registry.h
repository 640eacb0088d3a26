#pragma once
// The registry: a file-backed store of our own under ${XDG_CONFIG_HOME:-~/.config}/tormica/
// (QORB_REGISTRY_DIR overrides it), with the two hives the system uses. Every call reads the
// store afresh and every change is written atomically, so two processes (the lobby and the
// program) see each other's registrations and a crash never leaves a half-written store.

#include "platform/sys/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

struct HKEY__;
using HKEY = HKEY__*;
extern HKEY const HKEY_CLASSES_ROOT;
extern HKEY const HKEY_CURRENT_USER;

// Sub-keys are paths with '\' ("Software\tormica\insound"), compared without regard to case.
LONG RegCreateKey(HKEY parent, std::string_view subKey, HKEY* result);
LONG RegOpenKey(HKEY parent, std::string_view subKey, HKEY* result);
LONG RegCloseKey(HKEY key);
// String values; the empty name is the key's default value.
LONG RegQueryValue(HKEY key, std::string_view name, std::string& value);
LONG RegSetValue(HKEY key, std::string_view name, std::string_view value);
LONG RegDeleteValue(HKEY key, std::string_view name);
// Deletes the key and everything below it.
LONG RegDeleteTree(HKEY parent, std::string_view subKey);
// The names of the key's direct sub-keys.
std::vector<std::string> RegEnumKeys(HKEY key);

namespace platform {
// The folder that holds the store (created on first write, mode 0700).
std::string RegistryDir();
} // namespace platform
