/*
 * Builds one avatar entry per person and passes the players' entries on to their seats. SetFolder
 * and LoadConfig have to come first, because entries copy the core rectangle and picture paths
 * start from the avatar folder. AddDefaultAvatars and AddListedAvatar both look for an existing
 * entry before adding one, so whichever reaches a person first decides the picture.
 * AssignSeatAvatars comes after them, since it hands over only entries that already exist.
 */
#include "core/CAvact_Manager.h"

#include "core/ICatalogueOwner.h"
#include "core/IniValues.h"
#include "protocol/TablePerson.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"

#include <algorithm>

namespace {

// These codes match the status values noted in PERSON.
constexpr int16_t kStatusPlaying = 4;
constexpr int16_t kStatusWatching = 5;

platform::IniFile ConfigFile(const std::string& folder) {
    return platform::IniFile(platform::JoinPath(folder, "config\\avatarconfig.ini"));
}

} // namespace

void CAvact_Manager::LoadConfig() {
    m_strAvatarFolder = platform::JoinPath(m_strFolder, "kvshow");
    const platform::IniFile file = ConfigFile(m_strFolder);
    // Without a readable size m_sizeOrigin keeps its earlier value, zeros at first.
    if (const auto size = GetIniSize("PUBLIC", "AvactOrigionSize", file))
        m_sizeOrigin = *size;
    m_rcCore = GetIniRect("PUBLIC", "AvactCoreRect", file);
}

std::string CAvact_Manager::GetDefaultAvatar(const TablePerson& person) {
    // The male path alone marks both as read, so the two are set together. A call before
    // LoadConfig would keep paths built on an empty avatar folder.
    if (m_strDefaultMale.empty()) {
        const platform::IniFile file = ConfigFile(m_strFolder);
        auto picture = [&](std::string_view key) {
            std::string name = GetIniText("PUBLIC", key, file);
            // A name that fails the check counts as a missing key, leaving a path without a file
            // name.
            if (!name.empty() && !platform::IsPlainFileName(name, "avatarconfig.ini"))
                name.clear();
            return platform::JoinPath(m_strAvatarFolder, name);
        };
        m_strDefaultMale = picture("defaultavatarmale");
        m_strDefaultFemale = picture("defaultavatarfemale");
    }
    return person.sex == 0 ? m_strDefaultFemale : m_strDefaultMale;
}

const CAvact_Adv_Item* CAvact_Manager::FindByPersonId(int32_t nPersonId) const {
    auto found = std::find_if(m_vecItems.begin(), m_vecItems.end(),
                              [&](const auto& entry) { return entry->m_nPersonId == nPersonId; });
    return found == m_vecItems.end() ? nullptr : found->get();
}

// Adds without looking for a duplicate; the callers do that through FindByPersonId.
void CAvact_Manager::AddEntry(const TablePerson& person, std::string_view file) {
    auto entry = std::make_unique<CAvact_Adv_Item>();
    // Lookups cast the unsigned id the same way, so 4294967295 is stored and searched as -1.
    entry->m_nPersonId = static_cast<int32_t>(person.id);
    entry->m_nShowSeconds = 60;
    entry->m_nShowSeconds2 = 60;
    entry->m_nAnimated = 1;
    entry->m_rcCore = m_rcCore;
    platform::WriteTextField(entry->m_szFile, platform::GbkCut(file, kAvactFileMax));
    m_vecItems.push_back(std::move(entry));
}

void CAvact_Manager::AddDefaultAvatars() {
    for (const TablePerson* person : m_pOwner->GetListedPersons()) {
        // Everyone but watchers gets an entry here, while AddListedAvatar accepts only status 4.
        if (person->status != kStatusWatching && !FindByPersonId(static_cast<int32_t>(person->id)))
            AddEntry(*person, GetDefaultAvatar(*person));
    }
}

void CAvact_Manager::AddListedAvatar(const TablePerson& person, std::string_view fileName) {
    if (person.status != kStatusPlaying || FindByPersonId(static_cast<int32_t>(person.id)))
        return;
    std::string file;
    if (platform::IsPlainFileName(fileName, "avatar picture"))
        file = platform::JoinPath(m_strAvatarFolder, fileName);
    // A refused name leaves file empty and takes the same way out as a picture that is not on
    // disk. The default path itself is not tested for existence.
    if (file.empty() || !platform::FileExists(file))
        file = GetDefaultAvatar(person);
    AddEntry(person, file);
}

void CAvact_Manager::AssignSeatAvatars() {
    for (const TablePerson* person : m_pOwner->GetListedPersons()) {
        // A referee has an entry too, but only a player has a seat of his own.
        if (person->status != kStatusPlaying)
            continue;
        // A player without an entry is passed over, and no call is made for that seat.
        if (const CAvact_Adv_Item* entry = FindByPersonId(static_cast<int32_t>(person->id)))
            m_pOwner->SetSeatAvatar(person->seatno, entry);
    }
}
