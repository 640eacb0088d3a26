/*
 * Allocates, measures and frees length-prefixed strings, each in a single heap block.
 */
#include "platform/com/BSTR.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

BSTR SysAllocString(const char* text)
{
    return text ? SysAllocStringLen(text, UINT(std::strlen(text))) : nullptr;
}

BSTR SysAllocStringLen(const char* text, UINT length)
{
    // For "abc" the block is 4 + 3 + 1 = 8 bytes and the caller gets the address at offset 4.
    auto* block = static_cast<char*>(std::malloc(sizeof(uint32_t) + length + 1));
    if (!block) return nullptr;
    uint32_t count = length;
    std::memcpy(block, &count, sizeof count);
    char* chars = block + sizeof count;
    // A null text yields a zeroed buffer of the asked length.
    if (text) std::memcpy(chars, text, length);
    else std::memset(chars, 0, length);
    chars[length] = '\0';
    return chars;
}

void SysFreeString(BSTR text)
{
    // The block starts at the count, so that address must go to free.
    if (text) std::free(text - sizeof(uint32_t));
}

UINT SysStringLen(BSTR text)
{
    if (!text) return 0;
    uint32_t count;
    std::memcpy(&count, text - sizeof count, sizeof count);
    return count;
}
