#include "core/CAction_Manager.h"

#include "common/SystemLineRecord.h"
#include "core/ICatalogueOwner.h"
#include "core/IniValues.h"
#include "protocol/TablePerson.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "protocol/MessageText.h"

#include <algorithm>

namespace {

// Bounds on the counts of the INI file: a larger count is cut with a diagnostic.
constexpr int32_t kMaxActionTypes = 64;
constexpr int32_t kMaxActionItems = 256;

// "%s\%s" of the folder and a file name from the INI file. A name that is not a plain file
// name is dropped, as if the key were missing.
std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (!name.empty() && !platform::IsPlainFileName(name, "actionconfig.ini"))
        return platform::JoinPath(folder, "");
    return platform::JoinPath(folder, name);
}

int32_t Capped(int32_t count, int32_t bound, const char* what) {
    if (count <= bound)
        return count;
    platform::Diag("actionconfig.ini: %s %d cut to %d", what, count, bound);
    return bound;
}

} // namespace

void CAction_Manager::LoadConfig() {
    m_strSwfFolder = platform::JoinPath(m_strFolder, "KVMagicAction");
    m_strPreviewFolder = m_strSwfFolder;
    const platform::IniFile file(platform::JoinPath(m_strFolder, "config\\actionconfig.ini"));

    const int32_t types = Capped(GetIniInt("PUBLIC", "typecount", file), kMaxActionTypes, "typecount");
    for (int32_t t = 0; t < types; ++t) {
        const std::string section = FormatMessageText("TYPE%d", t);
        const int32_t items = Capped(GetIniInt(section, "itemcount", file), kMaxActionItems, "itemcount");
        for (int32_t i = 0; i < items; ++i) {
            auto item = std::make_unique<CActionItem>();
            item->m_nType = static_cast<int16_t>(t);
            item->m_bstrPrice = GetIniText(section, FormatMessageText("item%dprice", i), file);
            item->m_nId = GetIniInt(section, FormatMessageText("item%dID", i), file);
            item->m_bstrPreview =
                PathInFolder(m_strPreviewFolder, GetIniText(section, FormatMessageText("item%dpreview", i), file));
            item->m_bstrSwf =
                PathInFolder(m_strSwfFolder, GetIniText(section, FormatMessageText("item%dswf", i), file));
            item->m_bstrName = GetIniText(section, FormatMessageText("item%dname", i), file);
            const auto size = GetIniSize(section, FormatMessageText("item%dshowsize", i), file);
            // The card-table control sizes its window by these; a negative size is no size.
            item->m_nShowWidth = size ? std::max((*size)[0], 0) : 300;
            item->m_nShowHeight = size ? std::max((*size)[1], 0) : 300;
            m_vecItems.push_back(std::move(item));
        }
    }
}

const CActionItem* CAction_Manager::FindAction(int32_t nType, int32_t nId) const {
    auto found = std::find_if(m_vecItems.begin(), m_vecItems.end(),
                              [&](const auto& item) { return item->m_nId == nId && item->m_nType == nType; });
    return found == m_vecItems.end() ? nullptr : found->get();
}

void CAction_Manager::ShowReceivedAction(int32_t nType, int32_t nId, int32_t nSenderId, int32_t nReceiverId,
                                         int32_t nValue, std::string_view note) {
    const CActionItem* item = FindAction(nType, nId);
    const std::vector<const TablePerson*> persons = m_pOwner->GetListedPersons();
    // The wire's ids are the persons' unsigned ids; only 0 names nobody, and -1 is everybody.
    auto listed = [&](int32_t id) -> const TablePerson* {
        auto found = std::find_if(persons.begin(), persons.end(),
                                  [&](const TablePerson* p) { return p->id == static_cast<uint32_t>(id); });
        return id == 0 || found == persons.end() ? nullptr : *found;
    };
    const TablePerson* sender = listed(nSenderId);
    const TablePerson* receiver = nReceiverId != -1 ? listed(nReceiverId) : nullptr;
    // Without the action or its sender there is nothing true to show or to say.
    if (!item || !sender) {
        platform::Diag("ShowReceivedAction: %s (type %d, id %d, sender %d)", item ? "sender not listed" : "no such action",
                       nType, nId, nSenderId);
        return;
    }
    // Only the everybody id is an action to everybody; one to a person not at the table
    // is neither played nor announced.
    if (!receiver && nReceiverId != -1) {
        platform::Diag("ShowReceivedAction: receiver %d not listed", nReceiverId);
        return;
    }
    m_pOwner->PlayMagicAction(nSenderId, nReceiverId, nValue, item, note);

    using platform::gbk;
    using platform::ReadTextField;
    const std::string senderNick = ReadTextField(sender->nickname), senderUser = ReadTextField(sender->username);
    std::string line1, line2;
    if (receiver) {
        const std::string receiverNick = ReadTextField(receiver->nickname);
        const std::string receiverUser = ReadTextField(receiver->username);
        line1 = FormatMessageText(gbk(u8"%s(%s) 给 %s(%s)发送了一个魔法动作").c_str(), senderNick.c_str(),
                                  senderUser.c_str(), receiverNick.c_str(), receiverUser.c_str());
        line2 = FormatMessageText(gbk(u8"%s(%s) 给 %s(%s)发送了一个魔法动作 (%s) ！").c_str(), senderNick.c_str(),
                                  senderUser.c_str(), receiverNick.c_str(), receiverUser.c_str(),
                                  item->m_bstrName.c_str());
    } else {
        line1 = FormatMessageText(gbk(u8"%s(%s) 给 大家发送了一个魔法动作").c_str(), senderNick.c_str(),
                                  senderUser.c_str());
        line2 = FormatMessageText(gbk(u8"%s(%s) 给 大家发送了一个魔法动作 (%s) ！").c_str(), senderNick.c_str(),
                                  senderUser.c_str(), item->m_bstrName.c_str());
    }
    const std::string noteText(note);
    const std::string line3 =
        note.empty() ? line2 : FormatMessageText(gbk(u8"%s 附言：%s").c_str(), line2.c_str(), noteText.c_str());

    SystemLineRecord record;
    record.m_byKind = 1;
    platform::WriteTextField(record.m_szText, platform::GbkCut(line3, kSystemLineTextMax));
    // The marks count characters as the chat control's wide text does: one per GBK character.
    record.m_nMark1 = static_cast<int16_t>(platform::GbkCharCount(line1));
    record.m_nMark2 = static_cast<int16_t>(platform::GbkCharCount(item->m_bstrName) + record.m_nMark1 + 10);
    record.m_pActionItem = item;
    m_pOwner->ShowSystemMessage(record);
}
