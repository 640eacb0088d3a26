#pragma once
// The game's play table (CZarnelPlayTableImp) as the game's message records act on it.

#include <cstdint>

#include "protocol/CardString.h"
#include "protocol/IQorbPokePlayTable.h"

struct CGameStateMessage_FromServer;
struct CHandScoreMessage_FromServer;
struct CHandStateMessage_FromServer;
struct CLeftCardsMessage_FromServer;
class IArithmeticOperations;
class ITableOperations;

// Virtual: the generic play table implements IQorbPokePlayTable, the game's play table
// derives from it and adds the game's operations.
class IZarnelPlayTable : public virtual IQorbPokePlayTable {
public:
    virtual void OnGameStart(int16_t nHand, int16_t nOk) = 0;
    virtual void StartGameAtSeat(int16_t nSeat) = 0;
    virtual void DealCards(int16_t nCount, const CardString& cards) = 0;
    virtual void StartHand(int16_t nFirstSeat) = 0;
    virtual void OnCardsPlayed(int16_t nSeat, int16_t nValue, int16_t nNextSeat, int16_t nCount,
                               const CardString& cards) = 0;
    virtual void StartPendingTrick(int16_t nSeat) = 0;
    virtual void LightSend(int16_t nFlag) = 0;
    virtual void LightGuoPai(int16_t nFlag) = 0;
    virtual void ShowAllLeftCards(const CLeftCardsMessage_FromServer& message) = 0;
    virtual void ShowScores(const CHandScoreMessage_FromServer& message) = 0;
    virtual void ApplyGameStart(const CGameStateMessage_FromServer& message) = 0;
    virtual void RestoreHandState(const CHandStateMessage_FromServer& message) = 0;

    // m_bInPlay and m_nPendingSeat of the game layer.
    virtual void SetInPlay(bool bInPlay) = 0;
    virtual void SetPendingSeat(int16_t nSeat) = 0;

    virtual ITableOperations& GetTableOperations() = 0;
    virtual IArithmeticOperations& GetArithmeticOperations() = 0;

protected:
    ~IZarnelPlayTable() = default;
};
