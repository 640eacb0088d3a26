/*
 * Maps a 256-byte person entry onto a struct. Unlike the shorter layouts it has membership, money
 * and group ahead of the addresses, and the extra text comes last.
 */
#pragma once
// Person entry of the 256-byte layout (list variants 0, 1, 2, 7 and 8); received in
// network order, NetToHost converts it in place.

#include <cstddef>
#include <cstdint>

// Natural alignment supplies the gaps of the wire format, so the field sizes add up to less than
// 256. Reordering fields can change those gaps as well as the offsets.
struct CPersonInfo256 {
    uint32_t id = 0;
    char username[34] = {};
    char nickname[34] = {};
    int16_t sex = 0;
    int16_t headpicid = 0;
    int16_t ismember = 0;
    int16_t level = 0;
    int16_t priority = 0;
    int16_t forbidtype = 0;
    int32_t money = 0;
    int32_t wealth = 0;
    int32_t groupid = 0;
    // 48 bytes here, 34 in the shorter layouts; 96 + 48 puts ip at 144.
    char school_name[48] = {};
    int32_t ip = 0;
    uint8_t m_reserved1[12] = {};
    int32_t proxyip = 0;
    int16_t networkspeed = 0;
    // Two padding bytes come first: networkspeed ends at 166, this starts at 168.
    int32_t link_num = 0;
    int32_t break_num = 0;
    int32_t startgame_num = 0;
    int32_t forceexit_num = 0;
    int32_t m_nUnused = 0;
    int16_t is_permit_watch = 0;
    // is_permit_watch ends at 190, so this is aligned to 192.
    int32_t gamescore = 0;
    int32_t winnum = 0;
    int32_t losenum = 0;
    int32_t equalnum = 0;
    int16_t score_level = 0;
    // Aligned to 212 after score_level, which ends at 210.
    int32_t teamid = 0;
    int16_t status = 0;
    int16_t deskno = 0;
    int16_t seatno = 0; // the wire seat
    int16_t watchno = 0;
    int32_t m_nExtra6 = 0;
    int32_t m_nExtra5 = 0;
    int32_t m_nExtra7 = 0;
    char m_szExtraText[20] = {};

    void NetToHost();
};
static_assert(sizeof(CPersonInfo256) == 256);
static_assert(offsetof(CPersonInfo256, sex) == 72 && offsetof(CPersonInfo256, money) == 84);
static_assert(offsetof(CPersonInfo256, groupid) == 92 && offsetof(CPersonInfo256, school_name) == 96);
static_assert(offsetof(CPersonInfo256, ip) == 144 && offsetof(CPersonInfo256, proxyip) == 160);
static_assert(offsetof(CPersonInfo256, link_num) == 168 && offsetof(CPersonInfo256, m_nUnused) == 184);
static_assert(offsetof(CPersonInfo256, is_permit_watch) == 188 && offsetof(CPersonInfo256, gamescore) == 192);
static_assert(offsetof(CPersonInfo256, score_level) == 208 && offsetof(CPersonInfo256, teamid) == 212);
static_assert(offsetof(CPersonInfo256, status) == 216 && offsetof(CPersonInfo256, watchno) == 222);
static_assert(offsetof(CPersonInfo256, m_nExtra6) == 224 && offsetof(CPersonInfo256, m_szExtraText) == 236);
