#pragma once
// Referee entry (48 bytes) of the referee messages; received in network order, NetToHost
// converts it in place.

#include <cstddef>
#include <cstdint>

struct CRefereeInfo {
    uint32_t id = 0;
    char username[34] = {};
    int16_t kind = 0; // 1 chief referee
    int16_t status = 0;
    int16_t deskno = 0;
    int16_t watchno = 0;
    int16_t m_nReserved = 0;

    void NetToHost();
};
static_assert(sizeof(CRefereeInfo) == 48);
static_assert(offsetof(CRefereeInfo, kind) == 38 && offsetof(CRefereeInfo, status) == 40);
static_assert(offsetof(CRefereeInfo, deskno) == 42 && offsetof(CRefereeInfo, watchno) == 44);
