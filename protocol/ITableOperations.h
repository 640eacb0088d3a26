#pragma once
// The card-table control's operations that the game's message handlers call directly;
// the play table forwards them to the control's ITable.

#include <cstdint>

class ITableOperations {
public:
    virtual void SetDealNum(int16_t nLoc, int16_t nNum) = 0;
    virtual void StartChoice(int16_t nLoc) = 0;
    virtual int16_t GetHandNum() = 0;

protected:
    ~ITableOperations() = default;
};
