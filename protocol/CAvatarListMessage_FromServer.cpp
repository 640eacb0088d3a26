#include "protocol/CAvatarListMessage_FromServer.h"

#include <string>

#include "core/TablePerson.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "protocol/AvatarEntry.h"
#include "protocol/CAvatarInfo.h"
#include "protocol/CBodyReader.h"
#include "protocol/IAvact_Manager.h"
#include "protocol/IQorbPokePlayTable.h"

void CAvatarListMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    const char* what = "CAvatarListMessage_FromServer";
    const size_t n = GetEntryCount(sizeof(CAvatarInfo), what);
    CBodyReader reader(m_body, what);
    IAvact_Manager& catalogue = playTable.GetAvactManager();
    for (size_t i = 0; i < n; ++i) {
        CAvatarInfo info;
        reader.ReadRecord(info);
        info.NetToHost();
        const TablePerson* p = playTable.FindPersonById(uint32_t(info.m_nPersonId));
        if (!p || p->status != 4 || catalogue.FindByPersonId(info.m_nPersonId))
            continue;
        const std::string name = platform::ReadTextField(info.m_szFile);
        std::string path;
        if (platform::IsPlainFileName(name, "avatar picture"))
            path = platform::JoinPath(platform::JoinPath(catalogue.GetFolder(), "kvshow"), name);
        if (path.empty() || !platform::FileExists(path))
            catalogue.GetDefaultAvatar(*p, path);
        AddAvatarEntry(catalogue, info.m_nPersonId, path);
    }
}
