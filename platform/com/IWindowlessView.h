#pragma once
// A control drawn without a window of its own: the container places it in its own
// surface, asks it to draw there and to hit-test points, and hears from it when its
// picture changed (the stand-in for the windowless site's InvalidateRect).

#include "platform/com/IUnknown.h"
#include "platform/gfx/Geometry.h"

#include <functional>

namespace platform {
class Surface;
}

struct IWindowlessView : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{65C5C9B1-3DF4-403E-B2E4-37E3572699C5}");

    // Where the object lies, in the coordinates of the surface it is drawn into.
    virtual HRESULT SetObjectRect(const RECT& rect) = 0;
    // Called with the object rectangle after every change of the picture; empty to stop.
    virtual HRESULT SetFrameChanged(std::function<void(const RECT&)> changed) = 0;
    // Draws the picture over the surface (premultiplied ARGB32), source-over, inside the
    // object rectangle.
    virtual HRESULT Draw(platform::Surface& target) = 0;
    // *hit: whether the point (surface coordinates) lies on a drawn pixel of the object.
    virtual HRESULT QueryHitPoint(POINT point, BOOL* hit) = 0;
};
