/*
 * Walks the entries of an avatar list and passes on the picture names of those whose person is
 * found.
 */
#include "protocol/CAvatarListMessage_FromServer.h"

#include "protocol/TablePerson.h"
#include "platform/sys/Text.h"
#include "protocol/CAvatarInfo.h"
#include "protocol/IAvact_Manager.h"
#include "protocol/IQorbPokePlayTable.h"

void CAvatarListMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    ForEachEntry<CAvatarInfo>("CAvatarListMessage_FromServer", [&](const CAvatarInfo& info) {
        // An entry whose id finds nobody is skipped; the cast turns -1 into 4294967295.
        if (const TablePerson* p = playTable.FindPersonById(uint32_t(info.m_nPersonId)))
            playTable.GetAvactManager().AddListedAvatar(*p, platform::ReadTextField(info.m_szFile));
    });
}
