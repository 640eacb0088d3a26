/*
 * Declares the calls that feed a rules engine with hands, tricks, deals and cards, and the
 * questions put to it about them. Numbers and cards come back through pointer arguments, while the
 * HRESULT tells success or failure. The order of the methods is part of the contract: one inserted
 * in the middle would move each later slot, including those IArithmetic adds behind them.
 */
#pragma once
// The rules engine's interface common to the platform's card games, in the type library's
// order (DISPIDs 1 to 30). Card arrays are the caller's; the engine copies what it keeps.

#include "common/card.h"
#include "platform/com/IDispatch.h"

struct ICommArithmetic : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{43DA8395-389B-42E5-8781-075D5835CA3C}");

    virtual HRESULT Compare(int16_t myloc, int16_t* whobigger) = 0;
    // Gives two answers in one call, so the caller supplies a variable for each besides the cards.
    virtual HRESULT IsChuPai(int16_t count, card* cards, int16_t* yes_no, int16_t* isshuaipai) = 0;
    virtual HRESULT StartOneHand(int16_t trump_color, int16_t head) = 0;
    virtual HRESULT AddCardsToMyHand(int16_t num, card* cards) = 0;
    virtual HRESULT StartOneTrick(int16_t loc) = 0;
    // num counts the elements of cards. The pointer is not const, so a caller that holds a const
    // array, as the table interface takes, cannot pass it without a cast or a copy.
    virtual HRESULT SetRecvCards(int16_t loc, int16_t maxloc, int16_t nextloc, int16_t num, card* cards) = 0;
    virtual HRESULT ExitOneTrick() = 0;
    virtual HRESULT ExitOneHand(int16_t trump, int16_t realbanker, int16_t nobanker_trump) = 0;
    virtual HRESULT StartDeal(int16_t trump, int16_t banker, int16_t detailbanker) = 0;
    virtual HRESULT ExitDeal() = 0;
    virtual HRESULT GetNextPlayer(int16_t* loc) = 0;
    virtual HRESULT SetMyReceiveCards(int16_t loc, int16_t num, card* cards) = 0;
    virtual HRESULT DeleteCardsFromMyHand(int16_t count, card* cards) = 0;
    // The chosen cards come in an array of the task allocator, which the caller frees.
    virtual HRESULT AutoSendCards(int16_t* count, card** cards) = 0;
    virtual HRESULT SetPlayerScores(int32_t gamescore, int32_t wins, int32_t losts, int32_t equals) = 0;
    virtual HRESULT GetPlayerScores(int32_t* gamescore, int32_t* wins, int32_t* losts, int32_t* equals) = 0;
    virtual HRESULT GetHandNo(int16_t* handno) = 0;
    // Has the same parameter list as SetRecvCards, so the compiler cannot tell when one is called
    // in place of the other.
    virtual HRESULT SetRecvCardsInRecover(int16_t loc, int16_t maxloc, int16_t nextloc, int16_t num, card* cards) = 0;
    virtual HRESULT SetTrickNo(int16_t trickno, int16_t firstloc) = 0;
    virtual HRESULT GetTrickNo(int16_t* trickno) = 0;
    virtual HRESULT SetHandNo(int16_t handno) = 0;
    virtual HRESULT GetLastLocInOneTrick(int16_t* loc) = 0;
    virtual HRESULT SetFirstLocInRecover(int16_t loc) = 0;
    virtual HRESULT GetDealStatus(int16_t* status) = 0;
    virtual HRESULT AddCardsToMyHandWithoutShow(int16_t num, card* cards) = 0;
    virtual HRESULT SetLastLocInOneTrick(int16_t loc) = 0;
    virtual HRESULT SetMaxLocInOneTrick(int16_t loc) = 0;
    virtual HRESULT IsShowChoice(int16_t loc, int16_t* IsShowChoice) = 0;
    virtual HRESULT DeleteAllFromMyHand() = 0;
    virtual HRESULT SetSubType(int16_t subtype) = 0;

protected:
    // Protected and not virtual: deleting through an interface pointer does not compile, so
    // holders give the object up with Release.
    ~ICommArithmetic() = default;
};
