/*
 * Stores or loads one person record, with the archive's direction choosing the branch. Two names
 * come first, then the numbers, then three remarks. No field names or tags are written, so
 * position alone tells the fields apart.
 */
#include "protocol/TablePerson.h"

#include <span>
#include <string>

#include "core/CArchive.h"
#include "platform/sys/Text.h"

namespace {

void SerializeText(CArchive& ar, std::span<char> field)
{
    if (ar.IsStoring()) {
        ar << std::string_view(platform::ReadTextField(field));
        return;
    }
    // Loading goes through a string because the archive delivers a text of its own length while
    // the field is a fixed array.
    std::string text;
    ar >> text;
    platform::WriteTextField(field, text);
}

} // namespace

void TablePerson::Serialize(CArchive& ar)
{
    SerializeText(ar, username);
    SerializeText(ar, nickname);
    if (ar.IsStoring()) {
        // This order and the field types define the stored layout. The loading list below must
        // match it name for name, or each later value lands in the wrong field.
        ar << ip << proxyip << id << sex << priority << forbidtype << headpicid << ismember << level << wealth << money
           << m_nExtra1 << m_nExtra2 << m_nExtra3 << groupid << networkspeed << link_num << break_num << startgame_num
           << forceexit_num << m_nExtra4 << is_permit_watch << gamescore << winnum << losenum << equalnum << score_level
           << teamid << status << deskno << seatno << watchno << ismyfriend << ismydislike;
    } else {
        ar >> ip >> proxyip >> id >> sex >> priority >> forbidtype >> headpicid >> ismember >> level >> wealth >>
            money >> m_nExtra1 >> m_nExtra2 >> m_nExtra3 >> groupid >> networkspeed >> link_num >> break_num >>
            startgame_num >> forceexit_num >> m_nExtra4 >> is_permit_watch >> gamescore >> winnum >> losenum >>
            equalnum >> score_level >> teamid >> status >> deskno >> seatno >> watchno >> ismyfriend >> ismydislike;
    }
    SerializeText(ar, m_sSRemark);
    SerializeText(ar, m_sDRemark);
    SerializeText(ar, m_sCRemark);
}
