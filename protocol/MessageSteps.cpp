/*
 * Shared steps for handlers that add, show or remove persons at the table; each works through the
 * play table's interface and keeps no state of its own.
 */
#include "protocol/MessageSteps.h"

#include "common/ChatLineFormat.h"
#include "protocol/TablePerson.h"
#include "protocol/IQorbPersonList.h"
#include "protocol/IQorbPokePlayTable.h"

int16_t GetMyDesk(IQorbPokePlayTable& playTable)
{
    const TablePerson* pMe = playTable.GetMe();
    return pMe ? pMe->deskno : -1;
}

bool IsMe(IQorbPokePlayTable& playTable, uint32_t nId)
{
    const TablePerson* pMe = playTable.GetMe();
    return pMe && pMe->id == nId;
}

TablePerson& AddNewPerson(IQorbPokePlayTable& playTable, std::unique_ptr<TablePerson> pPerson, bool bReferee)
{
    // Without head icons the modulo would divide by zero, so the picture id then stays as
    // received. With 10 icons, id 37 becomes 7.
    const int16_t nIcons = playTable.GetHeadIconCount();
    if (nIcons > 0)
        pPerson->headpicid = int16_t(pPerson->headpicid % nIcons);
    const int16_t nMyDesk = GetMyDesk(playTable);
    // Decoding the seat needs the local desk, which is -1 without a local person.
    pPerson->seatno = bReferee ? 0 : playTable.DecodeWireSeat(nMyDesk, pPerson->seatno);
    pPerson->deskno = nMyDesk;
    return playTable.AppendPerson(std::move(pPerson));
}

void ShowPersonsAtLocations(IQorbPokePlayTable& playTable)
{
    const int16_t nSeats = playTable.GetSeatNum();
    for (int16_t nLoc = 0; nLoc < nSeats; ++nLoc)
        playTable.ShowPersonAtLocation(nLoc);
}

void RemoveListedPerson(IQorbPokePlayTable& playTable, TablePerson& person, const std::string& line, int32_t nColor)
{
    // RetirePerson has to come last: the person-list control still needs the person's address to
    // find the entry.
    playTable.GetPersonListImp().RemovePerson(&person);
    ChatLineFormat format;
    format.m_nColor = nColor;
    playTable.ShowChatLine(format, line);
    playTable.RetirePerson(person);
}
