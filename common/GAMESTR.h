#pragma once
// A zero-terminated GBK text of at most 99 bytes, passed by the lobby by address.

#include <cstddef>

struct GAMESTR {
    char str[100] = {};
};
static_assert(sizeof(GAMESTR) == 100 && offsetof(GAMESTR, str) == 0);
