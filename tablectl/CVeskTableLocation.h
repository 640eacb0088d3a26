#pragma once
// A seat of this game's table: for the other seats also the hand pile (face-down fillers in
// play, the real cards in review) and the left pile shown at the end of a hand.

#include "tablectl/CLocation.h"

#include <memory>

class CVeskTableLocation : public CLocation {
public:
    CVeskTableLocation(CWnd& wnd, int16_t seatCount, int16_t seatIndex, CPokeTable& table);

    // Null for seat 0.
    CPokeHand* HandPile() { return m_pHandPile.get(); }
    CPokeHand* LeftPile() { return m_pLeftPile.get(); }
    const CPokeHand* HandPile() const { return m_pHandPile.get(); }
    const CPokeHand* LeftPile() const { return m_pLeftPile.get(); }
    // 1 while the seat has passed in the current trick.
    int16_t Status() const { return m_nStatus; }
    void SetStatus(int16_t status) { m_nStatus = status; }
    int32_t Icon() const { return m_nIcon; }
    void SetIcon(int32_t icon) { m_nIcon = icon; }

private:
    std::unique_ptr<CPokeHand> m_pHandPile;
    std::unique_ptr<CPokeHand> m_pLeftPile;
    int16_t m_nStatus = 0;
    int32_t m_nIcon = 0;
};
