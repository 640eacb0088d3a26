/*
 * Maps a 236-byte person entry onto a struct whose fields follow the wire order. It matches
 * CPersonInfo228 up to networkspeed, then differs in its options and in three more 16-bit fields
 * before status.
 */
#pragma once
// Person entry of the 236-byte layout (list variant 5); received in network order,
// NetToHost converts it in place.

#include <cstddef>
#include <cstdint>

// The wire offsets rely on natural alignment, padding included; the asserts below stop the build
// if an edit shifts a checked field.
struct CPersonInfo236 {
    uint32_t id = 0;
    char username[34] = {};
    char nickname[34] = {};
    int16_t sex = 0;
    int16_t headpicid = 0;
    uint8_t m_reserved1[12] = {};
    int32_t ip = 0;
    uint8_t m_reserved2[12] = {};
    int32_t proxyip = 0;
    int16_t networkspeed = 0;
    // Comes before the other options and so moves them two bytes on: m_nOption1 is at 112 here and
    // at 110 in CPersonInfo228.
    int16_t m_nOption5 = 0;
    int16_t m_nOption1 = 0;
    int16_t m_nOption2 = 0;
    int16_t m_nOption3 = 0;
    int16_t is_permit_watch = 0;
    int32_t gamescore = 0;
    int32_t winnum = 0;
    int32_t losenum = 0;
    int32_t equalnum = 0;
    int16_t m_nOption6 = 0;
    int16_t forceexit_num = 0; // 16 bits in this layout alone
    // Also 16 bits here, against 32 in the 256 and 264-byte layouts.
    int16_t break_num = 0;
    int16_t status = 0;
    int16_t deskno = 0;
    int16_t seatno = 0; // the wire seat
    int16_t watchno = 0;
    // watchno ends at 150, so two padding bytes bring this to 152, eight bytes later than in
    // CPersonInfo228.
    int32_t m_nExtra6 = 0;
    int32_t m_nExtra5 = 0;
    int32_t m_nExtra7 = 0;
    char m_szExtraText[20] = {};
    int32_t groupid = 0;
    char school_name[34] = {};
    int16_t m_nUnused1 = 0;
    int16_t m_nUnused2 = 0;
    // Two more padding bytes, from 226, come before this field.
    int32_t m_nUnused3 = 0;
    int32_t m_nUnused4 = 0;

    void NetToHost();
};
static_assert(sizeof(CPersonInfo236) == 236);
static_assert(offsetof(CPersonInfo236, ip) == 88 && offsetof(CPersonInfo236, proxyip) == 104);
static_assert(offsetof(CPersonInfo236, m_nOption5) == 110 && offsetof(CPersonInfo236, m_nOption3) == 116);
static_assert(offsetof(CPersonInfo236, is_permit_watch) == 118 && offsetof(CPersonInfo236, gamescore) == 120);
static_assert(offsetof(CPersonInfo236, m_nOption6) == 136 && offsetof(CPersonInfo236, break_num) == 140);
static_assert(offsetof(CPersonInfo236, status) == 142 && offsetof(CPersonInfo236, watchno) == 148);
static_assert(offsetof(CPersonInfo236, m_nExtra6) == 152 && offsetof(CPersonInfo236, m_szExtraText) == 164);
static_assert(offsetof(CPersonInfo236, groupid) == 184 && offsetof(CPersonInfo236, school_name) == 188);
static_assert(offsetof(CPersonInfo236, m_nUnused1) == 222 && offsetof(CPersonInfo236, m_nUnused3) == 228);
