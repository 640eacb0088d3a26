#pragma once
// The plain geometry records the system passes to drawing and windows (RECT, POINT, SIZE)
// and the original platform's small rectangle calls.

#include <algorithm>
#include <cstdint>

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};
static_assert(sizeof(POINT) == 8);

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};
static_assert(sizeof(SIZE) == 8);

// Right and bottom are exclusive, as on the original platform.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    RECT Offset(int32_t dx, int32_t dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const RECT&, const RECT&) = default;
};
static_assert(sizeof(RECT) == 16);

namespace platform {

// The common part; an empty rectangle when they do not meet.
inline RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? RECT{} : r;
}

} // namespace platform

inline void SetRect(RECT* r, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    *r = {left, top, right, bottom};
}
inline void SetRectEmpty(RECT* r) { *r = {}; }
inline bool IsRectEmpty(const RECT* r) { return r->IsEmpty(); }
inline bool PtInRect(const RECT* r, POINT p) { return r->Contains(p); }
inline void OffsetRect(RECT* r, int32_t dx, int32_t dy) { *r = r->Offset(dx, dy); }
inline void InflateRect(RECT* r, int32_t dx, int32_t dy)
{
    *r = {r->left - dx, r->top - dy, r->right + dx, r->bottom + dy};
}
// True when the rectangles meet; `out` is their common part (empty when they do not).
inline bool IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    *out = platform::Intersect(*a, *b);
    return !out->IsEmpty();
}
// The smallest rectangle holding both; an empty one does not count.
inline bool UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (a->IsEmpty() || b->IsEmpty()) {
        *out = a->IsEmpty() ? (b->IsEmpty() ? RECT{} : *b) : *a;
        return !out->IsEmpty();
    }
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
    return true;
}
