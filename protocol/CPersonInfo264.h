/*
 * Maps a 264-byte person entry onto a struct. It is the 256-byte layout with three 16-bit fields
 * added after wealth, which puts groupid and all that follows eight bytes further on.
 */
#pragma once
// Person entry of the 264-byte layout (list variant 3); received in network order,
// NetToHost converts it in place.

#include <cstddef>
#include <cstdint>

// As the offsets come from natural alignment, a changed field width can also change the padding
// after it.
struct CPersonInfo264 {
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
    // These three take 6 bytes, from 92 to 98, and alignment adds 2 more, so groupid is at 100
    // instead of 92.
    int16_t m_nExtra1 = 0;
    int16_t m_nExtra2 = 0;
    int16_t m_nExtra3 = 0;
    int32_t groupid = 0;
    char school_name[48] = {};
    int32_t ip = 0;
    uint8_t m_reserved1[12] = {};
    int32_t proxyip = 0;
    int16_t networkspeed = 0;
    // networkspeed ends at 174; two padding bytes bring this to 176.
    int32_t link_num = 0;
    int32_t break_num = 0;
    int32_t startgame_num = 0;
    int32_t forceexit_num = 0;
    // Holds the place that m_nUnused has in the 256-byte layout, 184 + 8 = 192.
    int32_t m_nExtra4 = 0;
    int16_t is_permit_watch = 0;
    // Padded from 198 to 200, as teamid is from 218 to 220.
    int32_t gamescore = 0;
    int32_t winnum = 0;
    int32_t losenum = 0;
    int32_t equalnum = 0;
    int16_t score_level = 0;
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
static_assert(sizeof(CPersonInfo264) == 264);
static_assert(offsetof(CPersonInfo264, m_nExtra1) == 92 && offsetof(CPersonInfo264, groupid) == 100);
static_assert(offsetof(CPersonInfo264, school_name) == 104 && offsetof(CPersonInfo264, ip) == 152);
static_assert(offsetof(CPersonInfo264, proxyip) == 168 && offsetof(CPersonInfo264, networkspeed) == 172);
static_assert(offsetof(CPersonInfo264, link_num) == 176 && offsetof(CPersonInfo264, m_nExtra4) == 192);
static_assert(offsetof(CPersonInfo264, is_permit_watch) == 196 && offsetof(CPersonInfo264, gamescore) == 200);
static_assert(offsetof(CPersonInfo264, score_level) == 216 && offsetof(CPersonInfo264, teamid) == 220);
static_assert(offsetof(CPersonInfo264, status) == 224 && offsetof(CPersonInfo264, watchno) == 230);
static_assert(offsetof(CPersonInfo264, m_nExtra6) == 232 && offsetof(CPersonInfo264, m_szExtraText) == 244);
