/*
 * Fills one TablePerson record from whichever source describes the person: a PERSON, one of five
 * server layouts or a referee entry. The server layouts pass through shared templates, a common
 * part first and then the long or the short part, after which the member function adds what its
 * layout alone has. Fields that a source lacks are left as they were, so a reused record still
 * shows values from an earlier fill. The permission tests at the end read only the stored
 * priority, ban flags and game counts.
 */
#include "protocol/TablePerson.h"

#include <span>

#include "platform/sys/Text.h"
#include "protocol/CPersonInfo228.h"
#include "protocol/CPersonInfo228B.h"
#include "protocol/CPersonInfo236.h"
#include "protocol/CPersonInfo256.h"
#include "protocol/CPersonInfo264.h"
#include "protocol/CRefereeInfo.h"

namespace {

// Up to the source's zero or its end, cut on a character boundary so that the zero fits.
void CopyText(std::span<char> dest, std::span<const char> src)
{
    platform::WriteTextField(dest, platform::ReadTextField(src));
}

// What every server layout supplies under the same names.
template <class Info>
void FillFromServerLayout(TablePerson& person, const Info& info)
{
    // Fields are matched by name at compile time, so a layout that lacks one of these names will
    // not build with this template.
    person.id = info.id;
    CopyText(person.username, info.username);
    CopyText(person.nickname, info.nickname);
    person.sex = info.sex;
    person.headpicid = info.headpicid;
    // The layouts' group may be 32 bits wide; its low 16 bits are the group.
    person.groupid = int16_t(info.groupid);
    person.ip = info.ip;
    person.proxyip = info.proxyip;
    person.networkspeed = info.networkspeed;
    person.is_permit_watch = info.is_permit_watch;
    person.gamescore = info.gamescore;
    person.winnum = info.winnum;
    person.losenum = info.losenum;
    person.equalnum = info.equalnum;
    person.status = info.status;
    person.deskno = info.deskno;
    person.seatno = info.seatno;
    person.watchno = info.watchno;
    CopyText(person.school_name, info.school_name);
    person.m_nExtra5 = info.m_nExtra5;
    person.m_nExtra6 = info.m_nExtra6;
    CopyText(person.m_szExtraText, info.m_szExtraText);
    person.m_nExtra7 = info.m_nExtra7;
}

// The long layouts (256 and 264 bytes) add the rights, the money and the game counts.
template <class Info>
void FillFromLongLayout(TablePerson& person, const Info& info)
{
    // The friend marks are left out here because the two long layouts treat them differently: the
    // 264 filler clears them, the 256 filler does not.
    FillFromServerLayout(person, info);
    person.ismember = info.ismember;
    person.level = info.level;
    person.priority = info.priority;
    person.forbidtype = info.forbidtype;
    person.wealth = info.wealth;
    person.money = info.money;
    person.link_num = info.link_num;
    person.break_num = info.break_num;
    person.startgame_num = info.startgame_num;
    person.forceexit_num = info.forceexit_num;
    person.score_level = info.score_level;
    person.teamid = info.teamid;
}

// The short layouts (228, 236 and 228B) carry three option flags and clear the friend marks.
template <class Info>
void FillFromShortLayout(TablePerson& person, const Info& info)
{
    FillFromServerLayout(person, info);
    person.m_nOption1 = info.m_nOption1;
    person.m_nOption2 = info.m_nOption2;
    person.m_nOption3 = info.m_nOption3;
    person.ismyfriend = 0;
    person.ismydislike = 0;
}

} // namespace

void TablePerson::FromPERSON(const PERSON* p)
{
    // The option and extra fields are not touched; they keep their defaults or what an earlier
    // fill left there.
    id = p->id;
    CopyText(username, p->username);
    CopyText(nickname, p->nickname);
    sex = p->sex;
    headpicid = p->headpicid;
    ismember = p->ismember;
    level = p->level;
    priority = p->priority;
    // Narrowing keeps the low 16 bits, which hold both ban flags, 0x8000 and 0x1000.
    forbidtype = int16_t(p->forbidtype);
    wealth = p->wealth;
    money = p->money;
    groupid = p->groupid;
    ip = p->ip;
    proxyip = p->proxyip;
    networkspeed = p->networkspeed;
    link_num = p->link_num;
    break_num = p->break_num;
    startgame_num = p->startgame_num;
    forceexit_num = p->forceexit_num;
    is_permit_watch = p->is_permit_watch;
    gamescore = p->gamescore;
    winnum = p->winnum;
    losenum = p->losenum;
    equalnum = p->equalnum;
    score_level = p->score_level;
    teamid = p->teamid;
    status = p->status;
    deskno = p->deskno;
    seatno = p->seatno;
    watchno = p->watchno;
    CopyText(m_sSRemark, p->m_sSRemark);
    CopyText(m_sDRemark, p->m_sDRemark);
    CopyText(m_sCRemark, p->m_sCRemark);
    CopyText(school_name, p->school_name);
    CopyText(level_name, p->level_name);
    ismyfriend = p->ismyfriend;
    ismydislike = p->ismydislike;
}

