/*
 * Translates the COM interface of the rules object into calls on the embedded CRulesEngine and the
 * engine's events into connection-point calls. Card arrays pass through CardsAt, which turns a
 * count and a pointer into a span or refuses them, and results leave through Put, which tolerates
 * a null address. Every method returns S_OK, so a caller learns of refused cards only from the
 * outputs or the diagnostic line. Methods that may raise events hand *this to the engine, and
 * listeners run before such a method returns.
 */
#include "rules/CArithmetic.h"

#include "common/_IArithmeticEvents.h"
#include "platform/com/CoTaskMem.h"
#include "platform/sys/Diagnostics.h"

#include <optional>
#include <span>

namespace {

// The count cards at the address: none for a count below 1 (the address is then not
// looked at), nothing at all when a positive count comes without cards.
std::optional<std::span<const card>> CardsAt(const char* method, int16_t count, const card* cards)
{
    // An empty span and nullopt mean different things to the callers: the first still reaches the
    // engine, where it can mean a pass or an empty hand, the second stops the call.
    if (count < 1)
        return std::span<const card>{};
    if (!cards) {
        platform::Diag("%s: no cards for count %d", method, count);
        return std::nullopt;
    }
    return std::span<const card>(cards, static_cast<size_t>(count));
}

template <class T>
void Put(T* out, T value)
{
    // T is deduced from both arguments. Callers that pass a plain 1 or 0 name int16_t themselves,
    // since an int beside an int16_t pointer would not compile.
    if (out)
        *out = value;
}

} // namespace

// Fire asks for the connection point by this same interface id, so the two must stay in step.
CArithmetic::CArithmetic() : CComConnectionPointContainer({_IArithmeticEvents::iid}) {}

HRESULT CArithmetic::Compare(int16_t, int16_t*) { return S_OK; }

HRESULT CArithmetic::IsChuPai(int16_t count, card* cards, int16_t* yes_no, int16_t* isshuaipai)
{
    const auto play = CardsAt("IsChuPai", count, cards);
    bool isShuaiPai = false;
    // Refused cards never reach the engine, and isShuaiPai then keeps its false: both outputs
    // become 0.
    const bool legal = play && m_engine.IsChuPai(*play, isShuaiPai);
    Put<int16_t>(yes_no, legal ? 1 : 0);
    Put<int16_t>(isshuaipai, isShuaiPai ? 1 : 0);
    return S_OK;
}

HRESULT CArithmetic::StartOneHand(int16_t, int16_t head)
{
    m_engine.StartOneHand(head, *this);
    return S_OK;
}

HRESULT CArithmetic::AddCardsToMyHand(int16_t num, card* cards)
{
    // A count of 0 goes through and leaves the hand empty, because the engine replaces the hand
    // instead of adding to it.
    if (const auto hand = CardsAt("AddCardsToMyHand", num, cards))
        m_engine.AddCardsToMyHand(*hand);
    return S_OK;
}

HRESULT CArithmetic::StartOneTrick(int16_t loc)
{
    m_engine.StartOneTrick(loc, *this);
    return S_OK;
}

HRESULT CArithmetic::SetRecvCards(int16_t loc, int16_t, int16_t nextloc, int16_t num, card* cards)
{
    // An empty play is how a pass arrives. A positive count with a null address is dropped here,
    // so it is not mistaken for one.
    if (const auto play = CardsAt("SetRecvCards", num, cards))
        m_engine.SetRecvCards(loc, nextloc, *play, *this);
    return S_OK;
}

HRESULT CArithmetic::ExitOneTrick()
{
    m_engine.ExitOneTrick(*this);
    return S_OK;
}

HRESULT CArithmetic::ExitOneHand(int16_t, int16_t, int16_t)
{
    m_engine.ExitOneHand();
    return S_OK;
}

HRESULT CArithmetic::StartDeal(int16_t, int16_t, int16_t)
{
    m_engine.StartDeal();
    return S_OK;
}

HRESULT CArithmetic::ExitDeal() { return S_OK; }

HRESULT CArithmetic::GetNextPlayer(int16_t* loc)
{
    // Answers 0 when seats 1 to 3 have all passed.
    Put(loc, m_engine.NextActiveSeat());
    return S_OK;
}

HRESULT CArithmetic::SetMyReceiveCards(int16_t, int16_t, card*) { return S_OK; }

