#pragma once
// A zero-terminated GBK text of at most 499 bytes, passed by the lobby by address.

#include <cstddef>

struct BIG_GAMESTR {
    char str[500] = {};
};
static_assert(sizeof(BIG_GAMESTR) == 500 && offsetof(BIG_GAMESTR, str) == 0);
