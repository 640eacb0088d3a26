#pragma once
// A hand with a wild card (colour 6), shown with the face of the card it represents.

#include "tablectl/hand/CValue_Seperator_Poke.h"

class CRealJoke_Poke : public CValue_Seperator_Poke {
public:
    static constexpr int kWildColour = 6;

    CRealJoke_Poke();

    // The wild card takes the cell of the represented card; while that is none (the hand never
    // sets one) it has no face and is drawn from the first back design.
    bool GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const override;
    // The row through the off-screen buffer, selected cards raised, over the hand's background.
    bool DrawRow(CDC& dc, int16_t x, int16_t y) override;
    const card& Represented() const { return m_cardRepresented; }

private:
    bool RepresentsACard() const;

    card m_cardRepresented{-1, -1};
};