HRESULT CArithmetic::DeleteCardsFromMyHand(int16_t count, card* cards)
{
    if (const auto gone = CardsAt("DeleteCardsFromMyHand", count, cards))
        m_engine.DeleteCardsFromMyHand(*gone);
    return S_OK;
}

HRESULT CArithmetic::AutoSendCards(int16_t* count, card** cards)
{
    if (!count || !cards)
        return S_OK;
    // With nothing to play the array stays untouched.
    *count = 0;
    const auto chosen = m_engine.AutoSendCards(*this);
    if (!chosen)
        return S_OK;
    // COM passes ownership of the block to the caller, who frees it with CoTaskMemFree. The engine
    // chooses one card at most, so one element is enough.
    auto* block = static_cast<card*>(CoTaskMemAlloc(sizeof(card)));
    if (!block) {
        platform::Diag("AutoSendCards: no memory for the chosen card");
        return S_OK;
    }
    *block = *chosen;
    *cards = block;
    *count = 1;
    return S_OK;
}

HRESULT CArithmetic::SetPlayerScores(int32_t gamescore, int32_t wins, int32_t losts, int32_t equals)
{
    m_engine.SetPlayerScores(gamescore, wins, losts, equals);
    return S_OK;
}

HRESULT CArithmetic::GetPlayerScores(int32_t* gamescore, int32_t* wins, int32_t* losts, int32_t* equals)
{
    // The engine's array is in the order game score, wins, losses, draws; the indices below depend
    // on it.
    const auto scores = m_engine.GetPlayerScores();
    Put(gamescore, scores[0]);
    Put(wins, scores[1]);
    Put(losts, scores[2]);
    Put(equals, scores[3]);
    return S_OK;
}

HRESULT CArithmetic::GetHandNo(int16_t* handno)
{
    Put(handno, m_engine.GetHandNo());
    return S_OK;
}

HRESULT CArithmetic::SetRecvCardsInRecover(int16_t loc, int16_t, int16_t, int16_t num, card* cards)
{
    // Restores a play without events; the engine leaves the hand and the card counts alone, so
    // these must be set by their own calls.
    if (const auto play = CardsAt("SetRecvCardsInRecover", num, cards))
        m_engine.SetRecvCardsInRecover(loc, *play);
    return S_OK;
}

HRESULT CArithmetic::SetTrickNo(int16_t trickno, int16_t)
{
    m_engine.SetTrickNo(trickno);
    return S_OK;
}

HRESULT CArithmetic::GetTrickNo(int16_t* trickno)
{
    Put(trickno, m_engine.GetTrickNo());
    return S_OK;
}

HRESULT CArithmetic::SetHandNo(int16_t handno)
{
    m_engine.SetHandNo(handno);
    return S_OK;
}

HRESULT CArithmetic::GetLastLocInOneTrick(int16_t* loc)
{
    Put(loc, m_engine.GetLastLocInOneTrick());
    return S_OK;
}

HRESULT CArithmetic::SetFirstLocInRecover(int16_t) { return S_OK; }

HRESULT CArithmetic::GetDealStatus(int16_t* status)
{
    // The cast gives Put the same type on both sides, whatever integer type the engine returns.
    Put(status, static_cast<int16_t>(m_engine.GetDealStatus()));
    return S_OK;
}

HRESULT CArithmetic::AddCardsToMyHandWithoutShow(int16_t num, card* cards)
{
    if (const auto more = CardsAt("AddCardsToMyHandWithoutShow", num, cards))
        m_engine.AddCardsToMyHandWithoutShow(*more);
    return S_OK;
}

HRESULT CArithmetic::SetLastLocInOneTrick(int16_t loc)
{
    m_engine.SetLastLocInOneTrick(loc);
    return S_OK;
}

HRESULT CArithmetic::SetMaxLocInOneTrick(int16_t) { return S_OK; }

HRESULT CArithmetic::IsShowChoice(int16_t, int16_t* IsShowChoice)
{
    Put<int16_t>(IsShowChoice, 1);
    return S_OK;
}

HRESULT CArithmetic::DeleteAllFromMyHand()
{
    m_engine.DeleteAllFromMyHand();
    return S_OK;
}

HRESULT CArithmetic::SetSubType(int16_t subtype)
{
    m_engine.SetSubType(subtype);
    return S_OK;
}

HRESULT CArithmetic::StartOneTrickInRecover(int16_t)
{
    m_engine.StartOneTrickInRecover();
    return S_OK;
}

