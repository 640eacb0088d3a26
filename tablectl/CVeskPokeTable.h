#pragma once
// This game's card table: four seats, the other seats with hand and left piles, the pass mark.

#include "tablectl/CPokeTable.h"
#include "tablectl/CVeskTableLocation.h"

class CVeskPokeTable : public CPokeTable {
public:
    using CPokeTable::CPokeTable;

    void CreateLocations(int16_t num, int16_t poketype) override;
    // The seats' layout places the buttons, boards and strip; my hand comes last.
    void MoveControls() override { DrawMyHand(); }
    void InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, COLORREF colour) override;
    void StartOneTrick(int16_t loc) override;
    void SetTrump(int16_t trump, int16_t sortwithcolor) override;
    void SetLeftCards(int16_t loc, int16_t count, const card* cards) override;
    void SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t issend) override;
    void ClearAllHands() override;

    void SetRecvCardsInRecover(int16_t loc, int16_t num, const card* cards);
    void AddCardsToHandInReview(int16_t loc, int16_t num, const card* cards);

    CVeskTableLocation& VeskSeat(int16_t loc) { return static_cast<CVeskTableLocation&>(Seat(loc)); }
};
