/*
 * Wraps each access to the class-registration keys in a short-lived key handle, closed when the
 * call ends. Writers open with creation, so a missing key is made; readers open without it, so
 * asking about a key leaves the store unchanged. Failures come back as false or an empty optional,
 * without the registry's error code.
 */
#include "platform/com/ComRegistry.h"

#include "platform/sys/Registry.h"

namespace platform {

namespace {

class OpenKey {
public:
    OpenKey(std::string_view path, bool create)
    {
        LONG rc = create ? RegCreateKey(HKEY_CLASSES_ROOT, path, &m_key) : RegOpenKey(HKEY_CLASSES_ROOT, path, &m_key);
        // A null handle is the one sign of failure, tested by the callers and by the destructor.
        if (rc != ERROR_SUCCESS) m_key = nullptr;
    }
    ~OpenKey()
    {
        if (m_key) RegCloseKey(m_key);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

} // namespace

bool CreateClassesKey(std::string_view path)
{
    return OpenKey(path, true).get() != nullptr;
}

bool SetClassesValue(std::string_view path, std::string_view name, std::string_view value)
{
    OpenKey key(path, true);
    return key.get() && RegSetValue(key.get(), name, value) == ERROR_SUCCESS;
}

std::optional<std::string> ClassesValue(std::string_view path, std::string_view name)
{
    OpenKey key(path, false);
    std::string value;
    // A missing key and a missing value both give nullopt, while a value that exists but is empty
    // gives an empty string.
    if (!key.get() || RegQueryValue(key.get(), name, value) != ERROR_SUCCESS) return std::nullopt;
    return value;
}

bool ClassesKeyExists(std::string_view path)
{
    return OpenKey(path, false).get() != nullptr;
}

bool ClassesKeyHasSubKeys(std::string_view path)
{
    OpenKey key(path, false);
    return key.get() && !RegEnumKeys(key.get()).empty();
}

void DeleteClassesTree(std::string_view path)
{
    RegDeleteTree(HKEY_CLASSES_ROOT, path);
}

} // namespace platform