HRESULT CArithmetic::SetDealNum(int16_t loc, int16_t num)
{
    // With loc -1 the number applies to all seats and also becomes the deal size that the scoring
    // compares against.
    m_engine.SetDealNum(loc, num);
    return S_OK;
}

HRESULT CArithmetic::GetLeftNum(int16_t loc, int16_t* num)
{
    Put(num, m_engine.GetLeftNum(loc));
    return S_OK;
}

HRESULT CArithmetic::SetRecvCardsInRecover_AboutMe(int16_t loc, int16_t, int16_t nextloc, int16_t num, card* cards)
{
    // Unlike SetRecvCardsInRecover this one also passes the turn on, and so raises events.
    if (const auto play = CardsAt("SetRecvCardsInRecover_AboutMe", num, cards))
        m_engine.SetRecvCardsInRecover_AboutMe(loc, nextloc, *play, *this);
    return S_OK;
}

HRESULT CArithmetic::Calculate(int16_t is_has_bigger_pre)
{
    // Any non-zero value selects the scoring in which each other seat pays for its own cards.
    m_engine.Calculate(is_has_bigger_pre != 0);
    return S_OK;
}

HRESULT CArithmetic::IsHasBigger(int16_t* IsHasBigger)
{
    const bool hasBigger = m_engine.IsHasBigger();
    Put<int16_t>(IsHasBigger, hasBigger ? 1 : 0);
    return S_OK;
}

HRESULT CArithmetic::SetLeftCards(int16_t loc, int16_t num, card* cards)
{
    // Tested before CardsAt so that a null address is skipped without a diagnostic line. Even with
    // count 0 it then keeps the cards noted for the seat, while a real address with count 0 clears
    // them.
    if (!cards)
        return S_OK;
    if (const auto left = CardsAt("SetLeftCards", num, cards))
        m_engine.SetLeftCards(loc, *left);
    return S_OK;
}

HRESULT CArithmetic::GetScore(int16_t loc, int32_t* score)
{
    Put(score, m_engine.GetScore(loc));
    return S_OK;
}

HRESULT CArithmetic::GetHandNum(int16_t* num)
{
    Put(num, m_engine.GetHandNum());
    return S_OK;
}

void CArithmetic::Fire(DISPID dispid, std::initializer_list<VARIANT> args)
{
    // The one way out for all events: the wrappers below only choose the id and pack the
    // arguments.
    ConnectionPoint(_IArithmeticEvents::iid).Fire(dispid, args);
}

void CArithmetic::Fire_StartNewHand(int16_t firstloc) { Fire(_IArithmeticEvents::DISPID_StartNewHand, {VariantOf(firstloc)}); }

void CArithmetic::Fire_StartNewTrick(int16_t loc) { Fire(_IArithmeticEvents::DISPID_StartNewTrick, {VariantOf(loc)}); }

void CArithmetic::Fire_ExitOneTrick(int16_t trickno, int32_t score, int16_t cardnum, int16_t firstloc)
{
    // Five arguments for four parameters: a null pointer fills the fourth place, so a listener
    // must not read cards from it. The cast gives VariantOf a pointer type to choose by.
    Fire(_IArithmeticEvents::DISPID_ExitOneTrick,
         {VariantOf(trickno), VariantOf(score), VariantOf(cardnum), VariantOf(static_cast<const void*>(nullptr)),
          VariantOf(firstloc)});
}

void CArithmetic::Fire_OnReceiveCards(int16_t maxloc, int16_t nextloc)
{
    Fire(_IArithmeticEvents::DISPID_OnReceiveCards, {VariantOf(maxloc), VariantOf(nextloc)});
}

void CArithmetic::Fire_LightSend(int16_t issend) { Fire(_IArithmeticEvents::DISPID_LightSend, {VariantOf(issend)}); }

void CArithmetic::Fire_LightGuo(int16_t isguo) { Fire(_IArithmeticEvents::DISPID_LightGuo, {VariantOf(isguo)}); }

void CArithmetic::Fire_AutoKouPai() { Fire(_IArithmeticEvents::DISPID_AutoKouPai); }

void CArithmetic::Fire_AutoGuoPai() { Fire(_IArithmeticEvents::DISPID_AutoGuoPai); }

void CArithmetic::Fire_Bomb() { Fire(_IArithmeticEvents::DISPID_Bomb); }
