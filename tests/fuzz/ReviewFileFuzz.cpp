// Feeds arbitrary bytes to the review-file loader: it must take the whole file or nothing,
// and never read past the data.
#include "core/CHandStorage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CHandStorage held;
    held.m_strTableName = "held";
    if (!held.LoadFrom({reinterpret_cast<const char*>(data), size}) && held.m_strTableName != "held")
        std::abort();
    return 0;
}
