/*
 * Does set arithmetic on areas made of rectangles and turns an image's alpha into such an area.
 * Combining cuts both inputs into rows at the top and bottom edges, reduces each row to sorted
 * x-spans, applies the mode to them and hands the result to RegionBuilder. Scanning an image feeds
 * the same builder. The builder merges equal touching rows, and Kind and the default equality rely
 * on that single form.
 */
#include "platform/gfx/Region.h"

#include <algorithm>
#include <utility>

namespace platform {

using Span = std::pair<int32_t, int32_t>;

// Appends rows of spans in top-to-bottom order, merging a row into the one above when they
// touch and have the same spans: the canonical form.
class RegionBuilder {
public:
    void AddRow(int32_t top, int32_t bottom, const std::vector<Span>& spans)
    {
        // An empty row leaves m_lastBottom alone, so the row below the gap starts new rectangles
        // even when its spans match.
        if (spans.empty() || top >= bottom)
            return;
        // The first row cannot match, since m_lastSpans starts empty and spans is not. Rows 0-1
        // and 1-2 with the span 3-8 become one rectangle from 0 to 2.
        if (top == m_lastBottom && spans == m_lastSpans) {
            for (size_t i = m_lastRowStart; i < m_region.m_rects.size(); ++i)
                m_region.m_rects[i].bottom = bottom;
        } else {
            m_lastRowStart = m_region.m_rects.size();
            for (const Span& s : spans)
                m_region.m_rects.push_back({s.first, top, s.second, bottom});
            m_lastSpans = spans;
        }
        m_lastBottom = bottom;
    }
    Region Take() { return std::move(m_region); }

private:
    Region m_region;
    std::vector<Span> m_lastSpans;
    size_t m_lastRowStart = 0;
    int32_t m_lastBottom = INT32_MIN;
};

namespace {

// Sorted, merged x-spans of the rectangles that cover the whole row [top, bottom).
std::vector<Span> SpansInRow(std::span<const RECT> rects, int32_t top, int32_t bottom)
{
    std::vector<Span> spans;
    // Sweep cuts at each edge, so a rectangle covers a row fully or not at all and no partial
    // overlap is lost here.
    for (const RECT& r : rects)
        if (r.top <= top && r.bottom >= bottom && r.left < r.right)
            spans.emplace_back(r.left, r.right);
    std::sort(spans.begin(), spans.end());
    std::vector<Span> merged;
    for (const Span& s : spans) {
        // After sorting by left edge, only the last merged span can meet the next. Touching ends
        // join, as 0-5 and 5-9 give 0-9, and max keeps 0-10 whole when 2-5 lies inside it.
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

bool Keep(RegionMode mode, bool inA, bool inB)
{
    switch (mode) {
    case RGN_AND:
        return inA && inB;
    case RGN_OR:
        return inA || inB;
    case RGN_XOR:
        return inA != inB;
    case RGN_DIFF:
        return inA && !inB;
    case RGN_COPY:
        return inA;
    }
    return false;
}

std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, RegionMode mode)
{
    std::vector<int32_t> xs;
    for (const auto* list : {&a, &b})
        for (const Span& s : *list) {
            xs.push_back(s.first);
            xs.push_back(s.second);
        }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    auto covers = [](const std::vector<Span>& list, int32_t x) {
        return std::any_of(list.begin(), list.end(),
                           [x](const Span& s) { return s.first <= x && x < s.second; });
    };
    std::vector<Span> out;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        // No edge lies between neighbouring xs, so the left one decides the whole interval. XOR of
        // 0-10 and 5-15 has the edges 0, 5, 10, 15 and keeps 0-5 and 10-15.
        if (!Keep(mode, covers(a, xs[i]), covers(b, xs[i])))
            continue;
        // Kept neighbours join again; otherwise an input edge inside the result would split it and
        // break equality.
        if (!out.empty() && out.back().second == xs[i])
            out.back().second = xs[i + 1];
        else
            out.emplace_back(xs[i], xs[i + 1]);
    }
    return out;
}

Region Sweep(std::span<const RECT> a, std::span<const RECT> b, RegionMode mode)
{
    std::vector<int32_t> ys;
    for (std::span<const RECT> list : {a, b})
        for (const RECT& r : list)
            if (!r.IsEmpty()) {
                ys.push_back(r.top);
                ys.push_back(r.bottom);
            }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    RegionBuilder builder;
    for (size_t i = 0; i + 1 < ys.size(); ++i)
        builder.AddRow(ys[i], ys[i + 1],
                       CombineSpans(SpansInRow(a, ys[i], ys[i + 1]), SpansInRow(b, ys[i], ys[i + 1]), mode));
    return builder.Take();
}

} // namespace

Region::Region(const RECT& r)
{
    if (!r.IsEmpty())
        m_rects.push_back(r);
}

Region Region::FromRects(std::span<const RECT> rects) { return Sweep(rects, {}, RGN_OR); }

Region Region::FromOpaquePixels(const Surface& image)
{
    RegionBuilder builder;
    std::vector<Span> spans;
    for (int y = 0; y < image.Height(); ++y) {
        spans.clear();
        auto row = image.Row(y);
        for (int x = 0; x < image.Width();) {
            if (AlphaOf(row[x]) < 128) {
                ++x;
                continue;
            }
            int start = x;
            // Leaves x at the exclusive right edge of the run, where the outer loop goes on.
            // Alphas 0, 200, 255, 0, 130 give the spans 1-3 and 4-5.
            while (x < image.Width() && AlphaOf(row[x]) >= 128)
                ++x;
            spans.emplace_back(start, x);
        }
        builder.AddRow(y, y + 1, spans);
    }
    return builder.Take();
}

Region Region::Combine(const Region& a, const Region& b, RegionMode mode)
{
    // a is already canonical, so no sweep is needed.
    if (mode == RGN_COPY)
        return a;
    return Sweep(a.m_rects, b.m_rects, mode);
}

RegionKind Region::Kind() const
{
    if (m_rects.empty())
        return NULLREGION;
    return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::GetBox() const
{
    if (m_rects.empty())
        return {};
    // Starting from the first rectangle rather than from zeros keeps the origin from stretching
    // the box.
    RECT box = m_rects.front();
    for (const RECT& r : m_rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

bool Region::Contains(POINT p) const
{
    return std::any_of(m_rects.begin(), m_rects.end(), [p](const RECT& r) { return r.Contains(p); });
}

bool Region::Intersects(const RECT& rect) const
{
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&rect](const RECT& r) { return !Intersect(r, rect).IsEmpty(); });
}

void Region::Offset(int dx, int dy)
{
    // An equal shift keeps the order and the gaps, so the form stays canonical without a new
    // sweep.
    for (RECT& r : m_rects)
        r = r.Offset(dx, dy);
}

} // namespace platform
