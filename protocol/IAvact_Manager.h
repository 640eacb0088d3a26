#pragma once
// The avatar catalogue (CAvact_Manager) as the session start and the avatar lists fill it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct CAvact_Adv_Item;
struct TablePerson;

class IAvact_Manager {
public:
    virtual CAvact_Adv_Item* FindByPersonId(int32_t id) = 0;
    // Appends the entry; the catalogue owns it until the play table is deleted.
    virtual void AddItem(std::unique_ptr<CAvact_Adv_Item> pItem) = 0;
    virtual void GetDefaultAvatar(const TablePerson& person, std::string& path) = 0;
    virtual void AssignSeatAvatars() = 0;
    // The game folder (m_strFolder) and the core rectangle of avatarconfig.ini.
    virtual const std::string& GetFolder() = 0;
    virtual std::array<int32_t, 4> GetCoreRect() = 0;

protected:
    ~IAvact_Manager() = default;
};
