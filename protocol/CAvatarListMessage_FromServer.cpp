#include "protocol/CAvatarListMessage_FromServer.h"

#include "core/TablePerson.h"
#include "platform/sys/Text.h"
#include "protocol/CAvatarInfo.h"
#include "protocol/CBodyReader.h"
#include "protocol/IAvact_Manager.h"
#include "protocol/IQorbPokePlayTable.h"

void CAvatarListMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    const char* what = "CAvatarListMessage_FromServer";
    const size_t n = GetEntryCount(sizeof(CAvatarInfo), what);
    CBodyReader reader(m_body, what);
    for (size_t i = 0; i < n; ++i) {
        CAvatarInfo info;
        reader.ReadRecord(info);
        info.NetToHost();
        if (const TablePerson* p = playTable.FindPersonById(uint32_t(info.m_nPersonId)))
            playTable.GetAvactManager().AddListedAvatar(*p, platform::ReadTextField(info.m_szFile));
    }
}
