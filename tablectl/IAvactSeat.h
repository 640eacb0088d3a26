#pragma once
// What an avatar board reads from the seat that owns it: where the seat's boards stand on the
// table, its start sign and pass mark, the table's board images, and the table's own picture
// under a rectangle. The seat answers from its own state each time; the board keeps none of it.

#include "platform/gfx/CDC.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

class IAvactSeat {
public:
    // The seat's board rectangle and its pass-mark rectangle, in the table window's client
    // coordinates.
    virtual RECT BoardRect() const = 0;
    virtual RECT PassMarkRect() const = 0;
    virtual bool StartSign() const = 0;
    // The seat passed in this trick.
    virtual bool Passed() const = 0;
    // "board_left.png", "board_right.png" and "hand.png" of the table; null when missing.
    virtual const Gdiplus::Image* BoardLeftImage() const = 0;
    virtual const Gdiplus::Image* BoardRightImage() const = 0;
    virtual const Gdiplus::Image* HandImage() const = 0;
    // Copies the table's back buffer under the rectangle (the table window's coordinates)
    // onto the context at its origin: a board shows the table under it on its own window,
    // which the table window's drawing does not reach.
    virtual void BlitBackground(CDC& dc, const RECT& table) = 0;

protected:
    ~IAvactSeat() = default;
};
