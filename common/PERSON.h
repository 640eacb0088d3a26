/*
 * Holds one person's identity, standing, game counts and place at a desk in a single flat record.
 * It has fixed-width integers and inline char arrays but no pointers, so a plain memory copy
 * carries all of it. The initialisers zero the fields of a fresh record, and the asserts behind
 * the struct stop the build when a changed type, order or array length moves a field.
 */
#pragma once
// A person as the lobby hands it over through the StartGame interface; its layout is
// fixed by the type library, so every field stays where the lobby writes it.

#include <cstddef>
#include <cstdint>

struct PERSON {
    // The one field without an offset assert; being first, it lies at 0.
    uint32_t id = 0;
    // The two 34-byte names fill offsets 4 to 71, so sex starts at 72 with no gap. Another length
    // would move the fields behind them.
    char username[34] = {};
    char nickname[34] = {};
    int16_t sex = 0;           // 0 female
    int16_t priority = 0;      // 1 platform administrator
    uint16_t forbidtype = 0;   // bans as bits
    int16_t headpicid = 0;
    int16_t ismember = 0;
    int16_t level = 0;
    int32_t wealth = 0;
    int32_t money = 0;
    // This field ends at 94, but ip needs a multiple of 4, so two padding bytes put it at 96. The
    // same gap follows networkspeed, is_permit_watch and score_level.
    int16_t groupid = 0;
    int32_t ip = 0;
    int32_t proxyip = 0;
    int16_t networkspeed = 0;
    int32_t link_num = 0;
    int32_t break_num = 0;
    int32_t startgame_num = 0;
    int32_t forceexit_num = 0;
    int16_t is_permit_watch = 0;
    int32_t gamescore = 0;
    int32_t winnum = 0;
    int32_t losenum = 0;
    int32_t equalnum = 0;
    int16_t score_level = 0;
    int32_t teamid = 0;
    int16_t status = 0;        // 4 playing, 5 watching
    int16_t deskno = 0;
    int16_t seatno = 0;
    int16_t watchno = 0;       // the seat a watcher follows
    // From 160 on, one array of 40 bytes and four of 20 take 120 bytes, which puts ismyfriend at
    // 280.
    char m_sSRemark[40] = {};
    char m_sDRemark[20] = {};
    char m_sCRemark[20] = {};
    char school_name[20] = {};
    char level_name[20] = {};
    int16_t ismyfriend = 0;
    int16_t ismydislike = 0;
};
// The last field ends at 282 + 2 = 284, a multiple of 4, so there is no tail padding.
static_assert(sizeof(PERSON) == 284);
// The size alone would miss two swapped fields of equal width, such as winnum and losenum; the
// offsets catch that.
static_assert(offsetof(PERSON, username) == 4 && offsetof(PERSON, nickname) == 38);
static_assert(offsetof(PERSON, sex) == 72 && offsetof(PERSON, priority) == 74);
static_assert(offsetof(PERSON, forbidtype) == 76 && offsetof(PERSON, headpicid) == 78);
static_assert(offsetof(PERSON, ismember) == 80 && offsetof(PERSON, level) == 82);
static_assert(offsetof(PERSON, wealth) == 84 && offsetof(PERSON, money) == 88);
static_assert(offsetof(PERSON, groupid) == 92 && offsetof(PERSON, ip) == 96);
static_assert(offsetof(PERSON, proxyip) == 100 && offsetof(PERSON, networkspeed) == 104);
static_assert(offsetof(PERSON, link_num) == 108 && offsetof(PERSON, break_num) == 112);
static_assert(offsetof(PERSON, startgame_num) == 116 && offsetof(PERSON, forceexit_num) == 120);
static_assert(offsetof(PERSON, is_permit_watch) == 124 && offsetof(PERSON, gamescore) == 128);
static_assert(offsetof(PERSON, winnum) == 132 && offsetof(PERSON, losenum) == 136);
static_assert(offsetof(PERSON, equalnum) == 140 && offsetof(PERSON, score_level) == 144);
static_assert(offsetof(PERSON, teamid) == 148 && offsetof(PERSON, status) == 152);
static_assert(offsetof(PERSON, deskno) == 154 && offsetof(PERSON, seatno) == 156);
static_assert(offsetof(PERSON, watchno) == 158 && offsetof(PERSON, m_sSRemark) == 160);
static_assert(offsetof(PERSON, m_sDRemark) == 200 && offsetof(PERSON, m_sCRemark) == 220);
static_assert(offsetof(PERSON, school_name) == 240 && offsetof(PERSON, level_name) == 260);
static_assert(offsetof(PERSON, ismyfriend) == 280 && offsetof(PERSON, ismydislike) == 282);
