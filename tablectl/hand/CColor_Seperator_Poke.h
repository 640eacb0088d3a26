#pragma once
// A hand grouped by colour, trumps first: the hand of every poke type without a class of its own.

#include "tablectl/hand/CCommPoke.h"

class CColor_Seperator_Poke : public CCommPoke {
public:
    CColor_Seperator_Poke() { SetPokeType(1); }

    // Later identical cards follow the clicked one; a positive limit caps how many end up
    // selected together, the clicked card included.
    void SelectSameValue(int16_t index, int limit) override;
};
