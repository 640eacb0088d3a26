#pragma once
// The game's play table: the generic controller's open operations for this game, the
// receive path's two phases and the game's messages, the game flow of a hand driven into
// the card-table control and the rules engine, the timer dispatch, and the play table as
// the catalogues see it.

#include "common/IArithmetic.h"
#include "common/ITable.h"
#include "core/CAction_Manager.h"
#include "core/CAvact_Manager.h"
#include "core/CEventSink.h"
#include "core/CQorbPokePlayTableImp.h"
#include "core/ICatalogueOwner.h"
#include "core/IShowBoard.h"
#include "core/PlayStep.h"
#include "core/TrickRecord.h"
#include "protocol/IArithmeticOperations.h"
#include "protocol/ITableOperations.h"
#include "protocol/IZarnelPlayTable.h"
#include "protocol/SeatEncoding.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CZarnelPlayTableImp : public CQorbPokePlayTableImp, public IZarnelPlayTable, public ICatalogueOwner {
public:
    static constexpr UINT kReviewStepMs = 1000;
    // The most plays a review holds; its position counts in 16 bits.
    static constexpr int16_t kMaxReviewSteps = INT16_MAX;

    CZarnelPlayTableImp();
    ~CZarnelPlayTableImp() override;

    void OnSocketData(CWnd* pOwner, std::span<const uint8_t> data) override;
    void OnTimer(CWnd* pOwner, UINT_PTR nId) override;
    TablePerson* FindPersonById(uint32_t nId) override;
    void CloseGame() override;
    int16_t GetMySeat() override;
    TablePerson* GetMe() override;
    int16_t GetLocFromSeatNo(int16_t nSeat) override;
    void ShowPersonAtLocation(int16_t nLoc) override;
    void RetirePerson(TablePerson& person) override;
    BOOL CreateTableControl(CWnd* pParent) override;
    BOOL CreateRulesEngine(CWnd* pParent) override;
    void Connect() override;
    std::string GetImagePath() override;
    void SetupTableControl() override;
    void LoadBitmaps() override {}
    void SetBoardParts(VRoomImp* pShowBoard, VRoomImp* pSecondBoard) override;
    // The board that the hand's lines go to; the game manager's show board by default.
    void SetShowBoard(IShowBoard* pShowBoard) { m_pShowBoardLines = pShowBoard; }
    // Review mode: the hands of the review file on the table; a file that cannot be read
    // gives an empty review.
    void LoadReview();
    // Review mode: one play forward or back, and the replay of every play once a second.
    void ReviewStepForward();
    void ReviewStepBack();
    void ReviewTrickBack();
    void ReviewTrickForward();
    void StartAutoReview();
    int16_t GetReviewPos() const { return m_nReviewPos; }
    int16_t GetShownTrick() const { return m_nShownTrick; }
    // Outside review mode: the running hand into the file that the file dialog names; the
    // dialog asks before replacing a file that exists.
    void SaveReview();
    // The show board's trick of the running hand, the one before and the one after it.
    void ShowTrick();
    void ShowPrevTrick();
    void ShowNextTrick();

    // The game flow of a hand: the game's messages.
    void OnGameStart(int16_t nHand, int16_t nOk) override;
    void StartGameAtSeat(int16_t nSeat) override;
    void DealCards(int16_t nCount, const CardString& cards) override;
    void StartHand(int16_t nFirstSeat) override;
    void OnCardsPlayed(int16_t nSeat, int16_t nValue, int16_t nNextSeat, int16_t nCount,
                       const CardString& cards) override;
    void StartPendingTrick(int16_t nSeat) override;
    void LightSend(int16_t nFlag) override;
    void LightGuoPai(int16_t nFlag) override;
    void ShowAllLeftCards(const CLeftCardsMessage_FromServer& message) override;
    void ShowScores(const CHandScoreMessage_FromServer& message) override;
    void ApplyGameStart(const CGameStateMessage_FromServer& message) override;
    void RestoreHandState(const CHandStateMessage_FromServer& message) override;
    void SetInPlay(bool bInPlay) override { m_bInPlay = bInPlay ? 1 : 0; }
    void SetPendingSeat(int16_t nSeat) override { m_nPendingSeat = nSeat; }
    ITableOperations& GetTableOperations() override { return m_tableOperations; }
    IArithmeticOperations& GetArithmeticOperations() override { return m_arithmeticOperations; }
    // Match mode, two tables on the desks 2k and 2k + 1: which of them waits for the other.
    void WaitOtherTables(int16_t nFlag);

    // The card-table control's events, as the table window hands them on.
    void RequestDeal();
    void CheckAndSendCards(int16_t nCount, const card* pCards);
    void SendPass();
    void OnTimeOut(int16_t nLoc);
    // The rules engine's events.
    void OnStartNewHand(int16_t nFirstLoc);
    void OnStartNewTrick(int16_t nLoc);
    void SendCards(int16_t nCount, const card* pCards);

    // The catalogues' owner.
    std::vector<const TablePerson*> GetListedPersons() override;
    void PlayMagicAction(int32_t nSenderId, int32_t nReceiverId, int32_t nValue, const CActionItem* pItem,
                         std::string_view text) override;
    void ShowSystemMessage(const SystemLineRecord& record) override;
    void SetSeatAvatar(int16_t nSeat, const CAvact_Adv_Item* pEntry) override;
    // The magic-action picker's choice to the table: receiver -1 is everybody.
    void SendMagicAction(int32_t nReceiverId, int16_t nValue, const CActionItem* pItem, std::string_view text);
    // The animation for me alone, and a chat line that says so.
    void PreviewMagicAction(int32_t nReceiverId, const CActionItem* pItem, std::string_view text);

    // The table window's skin image folder; empty: "image" beside the program.
    void SetImageFolder(std::string folder) { m_strImageFolder = std::move(folder); }
    ITable* GetTable() const { return m_pTable; }
    ICommTable* GetCommTable() const { return m_pCommTable; }
    // The table window routes the control's events from now on: the play table's own sink,
    // which serves a play table without a window, lets go, so no event arrives twice.
    void HandOverTableEvents() { m_tableEvents.Unadvise(); }
    IArithmetic* GetArithmetic() const { return m_pArithmetic; }
    CAvact_Manager& GetAvactManager() override { return m_avactManager; }
    CAction_Manager& GetActionManager() override { return m_actionManager; }
    const std::vector<TrickRecord>& GetTrickHistory() const { return m_vecTrickHistory; }
    const std::vector<PlayStep>& GetPlaySteps() const { return m_vecPlaySteps; }
    bool IsHandRunning() const { return m_bHandRunning != 0; }
    bool IsInPlay() const { return m_bInPlay != 0; }

