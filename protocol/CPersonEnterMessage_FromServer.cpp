/*
 * Handles one person or referee entering the table: a TablePerson is filled from the received
 * record through Fill, added, and announced in the chat. m_info must already be in host order, as
 * its id is looked up first.
 */
#include "protocol/CPersonEnterMessage_FromServer.h"

#include <memory>

#include "common/ChatLineFormat.h"
#include "platform/sys/Text.h"
#include "protocol/IQorbPersonList.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessageSteps.h"
#include "protocol/MessageText.h"

template <class TInfo, void (TablePerson::*Fill)(const TInfo*), bool bReferee>
void CPersonEnterMessage_FromServer<TInfo, Fill, bReferee>::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    // An id already listed changes nothing and is not announced again.
    if (playTable.FindPersonById(m_info.id))
        return;
    auto pPerson = std::make_unique<TablePerson>();
    (pPerson.get()->*Fill)(&m_info);
    // Ownership moves away here, so pPerson is empty afterwards and the returned reference is used
    // instead.
    TablePerson& person = AddNewPerson(playTable, std::move(pPerson), bReferee);
    playTable.GetPersonListImp().AddPerson(&person);

    ChatLineFormat format;
    std::string line;
    if (bReferee) {
        format.m_nColor = 0x80;
        line = platform::gbk(u8"裁判进入牌桌");
    } else if (const TablePerson* pWatched = playTable.FindPerson(GetMyDesk(playTable), person.seatno, 4)) {
        // With nickname A, username a and a player B found at that seat, the line reads
        // A(a[旁观<B>])进入牌桌.
        line = FormatMessageText(platform::gbk(u8"%s(%s[旁观<%s>])进入牌桌").c_str(), person.nickname,
                                 person.username, pWatched->nickname);
    } else {
        line = FormatMessageText(platform::gbk(u8"%s(%s[旁观])进入牌桌").c_str(), person.nickname, person.username);
    }
    playTable.ShowChatLine(format, line);
}

// The template's body is in this file, so a new record layout needs its own line here to link.
template struct CPersonEnterMessage_FromServer<CPersonInfo256, &TablePerson::FromPersonInfo256>;
template struct CPersonEnterMessage_FromServer<CPersonInfo264, &TablePerson::FromPersonInfo264>;
template struct CPersonEnterMessage_FromServer<CPersonInfo228, &TablePerson::FromPersonInfo228>;
template struct CPersonEnterMessage_FromServer<CPersonInfo236, &TablePerson::FromPersonInfo236>;
template struct CPersonEnterMessage_FromServer<CPersonInfo228B, &TablePerson::FromPersonInfo228B>;
template struct CPersonEnterMessage_FromServer<CRefereeInfo, &TablePerson::FromRefereeInfo, true>;
