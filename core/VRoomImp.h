#pragma once
// A room component of the table window: created, set up, placed and deleted by the game
// manager through these slots, in this order.

#include "platform/ui/CWnd.h"

#include <cstdint>

class VRoomImp {
public:
    virtual ~VRoomImp() = default;
    // The first application of the settings, once all four components exist.
    virtual void Init() = 0;
    virtual void UpdateSettings() = 0;
    // Creates the hosted control in the parent window.
    virtual BOOL Create(CWnd* pParent, CWnd* pSecond) = 0;
    virtual void Move(int x, int y, int cx, int cy) = 0;
    // Nothing calls it.
    virtual int16_t QueryFlag() { return 0; }
};
