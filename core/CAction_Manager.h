#pragma once
// The magic-action catalogue: the actions of "config\actionconfig.ini" of the game folder,
// their movies and previews in "KVMagicAction", and the announcement of a received action.

#include "common/CActionItem.h"
#include "protocol/IAction_Manager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ICatalogueOwner;
struct TablePerson;

class CAction_Manager : public IAction_Manager {
public:
    void SetFolder(std::string_view folder) { m_strFolder = folder; }
    void SetOwner(ICatalogueOwner* pOwner) { m_pOwner = pOwner; }
    void LoadConfig();

    // The first item of that type and id; null when there is none.
    const CActionItem* FindAction(int32_t nType, int32_t nId) const;
    const std::vector<std::unique_ptr<CActionItem>>& GetItems() const { return m_vecItems; }

    // The receiver chosen in the person list; null when nobody is chosen.
    void SetSelectedPerson(const TablePerson* pPerson) { m_pSelectedPerson = pPerson; }
    const TablePerson* GetSelectedPerson() const { return m_pSelectedPerson; }

    // An action of the magic-action message: its animation, then a system line naming the
    // sender, the receiver (-1 everybody) and the action, with the note when there is one.
    void ShowReceivedAction(int32_t nType, int32_t nId, int32_t nSenderId, int32_t nReceiverId, int32_t nValue,
                            std::string_view note) override;

private:
    std::string m_strSwfFolder;
    std::string m_strPreviewFolder;
    std::string m_strFolder;
    const TablePerson* m_pSelectedPerson = nullptr;
    std::vector<std::unique_ptr<CActionItem>> m_vecItems;
    ICatalogueOwner* m_pOwner = nullptr;
};
