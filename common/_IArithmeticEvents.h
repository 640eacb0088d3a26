#pragma once
// The rules engine's events: a dispatch interface whose sinks receive each event through
// Invoke with its DISPID; short arguments travel as VT_I2, long ones as VT_I4 and the
// address of a card array as VT_PTR.

#include "platform/com/IDispatch.h"

struct _IArithmeticEvents : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{7254AA9D-E101-4DDE-AC74-043B4C59FF69}");

    static constexpr DISPID DISPID_StartNewHand = 1;   // short firstloc
    static constexpr DISPID DISPID_ExitOneHand = 2;    // never raised
    static constexpr DISPID DISPID_StartNewTrick = 3;  // short loc
    // short trickno, long score, short cardnum, card array sorecards, short firstloc
    static constexpr DISPID DISPID_ExitOneTrick = 4;
    static constexpr DISPID DISPID_SendCard = 5;       // never raised
    static constexpr DISPID DISPID_StartDeal = 6;      // short trump, short banker; never raised
    static constexpr DISPID DISPID_ExitDeal = 7;       // never raised
    static constexpr DISPID DISPID_OnReceiveCards = 8; // short maxloc, short nextloc
    static constexpr DISPID DISPID_AfterOneHand = 9;   // never raised
    static constexpr DISPID DISPID_LightSend = 10;     // short issend
    static constexpr DISPID DISPID_LightGuo = 11;      // short isguo
    static constexpr DISPID DISPID_AutoKouPai = 12;
    static constexpr DISPID DISPID_AutoGuoPai = 13;
    static constexpr DISPID DISPID_Bomb = 14;

protected:
    ~_IArithmeticEvents() = default;
};
