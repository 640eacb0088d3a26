#pragma once
// Gives a test its own registry store in a temporary folder.

#include <cstdlib>
#include <filesystem>
#include <string>

class TempRegistry {
public:
    TempRegistry()
    {
        char pattern[] = "/tmp/qorb-com-XXXXXX";
        if (mkdtemp(pattern)) m_dir = pattern;
        setenv("QORB_REGISTRY_DIR", m_dir.c_str(), 1);
    }
    ~TempRegistry()
    {
        unsetenv("QORB_REGISTRY_DIR");
        std::filesystem::remove_all(m_dir);
    }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};
