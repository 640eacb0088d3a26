#pragma once
// This game's card table: four seats around the local player, the opponents' hand and left
// piles, the pass mark, and the buttons placed by the send button's picture.

#include "tablectl/CPokeTable.h"
#include "tablectl/CVeskTableLocation.h"

class CVeskPokeTable : public CPokeTable {
public:
    using CPokeTable::CPokeTable;

    void CreateLocations(int16_t num, int16_t poketype) override;
    void ShowPlayButtons() override;
    void CalcButtonLayout() override;
    // Buttons, score list and strip to their rectangles, then my hand.
    void MoveControls() override;
    // The strip has two cells here: the earlier tricks and the actions.
    void SetupButtons() override;
    void InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, COLORREF colour) override;
    void StartOneTrick(int16_t loc) override;
    void SetTrump(int16_t trump, int16_t sortwithcolor) override;
    void SetLeftCards(int16_t loc, int16_t count, const card* cards) override;
    // The seat clocks, and the avatar-board cycle on 240 + the seat location.
    bool OnClockTimer(uint32_t id) override;
    void SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t issend) override;
    void ClearAllHands() override;

    void SetRecvCardsInRecover(int16_t loc, int16_t num, const card* cards);
    void AddCardsToHandInReview(int16_t loc, int16_t num, const card* cards);

    CVeskTableLocation& VeskSeat(int16_t loc) { return static_cast<CVeskTableLocation&>(Seat(loc)); }

private:
    // Both at the start of the button row, with the send button's picture size.
    void PlaceSendAndPass();
    // One of the opponents' seats (1 to the seat count - 1), else null.
    CVeskTableLocation* Opponent(int16_t loc);
};
