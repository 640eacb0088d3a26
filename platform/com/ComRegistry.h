#pragma once
// The class-registration keys under HKEY_CLASSES_ROOT as COM reads and writes them.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool CreateClassesKey(std::string_view path);
// Creates the key when needed.
bool SetClassesValue(std::string_view path, std::string_view name, std::string_view value);
std::optional<std::string> ClassesValue(std::string_view path, std::string_view name = {});
bool ClassesKeyExists(std::string_view path);
bool ClassesKeyHasSubKeys(std::string_view path);
void DeleteClassesTree(std::string_view path);

} // namespace platform
