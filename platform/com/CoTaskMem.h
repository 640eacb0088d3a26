#pragma once
// The COM task allocator: memory handed from one component to another, freed by the receiver.

#include <cstddef>

void* CoTaskMemAlloc(std::size_t size);
// Null is allowed.
void CoTaskMemFree(void* block);
