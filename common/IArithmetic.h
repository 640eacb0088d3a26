/*
 * Extends the common engine with nine methods whose virtual-table slots come after the inherited
 * ones, so a pointer to this interface also serves wherever ICommArithmetic is expected. Answers
 * come back through pointer arguments, because the return value is taken by the HRESULT.
 */
#pragma once
// The game's own rules-engine interface (DISPIDs 50 to 58, after those of ICommArithmetic).

#include "common/ICommArithmetic.h"

struct IArithmetic : ICommArithmetic {
    static constexpr IID iid = platform::MakeGuid("{14B152D7-6BE5-4132-ADB2-4206D0FBDCD1}");

    virtual HRESULT StartOneTrickInRecover(int16_t loc) = 0;
    virtual HRESULT SetDealNum(int16_t loc, int16_t num) = 0;
    virtual HRESULT GetLeftNum(int16_t loc, int16_t* num) = 0;
    virtual HRESULT SetRecvCardsInRecover_AboutMe(int16_t loc, int16_t maxloc, int16_t nextloc, int16_t num,
                                                  card* cards) = 0;
    virtual HRESULT Calculate(int16_t is_has_bigger_pre) = 0;
    virtual HRESULT IsHasBigger(int16_t* IsHasBigger) = 0;
    virtual HRESULT SetLeftCards(int16_t loc, int16_t num, card* cards) = 0;
    virtual HRESULT GetScore(int16_t loc, int32_t* score) = 0;
    virtual HRESULT GetHandNum(int16_t* num) = 0;

protected:
    ~IArithmetic() = default;
};
