#pragma once
// Where the rules engine raises the events of the rules-engine object; each call returns
// only after every listener has handled it, and a listener may call back into the engine.

#include <cstdint>

class CArithmeticEventSource {
public:
    virtual void Fire_StartNewHand(int16_t firstloc) = 0;
    virtual void Fire_StartNewTrick(int16_t loc) = 0;
    virtual void Fire_ExitOneTrick(int16_t trickno, int32_t score, int16_t cardnum, int16_t firstloc) = 0;
    virtual void Fire_OnReceiveCards(int16_t maxloc, int16_t nextloc) = 0;
    virtual void Fire_LightSend(int16_t issend) = 0;
    virtual void Fire_LightGuo(int16_t isguo) = 0;
    virtual void Fire_AutoKouPai() = 0;
    virtual void Fire_AutoGuoPai() = 0;
    virtual void Fire_Bomb() = 0;

protected:
    ~CArithmeticEventSource() = default;
};