protected:
    CComPtr<ITable> m_pTable;

private:
    // The control's operations that the 612 handler calls.
    class CTableOperations final : public ITableOperations {
    public:
        explicit CTableOperations(CZarnelPlayTableImp& playTable) : m_playTable(playTable) {}
        void SetDealNum(int16_t nLoc, int16_t nNum) override;
        void StartChoice(int16_t nLoc) override;
        int16_t GetHandNum() override;

    private:
        CZarnelPlayTableImp& m_playTable;
    };
    // The engine's operations that the 606 and 612 handlers call.
    class CArithmeticOperations final : public IArithmeticOperations {
    public:
        explicit CArithmeticOperations(CZarnelPlayTableImp& playTable) : m_playTable(playTable) {}
        void StartOneTrick(int16_t nLoc) override;
        int16_t GetHandNum() override;

    private:
        CZarnelPlayTableImp& m_playTable;
    };

    // The wire context with my seat and the occupants, which must outlive it.
    SeatContext LocalSeatContext(std::span<const SeatOccupant> occupants);
    void OnArithmeticEvent(DISPID id, const DISPPARAMS& params);
    // RequestSend, GuoPai, RequestDeal, TimeOut and AutoSend of the card-table control.
    void OnTableEvent(DISPID id, const DISPPARAMS& params);
    void AddDealtCards(int16_t nCount, const CardString& cards);
    void RecordAndShowPlay(int16_t nSeat, int16_t nNextSeat, int16_t nCount, const CardString& cards);
    void RecoverPlay(int16_t nSeat, int16_t nCount, const CardString& cards, bool bAboutMe);
    void SendPlayCards(int16_t nCount, const card* pCards);
    void SendPlayMessage(int16_t nCount, const CardString& cards);
    void RestoreTrick(const CHandStateMessage_FromServer& message);
    void ApplySeatStates(const int16_t (&states)[4]);
    // The nickname of the playing person at my desk and that seat, cut to 31 bytes, or " ".
    std::string GetPlayerName(int16_t nSeat);
    int16_t GetHandNo();
    int16_t GetTrickNo();
    void ReviewGetSeatCards(int16_t nSeat, std::vector<card>& cards) const;
    void ReplaceMyHand(const std::vector<card>& cards);
    // Every seat's played cards in its hand: mine sorted, the others face up.
    void SeatReviewPersons(std::vector<TablePerson> persons);
    void ShowReviewHands();
    void ReviewReplayStep(const PlayStep& step);
    // Every step of the shown trick onto the table, in order; how many there were.
    size_t ReplayShownTrick();
    void OnReviewTimer();

    CAvact_Manager m_avactManager;
    CAction_Manager m_actionManager;
    CComPtr<IArithmetic> m_pArithmetic;
    CEventSink m_arithmeticEvents;
    CEventSink m_tableEvents;
    CTableOperations m_tableOperations{*this};
    CArithmeticOperations m_arithmeticOperations{*this};
    IShowBoard* m_pShowBoardLines = nullptr;
    std::string m_strImageFolder;
    std::vector<TrickRecord> m_vecTrickHistory;
    std::vector<PlayStep> m_vecPlaySteps;
    // In review, the players of the file: the card-table control reads them where they are.
    std::vector<TablePerson> m_vecReviewPersons;
    int16_t m_nShownTrick = 0;
    int16_t m_nTrickCount = 0;
    int16_t m_nNextSeat = -1;
    int16_t m_nPendingSeat = -1;
    int16_t m_nReviewPos = 0;
    int m_bInPlay = 0;
    // My play or pass is out and the server has shown nothing since: my clock and buttons
    // stay off, also when the engine passed for me inside the handler of a play.
    int m_bTurnAnswered = 0;
};

// The header just received, kept for the body that follows it.
extern uint16_t g_nRecvType;
extern uint32_t g_nRecvLength;
