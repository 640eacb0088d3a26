#pragma once
// The avatar catalogue: one entry per person at the table, its geometry from
// "config\avatarconfig.ini" of the game folder and its pictures in "kvshow".

#include "common/CAvact_Adv_Item.h"
#include "protocol/IAvact_Manager.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ICatalogueOwner;
struct TablePerson;

class CAvact_Manager : public IAvact_Manager {
public:
    void SetFolder(std::string_view folder) { m_strFolder = folder; }
    void SetOwner(ICatalogueOwner* pOwner) { m_pOwner = pOwner; }
    void LoadConfig();

    // The default picture for the person's sex (0 female, anything else male); the INI
    // keys are read on the first call only.
    std::string GetDefaultAvatar(const TablePerson& person);
    const CAvact_Adv_Item* FindByPersonId(int32_t nPersonId) const;

    // At the session start: a default entry for every listed person who is not watching
    // and has none yet.
    void AddDefaultAvatars() override;
    // From the server's avatar list: an entry for a playing person who has none, showing the named
    // picture of the avatar folder, or the default one when there is no such plain file.
    void AddListedAvatar(const TablePerson& person, std::string_view fileName) override;
    // Hands every listed player's entry to the card table for the player's seat.
    void AssignSeatAvatars() override;

    std::array<int32_t, 2> GetOriginSize() const { return m_sizeOrigin; }
    std::array<int32_t, 4> GetCoreRect() const { return m_rcCore; }

private:
    void AddEntry(const TablePerson& person, std::string_view file);

    std::string m_strAvatarFolder;
    std::string m_strFolder;
    std::string m_strDefaultMale;
    std::string m_strDefaultFemale;
    // The card table keeps the entries' addresses, so they are never moved or removed.
    std::vector<std::unique_ptr<CAvact_Adv_Item>> m_vecItems;
    std::array<int32_t, 2> m_sizeOrigin = {};
    std::array<int32_t, 4> m_rcCore = {};
    ICatalogueOwner* m_pOwner = nullptr;
};
