#pragma once
// One person entering (31x7 in the nine variants) or one referee entering (3817): a
// person not yet listed is added to the list and the person-list control and announced.

#include "protocol/TablePerson.h"
#include "protocol/CPersonInfo228.h"
#include "protocol/CPersonInfo228B.h"
#include "protocol/CPersonInfo236.h"
#include "protocol/CPersonInfo256.h"
#include "protocol/CPersonInfo264.h"
#include "protocol/CRefereeInfo.h"

class IQorbPokePlayTable;

template <class TInfo, void (TablePerson::*Fill)(const TInfo*), bool bReferee = false>
struct CPersonEnterMessage_FromServer {
    TInfo m_info;

    void NetToHost() { m_info.NetToHost(); }
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};

using CPersonEnter256Message_FromServer = CPersonEnterMessage_FromServer<CPersonInfo256, &TablePerson::FromPersonInfo256>;
using CPersonEnter264Message_FromServer = CPersonEnterMessage_FromServer<CPersonInfo264, &TablePerson::FromPersonInfo264>;
using CPersonEnter228Message_FromServer = CPersonEnterMessage_FromServer<CPersonInfo228, &TablePerson::FromPersonInfo228>;
using CPersonEnter236Message_FromServer = CPersonEnterMessage_FromServer<CPersonInfo236, &TablePerson::FromPersonInfo236>;
using CPersonEnter228BMessage_FromServer =
    CPersonEnterMessage_FromServer<CPersonInfo228B, &TablePerson::FromPersonInfo228B>;
using CRefereeEnterMessage_FromServer =
    CPersonEnterMessage_FromServer<CRefereeInfo, &TablePerson::FromRefereeInfo, true>;
