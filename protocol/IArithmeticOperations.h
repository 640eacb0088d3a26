#pragma once
// The rules engine's operations that the game's message handlers call directly; the play
// table forwards them to the engine's IArithmetic.

#include <cstdint>

class IArithmeticOperations {
public:
    virtual void StartOneTrick(int16_t nLoc) = 0;
    virtual int16_t GetHandNum() = 0;

protected:
    ~IArithmeticOperations() = default;
};
