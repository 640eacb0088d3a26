#pragma once
// The person lists of the nine variants (31x6) and the referee list (3806): each entry
// updates the listed person of its id or becomes a new person; then every seat's player
// is put on the card table.

#include "protocol/TablePerson.h"
#include "protocol/CListMessage_FromServer.h"
#include "protocol/CPersonInfo228.h"
#include "protocol/CPersonInfo228B.h"
#include "protocol/CPersonInfo236.h"
#include "protocol/CPersonInfo256.h"
#include "protocol/CPersonInfo264.h"
#include "protocol/CRefereeInfo.h"

class IQorbPokePlayTable;

template <class TInfo, void (TablePerson::*Fill)(const TInfo*), bool bReferee = false>
class CPersonListMessage_FromServer : public CListMessage_FromServer {
public:
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};

using CPersonList256Message_FromServer = CPersonListMessage_FromServer<CPersonInfo256, &TablePerson::FromPersonInfo256>;
using CPersonList264Message_FromServer = CPersonListMessage_FromServer<CPersonInfo264, &TablePerson::FromPersonInfo264>;
using CPersonList228Message_FromServer = CPersonListMessage_FromServer<CPersonInfo228, &TablePerson::FromPersonInfo228>;
using CPersonList236Message_FromServer = CPersonListMessage_FromServer<CPersonInfo236, &TablePerson::FromPersonInfo236>;
using CPersonList228BMessage_FromServer =
    CPersonListMessage_FromServer<CPersonInfo228B, &TablePerson::FromPersonInfo228B>;
// New referees also go into the person-list control.
using CRefereeListMessage_FromServer = CPersonListMessage_FromServer<CRefereeInfo, &TablePerson::FromRefereeInfo, true>;
