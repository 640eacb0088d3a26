#pragma once
// A row of face-up and hidden cards: a card whose colour or value is -1 is drawn with the
// first back design.

#include "tablectl/hand/CCommPoke.h"

#include <memory>

class CMix_Poke : public CCommPoke {
public:
    CMix_Poke() { SetPokeType(9); }

    // Always a row through the off-screen buffer, whatever the hand's direction, mode or caption.
    int Draw(CDC& dc, const RECT& rect) override;
    // Every card on one line, none standing out, over the hand's background.
    bool DrawRow(CDC& dc, int16_t x, int16_t y) override;

    // Whether the card at index is drawn face down.
    bool IsHidden(int16_t index) const;

private:
    // Made by the first Draw; the back bitmap is selected into it for each row.
    std::unique_ptr<CDC> m_pBackDC;
};
