/*
 * Maps a received 228-byte person entry straight onto a struct, so the order and width of the
 * fields are the wire format. The static_asserts below hold the offsets in place.
 */
#pragma once
// Person entry of the 228-byte layout (list variant 4); received in network order,
// NetToHost converts it in place.

#include <cstddef>
#include <cstdint>

// No packing is asked for; the compiler's natural alignment has to yield the wire offsets.
// Inserting, removing or widening a field moves everything behind it.
struct CPersonInfo228 {
    uint32_t id = 0;
    char username[34] = {};
    char nickname[34] = {};
    int16_t sex = 0;
    int16_t headpicid = 0;
    // Bytes 76 to 87, kept so that ip falls on 88.
    uint8_t m_reserved1[12] = {};
    int32_t ip = 0;
    uint8_t m_reserved2[12] = {};
    int32_t proxyip = 0;
    int16_t networkspeed = 0;
    int16_t m_nOption1 = 0;
    int16_t m_nOption2 = 0;
    int16_t m_nOption3 = 0;
    // At offset 116, where the other 228-byte layout has is_permit_watch; the two cannot be told
    // apart by size.
    int16_t m_nOption4 = 0;
    int16_t is_permit_watch = 0;
    int32_t gamescore = 0;
    int32_t winnum = 0;
    int32_t losenum = 0;
    int32_t equalnum = 0;
    int16_t status = 0;
    int16_t deskno = 0;
    int16_t seatno = 0; // the wire seat
    int16_t watchno = 0;
    int32_t m_nExtra6 = 0;
    int32_t m_nExtra5 = 0;
    int32_t m_nExtra7 = 0;
    char m_szExtraText[20] = {};
    int32_t groupid = 0;
    char school_name[34] = {};
    int16_t m_nUnused1 = 0;
    int16_t m_nUnused2 = 0;
    // Alignment puts two unnamed bytes before this field: m_nUnused2 ends at 218 and this starts
    // at 220.
    int32_t m_nUnused3 = 0;
    int32_t m_nUnused4 = 0;

    void NetToHost();
};
static_assert(sizeof(CPersonInfo228) == 228);
static_assert(offsetof(CPersonInfo228, ip) == 88 && offsetof(CPersonInfo228, proxyip) == 104);
static_assert(offsetof(CPersonInfo228, networkspeed) == 108 && offsetof(CPersonInfo228, m_nOption4) == 116);
static_assert(offsetof(CPersonInfo228, is_permit_watch) == 118 && offsetof(CPersonInfo228, gamescore) == 120);
static_assert(offsetof(CPersonInfo228, status) == 136 && offsetof(CPersonInfo228, watchno) == 142);
static_assert(offsetof(CPersonInfo228, m_nExtra6) == 144 && offsetof(CPersonInfo228, m_szExtraText) == 156);
static_assert(offsetof(CPersonInfo228, groupid) == 176 && offsetof(CPersonInfo228, school_name) == 180);
static_assert(offsetof(CPersonInfo228, m_nUnused1) == 214 && offsetof(CPersonInfo228, m_nUnused3) == 220);