// Friend marks already in the record survive this fill.
void TablePerson::FromPersonInfo256(const CPersonInfo256* p) { FillFromLongLayout(*this, *p); }

void TablePerson::FromPersonInfo264(const CPersonInfo264* p)
{
    FillFromLongLayout(*this, *p);
    m_nExtra1 = p->m_nExtra1;
    m_nExtra2 = p->m_nExtra2;
    m_nExtra3 = p->m_nExtra3;
    m_nExtra4 = p->m_nExtra4;
    ismyfriend = 0;
    ismydislike = 0;
}

void TablePerson::FromPersonInfo228(const CPersonInfo228* p)
{
    FillFromShortLayout(*this, *p);
    m_nOption4 = p->m_nOption4;
}

void TablePerson::FromPersonInfo236(const CPersonInfo236* p)
{
    FillFromShortLayout(*this, *p);
    break_num = p->break_num;
    forceexit_num = p->forceexit_num;
    m_nOption5 = p->m_nOption5;
    m_nOption6 = p->m_nOption6;
}

void TablePerson::FromPersonInfo228B(const CPersonInfo228B* p)
{
    // No priority, ban flags or game counts arrive with this layout, so the permission tests go on
    // answering from the values already in the record.
    FillFromShortLayout(*this, *p);
    ismember = p->ismember;
    level = p->level;
    wealth = p->wealth;
    money = p->money;
}

void TablePerson::FromRefereeInfo(const CRefereeInfo* p)
{
    // Any kind other than 1 is taken as an assistant referee.
    const bool bChief = p->kind == 1;
    id = p->id;
    CopyText(username, p->username);
    // The entry's own nickname, if it had one, would not be used: the list shows the role instead,
    // as GBK text.
    platform::WriteTextField(nickname, bChief ? platform::gbk(u8"主裁判") : platform::gbk(u8"副裁判"));
    sex = 1;
    headpicid = 1;
    ismember = 0;
    level = 0;
    // 2 or 3, never 1, so IsAdministrator stays false for a referee.
    priority = bChief ? 2 : 3;
    forbidtype = 0;
    wealth = money = groupid = ip = proxyip = 0;
    networkspeed = 0;
    link_num = 1;
    break_num = startgame_num = forceexit_num = 0;
    is_permit_watch = 0;
    gamescore = winnum = losenum = equalnum = 0;
    score_level = 0;
    teamid = 0;
    status = p->status;
    deskno = p->deskno;
    // Seat 0 instead of the default -1: a referee passes for seated wherever code tests for a
    // negative seat.
    seatno = 0;
    watchno = p->watchno;
    m_nExtra1 = m_nExtra2 = m_nExtra3 = 0;
    m_nExtra4 = 0;
    ismyfriend = ismydislike = 0;
    m_nOption1 = m_nOption2 = m_nOption3 = 1;
    m_nOption4 = -1;
}

// 0x8000 is the sign bit of the 16-bit field, so a banned person's forbidtype is negative; test
// the bit, not the sign of a comparison with a larger number.
bool TablePerson::IsChatForbidden() const { return (forbidtype & 0x8000) != 0; }

// One more forced exit must stay within 4 percent of the games started, rounded down. With 100
// games 3 exits still allow another (4 > 4 fails) and 4 do not. Below 25 games the limit is 0, so
// even a person without forced exits is refused. The ban flag counts only after this test.
bool TablePerson::IsForceExitForbidden() const
{
    // In 64 bits: a large game count must not wrap into a permission.
    if (int64_t(forceexit_num) + 1 > int64_t(startgame_num) * 4 / 100)
        return true;
    return (forbidtype & 0x1000) != 0;
}

bool TablePerson::IsAdministrator() const { return priority == 1; }

void FillPersonListCaptions(char (&captions)[4][15])
{
    const char8_t* texts[] = {u8"用户名", u8"昵称", u8"性别", u8"是否会员"};
    // The longest caption has four Chinese characters, 8 bytes in GBK and a zero, which fits the
    // 15-byte slot. A longer text must keep to that size.
    for (int i = 0; i < 4; ++i)
        platform::WriteTextField(captions[i], platform::gbk(texts[i]));
}
