#pragma once
// The game's play table: the generic controller's open operations for this game, the
// receive path's two phases and the game's message switch, the timer dispatch, and the
// play table as the catalogues see it.

#include "common/IArithmetic.h"
#include "common/ITable.h"
#include "core/CAction_Manager.h"
#include "core/CAvact_Manager.h"
#include "core/PlayStep.h"
#include "core/CQorbPokePlayTableImp.h"
#include "core/ICatalogueOwner.h"
#include "protocol/SeatEncoding.h"

#include <vector>

class CZarnelPlayTableImp : public CQorbPokePlayTableImp, public ICatalogueOwner {
public:
    ~CZarnelPlayTableImp() override;

    void OnSocketData(CWnd* pOwner, std::span<const uint8_t> data) override;
    void OnTimer(CWnd* pOwner, UINT_PTR nId) override;
    TablePerson* FindPersonById(uint32_t nId) override;
    void CloseGame() override;
    int16_t GetMySeat() override;
    TablePerson* GetMe() override;
    BOOL CreateTableControl(CWnd* pParent) override;
    BOOL CreateRulesEngine(CWnd* pParent) override;
    void Connect() override;
    std::string GetImagePath() override;
    void SetupTableControl() override;
    void LoadBitmaps() override {}
    // Review mode: the hands of the review file on the table.
    void LoadReview();

    std::vector<const TablePerson*> GetListedPersons() override;
    void PlayMagicAction(int32_t nSenderId, int32_t nReceiverId, int32_t nValue, const CActionItem* pItem,
                         std::string_view text) override;
    void ShowSystemMessage(const SystemLineRecord& record) override;
    void SetSeatAvatar(int16_t nSeat, const CAvact_Adv_Item* pEntry) override;

    // The table window's skin image folder; empty: "image" beside the program.
    void SetImageFolder(std::string folder) { m_strImageFolder = std::move(folder); }
    ITable* GetTable() const { return m_pTable; }
    IArithmetic* GetArithmetic() const { return m_pArithmetic; }
    CAvact_Manager& GetAvactManager() { return m_avactManager; }
    CAction_Manager& GetActionManager() { return m_actionManager; }

private:
    int16_t GetLocFromSeatNo(int16_t nSeat);
    void ReviewGetSeatCards(int16_t nSeat, std::vector<card>& cards) const;
    void ReplaceMyHand(const std::vector<card>& cards);

    CAvact_Manager m_avactManager;
    CAction_Manager m_actionManager;
    CComPtr<ITable> m_pTable;
    CComPtr<IArithmetic> m_pArithmetic;
    std::string m_strImageFolder;
    std::vector<PlayStep> m_vecPlaySteps;
    int16_t m_nReviewPos = 0;
};

// The header just received, kept for the body that follows it.
extern uint16_t g_nRecvType;
extern uint32_t g_nRecvLength;
