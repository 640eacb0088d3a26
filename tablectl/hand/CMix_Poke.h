#pragma once
// A row of face-up and hidden cards: a card whose colour or value is -1 is drawn with the
// first back design.

#include "tablectl/hand/CCommPoke.h"

class CMix_Poke : public CCommPoke {
public:
    CMix_Poke() { SetPokeType(9); }

    // Whether the card at index is drawn face down.
    bool IsHidden(int16_t index) const;
};
