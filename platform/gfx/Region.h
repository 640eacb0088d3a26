#pragma once
// A region as a list of rectangles: window regions, clip regions and the opaque part of an
// image. Kept in one canonical form (disjoint rows of rectangles, equal neighbouring rows
// merged), so two regions covering the same pixels compare equal.

#include <span>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace platform {

// CombineRgn modes and region kinds, with the original platform's values.
enum RegionMode { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum RegionKind { NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);
    // The union of the rectangles, which may overlap.
    static Region FromRects(std::span<const RECT> rects);
    // The pixels whose alpha is at least half: the shape of a picture with a transparent surround.
    static Region FromOpaquePixels(const Surface& image);
    // CombineRgn: a op b (RGN_COPY gives a).
    static Region Combine(const Region& a, const Region& b, RegionMode mode);

    bool IsEmpty() const { return m_rects.empty(); }
    RegionKind Kind() const;
    RECT GetBox() const;
    bool Contains(POINT p) const;
    bool Intersects(const RECT& r) const;
    void Offset(int dx, int dy);
    std::span<const RECT> Rects() const { return m_rects; }

    friend bool operator==(const Region&, const Region&) = default;

private:
    friend class RegionBuilder;
    std::vector<RECT> m_rects;
};

} // namespace platform
