/*
 * Merges a received list into the table's persons: each entry refreshes the person with its id or
 * creates one through AddNewPerson. The seats are shown once, after the whole list is in.
 */
#include "protocol/CPersonListMessage_FromServer.h"

#include <memory>

#include "protocol/IQorbPersonList.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessageSteps.h"

template <class TInfo, void (TablePerson::*Fill)(const TInfo*), bool bReferee>
void CPersonListMessage_FromServer<TInfo, Fill, bReferee>::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    const char* what = bReferee ? "CRefereeListMessage_FromServer" : "CPersonListMessage_FromServer";
    ForEachEntry<TInfo>(what, [&](const TInfo& info) {
        // A listed person takes the entry as it is, desk and seat undecoded.
        if (TablePerson* pListed = playTable.FindPersonById(info.id)) {
            (pListed->*Fill)(&info);
            // Leaves the lambda only; the walk goes on with the next entry.
            return;
        }
        // The new person is filled before it is handed over, since AddNewPerson takes ownership.
        auto pPerson = std::make_unique<TablePerson>();
        (pPerson.get()->*Fill)(&info);
        TablePerson& person = AddNewPerson(playTable, std::move(pPerson), bReferee);
        if (bReferee)
            playTable.GetPersonListImp().AddPerson(&person);
    });
    ShowPersonsAtLocations(playTable);
}

// Each record layout needs its instantiation here, where the template's body is.
template class CPersonListMessage_FromServer<CPersonInfo256, &TablePerson::FromPersonInfo256>;
template class CPersonListMessage_FromServer<CPersonInfo264, &TablePerson::FromPersonInfo264>;
template class CPersonListMessage_FromServer<CPersonInfo228, &TablePerson::FromPersonInfo228>;
template class CPersonListMessage_FromServer<CPersonInfo236, &TablePerson::FromPersonInfo236>;
template class CPersonListMessage_FromServer<CPersonInfo228B, &TablePerson::FromPersonInfo228B>;
template class CPersonListMessage_FromServer<CRefereeInfo, &TablePerson::FromRefereeInfo, true>;
