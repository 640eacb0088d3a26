/*
 * Declares the COM face of the rules engine, with the engine held inside the object and events
 * leaving through a connection point. Calls arrive through IArithmetic and change or query the
 * engine; where a call can raise events, the object lends itself to the engine as the event source
 * for that call. A hand is normally driven from the deal through tricks and plays to the scoring,
 * while the InRecover methods rebuild a running trick without replaying the ordinary turn
 * handling.
 */
#pragma once
// The rules-engine object Arithmetic: the local player's hand and the running trick,
// judged by the engine it embeds; the engine's events go to every advised sink.

#include "common/IArithmetic.h"
#include "platform/com/CComConnectionPoint.h"
#include "platform/com/CComObject.h"
#include "rules/CRulesEngine.h"

// The event source is a private base, so only the class's own members can hand the object to the
// engine in that role; outside code cannot raise events through it.
class CArithmetic : public CComObjectRoot,
                    public IDispatchImpl<IArithmetic>,
                    public CComConnectionPointContainer,
                    private CArithmeticEventSource {
public:
    using InterfaceMap = ComInterfaceMap<IArithmetic, ICommArithmetic, IDispatch, IConnectionPointContainer>;

    CArithmetic();

    HRESULT Compare(int16_t myloc, int16_t* whobigger) override;
    HRESULT IsChuPai(int16_t count, card* cards, int16_t* yes_no, int16_t* isshuaipai) override;
    HRESULT StartOneHand(int16_t trump_color, int16_t head) override;
    HRESULT AddCardsToMyHand(int16_t num, card* cards) override;
    HRESULT StartOneTrick(int16_t loc) override;
    // A num below 1 records a pass for loc. maxloc is not used: the engine remembers by itself who
    // played last.
    HRESULT SetRecvCards(int16_t loc, int16_t maxloc, int16_t nextloc, int16_t num, card* cards) override;
    HRESULT ExitOneTrick() override;
    HRESULT ExitOneHand(int16_t trump, int16_t realbanker, int16_t nobanker_trump) override;
    HRESULT StartDeal(int16_t trump, int16_t banker, int16_t detailbanker) override;
    HRESULT ExitDeal() override;
    HRESULT GetNextPlayer(int16_t* loc) override;
    HRESULT SetMyReceiveCards(int16_t loc, int16_t num, card* cards) override;
    HRESULT DeleteCardsFromMyHand(int16_t count, card* cards) override;
    HRESULT AutoSendCards(int16_t* count, card** cards) override;
    HRESULT SetPlayerScores(int32_t gamescore, int32_t wins, int32_t losts, int32_t equals) override;
    HRESULT GetPlayerScores(int32_t* gamescore, int32_t* wins, int32_t* losts, int32_t* equals) override;
    HRESULT GetHandNo(int16_t* handno) override;
    HRESULT SetRecvCardsInRecover(int16_t loc, int16_t maxloc, int16_t nextloc, int16_t num, card* cards) override;
    // Sets the number from which the next StartOneTrick counts on, so 4 here makes the next trick
    // 5.
    HRESULT SetTrickNo(int16_t trickno, int16_t firstloc) override;
    HRESULT GetTrickNo(int16_t* trickno) override;
    HRESULT SetHandNo(int16_t handno) override;
    HRESULT GetLastLocInOneTrick(int16_t* loc) override;
    HRESULT SetFirstLocInRecover(int16_t loc) override;
    HRESULT GetDealStatus(int16_t* status) override;
    HRESULT AddCardsToMyHandWithoutShow(int16_t num, card* cards) override;
    HRESULT SetLastLocInOneTrick(int16_t loc) override;
    HRESULT SetMaxLocInOneTrick(int16_t loc) override;
    HRESULT IsShowChoice(int16_t loc, int16_t* IsShowChoice) override;
    HRESULT DeleteAllFromMyHand() override;
    HRESULT SetSubType(int16_t subtype) override;

    HRESULT StartOneTrickInRecover(int16_t loc) override;
    HRESULT SetDealNum(int16_t loc, int16_t num) override;
    // Answers 0 for a loc that is no seat.
    HRESULT GetLeftNum(int16_t loc, int16_t* num) override;
    HRESULT SetRecvCardsInRecover_AboutMe(int16_t loc, int16_t maxloc, int16_t nextloc, int16_t num,
                                          card* cards) override;
    HRESULT Calculate(int16_t is_has_bigger_pre) override;
    HRESULT IsHasBigger(int16_t* IsHasBigger) override;
    // Must be called for the seats before Calculate, which charges each seat for the cards noted
    // here.
    HRESULT SetLeftCards(int16_t loc, int16_t num, card* cards) override;
    HRESULT GetScore(int16_t loc, int32_t* score) override;
    HRESULT GetHandNum(int16_t* num) override;

private:
    // The engine calls these in the middle of its own methods, so a listener that calls back finds
    // the state as it stands at that moment.
    void Fire_StartNewHand(int16_t firstloc) override;
    void Fire_StartNewTrick(int16_t loc) override;
    void Fire_ExitOneTrick(int16_t trickno, int32_t score, int16_t cardnum, int16_t firstloc) override;
    void Fire_OnReceiveCards(int16_t maxloc, int16_t nextloc) override;
    void Fire_LightSend(int16_t issend) override;
    void Fire_LightGuo(int16_t isguo) override;
    void Fire_AutoKouPai() override;
    void Fire_AutoGuoPai() override;
    void Fire_Bomb() override;
    void Fire(DISPID dispid, std::initializer_list<VARIANT> args = {});

    // Held by value, so it lives exactly as long as the object. It gets the event source as an
    // argument of each call that needs one.
    CRulesEngine m_engine;
};
