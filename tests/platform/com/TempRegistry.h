#pragma once
// Gives a test its own registry store in a temporary folder.

#include "tests/fixtures/TempFolder.h"

#include <cstdlib>
#include <string>

class TempRegistry {
public:
    TempRegistry() { setenv("QORB_REGISTRY_DIR", m_folder.Path().c_str(), 1); }
    ~TempRegistry() { unsetenv("QORB_REGISTRY_DIR"); }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::string& Dir() const { return m_folder.Path(); }

private:
    TempFolder m_folder{"com"};
};
