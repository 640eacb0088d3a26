#pragma once
// The NmgA hand: the ace of the trump colour ranks above everything and stands in a group of
// its own; eight special cards (colours 4 to 11) fill the face bitmap's joker row.

#include "tablectl/hand/CValue_Seperator_Poke.h"

class CNmgA_Poke : public CValue_Seperator_Poke {
public:
    CNmgA_Poke();

    bool GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const override;
    void RebuildGroups() override;
    int16_t GroupsBetween(int16_t i, int16_t j) const override;
    void SelectSameValue(int16_t index, int limit) override;
    bool CardBefore(const card& a, const card& b) const override;

    // The group of a card of this colour and value, -1 for none.
    int16_t NmgAGroupIndexOf(int colour, int value) const;
};
