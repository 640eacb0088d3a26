#pragma once
// A seat of this game's table: seat 0 at the bottom, 1 left, 2 top, 3 right. The other seats
// also have a hand pile (face-down fillers in play, the real cards in review) and a left pile
// (the cards still held at the end of a hand), both starting at the same corner beside the
// board.

#include "tablectl/CLocation.h"

#include <memory>

class CVeskTableLocation : public CLocation {
public:
    CVeskTableLocation(CWnd& wnd, int16_t seatCount, int16_t seatIndex, CPokeTable& table);

    void Paint(CDC& dc) override;
    void RepaintSelf() override;
    void Layout() override;
    void CalcSentRect() override;
    void FormatNameLines(std::string& line1, std::string& line2) override;
    bool Passed() const override { return m_nStatus == 1; }

    void LayoutLarge();
    void LayoutSmall();
    void CalcHandPileRect();
    void CalcLeftPileRect();
    void DrawHandPile(bool draw);
    void DrawLeftPile(bool draw);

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

    RECT m_rcHandPile;
    RECT m_rcHandPileOld;
    RECT m_rcLeftPile;

private:
    // What the two screen classes place differently.
    struct Margins {
        int bottomOfSeat0;
        int sideMargin;
        int sideRaise;
        int topOfSeat2;
    };
    void LayoutWith(const Margins& margins);
    // Beside the board at the side seats, at `topCorner` for the top seat.
    RECT PileRect(PokeSize size, POINT topCorner) const;
    // (NW - BW) / 2 when the names are wider than the board.
    int NameOffset() const;
    RECT Client() const;

    std::unique_ptr<CPokeHand> m_pHandPile;
    std::unique_ptr<CPokeHand> m_pLeftPile;
    int16_t m_nStatus = 0;
    int32_t m_nIcon = 0;
};
