/*
 * Maps the second 228-byte person entry, which has the size of CPersonInfo228 but other fields at
 * some offsets. Size alone therefore cannot choose between them; the message type's template
 * argument does.
 */
#pragma once
// Person entry of the second 228-byte layout (list variant 6); received in network order,
// NetToHost converts it in place.

#include <cstddef>
#include <cstdint>

// Field order and natural alignment together give the wire offsets, so keep both when editing.
struct CPersonInfo228B {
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
    int16_t m_nOption1 = 0;
    int16_t m_nOption2 = 0;
    int16_t m_nOption3 = 0;
    // Sits at 116, as this layout has no fourth option. Two bytes of padding follow, which bring
    // gamescore back to 120 as in CPersonInfo228.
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
    // From here the layout carries real values where CPersonInfo228 has its unused fields.
    int16_t ismember = 0;
    int16_t level = 0;
    // level ends at 218, and alignment moves this to 220.
    int32_t money = 0;
    int32_t wealth = 0;

    void NetToHost();
};
static_assert(sizeof(CPersonInfo228B) == 228);
static_assert(offsetof(CPersonInfo228B, networkspeed) == 108 && offsetof(CPersonInfo228B, m_nOption3) == 114);
static_assert(offsetof(CPersonInfo228B, is_permit_watch) == 116 && offsetof(CPersonInfo228B, gamescore) == 120);
static_assert(offsetof(CPersonInfo228B, status) == 136 && offsetof(CPersonInfo228B, watchno) == 142);
static_assert(offsetof(CPersonInfo228B, m_nExtra6) == 144 && offsetof(CPersonInfo228B, m_szExtraText) == 156);
static_assert(offsetof(CPersonInfo228B, groupid) == 176 && offsetof(CPersonInfo228B, school_name) == 180);
static_assert(offsetof(CPersonInfo228B, ismember) == 214 && offsetof(CPersonInfo228B, level) == 216);
static_assert(offsetof(CPersonInfo228B, money) == 220 && offsetof(CPersonInfo228B, wealth) == 224);
