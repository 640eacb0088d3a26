#pragma once
// Avatar entry (176 bytes) of the avatar lists and the avatar item; of its fields only the
// person id and the picture file name are read.

#include <cstddef>
#include <cstdint>

struct CAvatarInfo {
    int32_t m_nPersonId = -1;
    int32_t m_nUnused[5] = {-1, -1, -1, -1, -1};
    int16_t m_nUnused2 = -1;
    char m_szUnused[72] = {};
    int16_t m_nUnused3 = -1;
    char m_szFile[72] = {};
    int16_t m_nUnused4 = -1;
    int16_t m_nReserved = 0;

    void NetToHost();
};
static_assert(sizeof(CAvatarInfo) == 176);
static_assert(offsetof(CAvatarInfo, m_nUnused2) == 24 && offsetof(CAvatarInfo, m_szUnused) == 26);
static_assert(offsetof(CAvatarInfo, m_nUnused3) == 98 && offsetof(CAvatarInfo, m_szFile) == 100);
static_assert(offsetof(CAvatarInfo, m_nUnused4) == 172);
