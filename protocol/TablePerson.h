#pragma once
// The program's own record of one person at the table: player, watcher or referee. The
// person-list and card-table controls read it in place, so every field keeps its place
// (the id, user name and nickname where PERSON has them).

#include <cstddef>
#include <cstdint>

#include "common/PERSON.h"

class CArchive;
struct CPersonInfo256;
struct CPersonInfo264;
struct CPersonInfo228;
struct CPersonInfo236;
struct CPersonInfo228B;
struct CRefereeInfo;

struct TablePerson {
    uint32_t id = 0;
    char username[34] = {};
    char nickname[34] = {};
    int16_t sex = 0;
    int16_t headpicid = 0;
    int16_t ismember = 0;
    int16_t level = 0;
    int16_t priority = 0;   // 1 platform administrator, 2 chief referee, 3 assistant referee
    int16_t forbidtype = 0; // 0x8000 chat banned, 0x1000 forced exit banned
    int32_t wealth = 0;
    int32_t money = 0;
    int32_t groupid = 0;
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
    int16_t status = 0; // 4 playing, 5 watching
    int16_t deskno = -1;
    int16_t seatno = -1;
    int16_t watchno = -1; // -1 when not watching
    int16_t m_nExtra1 = 0;
    int16_t m_nExtra2 = 0;
    int16_t m_nExtra3 = 0;
    int32_t m_nExtra4 = 0;
    char m_sSRemark[40] = {};
    char m_sDRemark[20] = {};
    char m_sCRemark[20] = {};
    char school_name[34] = {};
    char level_name[34] = {};
    int32_t ismyfriend = 0;
    int32_t ismydislike = 0;
    // No rule of the program reads the fields from here on; they travel to the person list.
    int16_t m_nOption1 = 1;
    int16_t m_nOption2 = 1;
    int16_t m_nOption3 = 1;
    int16_t m_nOption4 = 0;
    int16_t m_nOption5 = -1;
    int16_t m_nOption6 = -1;
    int32_t m_nExtra5 = 0;
    int32_t m_nExtra6 = 0;
    char m_szExtraText[20] = {};
    int32_t m_nExtra7 = 0;

    // Each filler overwrites what its source supplies and keeps the rest; the server layouts
    // come already in host order.
    void FromPERSON(const PERSON* pPerson);
    void FromPersonInfo256(const CPersonInfo256* pInfo);
    void FromPersonInfo264(const CPersonInfo264* pInfo);
    void FromPersonInfo228(const CPersonInfo228* pInfo);
    void FromPersonInfo236(const CPersonInfo236* pInfo);
    void FromPersonInfo228B(const CPersonInfo228B* pInfo);
    void FromRefereeInfo(const CRefereeInfo* pInfo);

    // The person part of the review file; defined beside the review file in the game core.
    void Serialize(CArchive& ar);

    bool IsChatForbidden() const;
    bool IsForceExitForbidden() const;
    bool IsAdministrator() const;
};
static_assert(sizeof(TablePerson) == 372);
static_assert(offsetof(TablePerson, username) == 4 && offsetof(TablePerson, nickname) == 38);
static_assert(offsetof(TablePerson, sex) == 72 && offsetof(TablePerson, priority) == 80);
static_assert(offsetof(TablePerson, wealth) == 84 && offsetof(TablePerson, groupid) == 92);
static_assert(offsetof(TablePerson, networkspeed) == 104 && offsetof(TablePerson, link_num) == 108);
static_assert(offsetof(TablePerson, is_permit_watch) == 124 && offsetof(TablePerson, gamescore) == 128);
static_assert(offsetof(TablePerson, score_level) == 144 && offsetof(TablePerson, teamid) == 148);
static_assert(offsetof(TablePerson, status) == 152 && offsetof(TablePerson, watchno) == 158);
static_assert(offsetof(TablePerson, m_nExtra1) == 160 && offsetof(TablePerson, m_nExtra4) == 168);
static_assert(offsetof(TablePerson, m_sSRemark) == 172 && offsetof(TablePerson, m_sDRemark) == 212);
static_assert(offsetof(TablePerson, m_sCRemark) == 232 && offsetof(TablePerson, school_name) == 252);
static_assert(offsetof(TablePerson, level_name) == 286 && offsetof(TablePerson, ismyfriend) == 320);
static_assert(offsetof(TablePerson, m_nOption1) == 328 && offsetof(TablePerson, m_nOption6) == 338);
static_assert(offsetof(TablePerson, m_nExtra5) == 340 && offsetof(TablePerson, m_szExtraText) == 348);
static_assert(offsetof(TablePerson, m_nExtra7) == 368);

// The person list's column captions, four slots of 15 bytes; no operation reads them.
void FillPersonListCaptions(char (&captions)[4][15]);
