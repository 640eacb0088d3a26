/*
 * Keeps a hand of cards and its selection, measures and paints it, and finds the card under a
 * point. Draw picks a painter from mode and direction; face rows, row size and hit test follow the
 * same steps and gaps, so a card is hit where it was drawn. The selection in m_vecSel is a list of
 * positions, separate from m_vecCards. Gaps between colour groups come from m_nGroupColour, which
 * RebuildGroups fills from the current cards, so it has to run after they change and before
 * measuring. Init comes first, as it supplies bitmaps and card size.
 */
#include "tablectl/hand/CCommPoke.h"

#include "tablectl/hand/CardOrder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

namespace {
constexpr int16_t kEmptyPlace = -1;
constexpr int kFaceColumns = 13;
constexpr int kFaceRows = 5;

// The card size a face bitmap gives; empty when it cannot be described.
std::optional<std::pair<int16_t, int16_t>> CardSizeOf(HBITMAP face)
{
    BITMAP info;
    if (face == nullptr || !GetObject(face, &info)) return std::nullopt;
    // The face bitmap is a grid of 13 by 5 cells: 923 by 480 pixels give a card of 71 by 96.
    return std::pair{static_cast<int16_t>(info.bmWidth / kFaceColumns), static_cast<int16_t>(info.bmHeight / kFaceRows)};
}

// How many cards of a line fit a wrap limit: the smallest k with step * k + extent > limit,
// at least 1.
int PerLine(int step, int extent, int limit)
{
    if (extent > limit || step <= 0) return 1;
    // With step 20, extent 96 and limit 200 this is 104 / 20 + 1 = 6: the sixth card ends at 196,
    // a seventh would end at 216.
    return (limit - extent) / step + 1;
}

// The poke types whose off-screen buffer is made exactly as large as asked; the others start
// at a minimum size, which spares a small hand a new bitmap at each of its first growths.
bool TakesExactBuffer(int16_t pokeType)
{
    return pokeType == 4 || pokeType == 5 || pokeType == 6 || pokeType == 7 || pokeType == 13;
}

} // namespace

CCommPoke::~CCommPoke()
{
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first. The face and back bitmaps are not deleted here; they stay the caller's.
    if (m_pBufDC) m_pBufDC->SelectObject(m_hBufOldBmp);
    if (m_hBufBmp != nullptr) DeleteObject(m_hBufBmp);
    if (m_hBkBrush != nullptr) DeleteObject(m_hBkBrush);
}

void CCommPoke::Init(int16_t xinter, int16_t yinter, int16_t raise, int16_t mode, int16_t backColumn,
                     uint32_t colour, HBITMAP back, HBITMAP face)
{
    m_nXInter = xinter;
    m_nYInter = yinter;
    m_nRaise = raise;
    m_nMode = mode;
    m_bBackColumn = backColumn;
    m_clrBk = colour;
    m_hBackBmp = back;
    m_hFaceBmp = face;
    // A brush already held, for instance one given through SetBkBrush, stays in use.
    if (m_hBkBrush == nullptr) m_hBkBrush = CreateSolidBrush(colour);
    // Without a face bitmap the card size stays as it was (0 at first).
    if (const auto size = CardSizeOf(face)) std::tie(m_nCardWidth, m_nCardHeight) = *size;
    // The selection goes with the cards: an index kept past the new hand would make the next
    // play read cards that are no longer there.
    ClearCards();
}

void CCommPoke::SetExtraBitmaps(HBITMAP first, HBITMAP second)
{
    m_hExtraBmp1 = first;
    if (const auto size = CardSizeOf(first)) std::tie(m_nCardWidth2, m_nCardHeight2) = *size;
    m_hExtraBmp2 = second;
    // When both bitmaps can be described, the second one's card size stands.
    if (const auto size = CardSizeOf(second)) std::tie(m_nCardWidth2, m_nCardHeight2) = *size;
}

void CCommPoke::SetBkBrush(HBRUSH brush)
{
    // The hand owns its brush: the previous one is deleted here and the new one by the destructor
    // or the next call. The caller must not delete it, nor pass the brush already held.
    if (m_hBkBrush != nullptr) DeleteObject(m_hBkBrush);
    m_hBkBrush = brush;
}

bool CCommPoke::GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const
{
    const card* c = CardAt(index);
    if (c == nullptr) return false;
    const int colour = c->m_nColor;
    const int value = c->m_nValue;
    // Colours 4 and 5 use the first two cells of the fifth row, whatever their value.
    if (colour == 4 || colour == 5) {
        x = static_cast<uint16_t>((colour - 4) * m_nCardWidth);
        y = static_cast<uint16_t>(4 * m_nCardHeight);
        return true;
    }
    // Cards come from the server: one without a cell is not drawn rather than drawn from
    // pixels that belong to no card.
    if (colour < 0 || colour > 3 || value < 2 || value > 14) return false;
    // Columns start at value 2: with cards of 71 by 96, colour 2 and value 5 give x = 3 * 71 = 213
    // and y = 2 * 96 = 192.
    x = static_cast<uint16_t>((value - 2) * m_nCardWidth);
    y = static_cast<uint16_t>(colour * m_nCardHeight);
    return true;
}

void CCommPoke::EnsureMemDC(const CDC& dc)
{
    if (m_pMemDC) return;
    m_pMemDC = std::make_unique<CDC>();
    m_pMemDC->CreateCompatibleDC(&dc);
}

int CCommPoke::Draw(CDC& dc, const RECT& rect)
{
    // The face painters give up without this context, so it is made before any of them is called.
    EnsureMemDC(dc);
    const auto l = static_cast<int16_t>(rect.left);
    const auto t = static_cast<int16_t>(rect.top);
    const bool faceDown = m_nMode >= 10 && m_nMode <= 19;
    if (!m_bVertical && m_nMaxWidth != 0) {
        // A row with a width limit has no painter: it shows no cards.
    } else if (m_nMode == 0) {
        if (!m_bVertical) {
            DrawRow(dc, l, t);
        } else if (m_nMaxHeight > 0) {
            DrawColumnWrapped(dc, l, t, m_nMaxHeight);
        } else {
            DrawColumn(dc, l, t);
        }
    } else if (faceDown) {
        // Modes 10 to 19 show backs only; the mode also chooses the back, see DrawBacks.
        m_bVertical ? DrawColumnBacks(dc, l, t) : DrawRowBacks(dc, l, t);
    } else {
        RECT top = rect;
        dc.DrawText("error", &top, DT_CENTER | DT_TOP | DT_SINGLELINE);
    }
    // Without a caption the result is 0; with one it is what DrawText returns, never the painter's
    // success.
    if (m_szCaption.empty()) return 0;
    dc.SetTextColor(RGB(0, 128, 128));
    dc.SetBkColor(RGB(255, 255, 255));
    RECT box = rect;
    return dc.DrawText(m_szCaption, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool CCommPoke::DrawRow(CDC& dc, int16_t x, int16_t y)
{
    return DrawFaces(dc, x, y, Lay::Row);
}

bool CCommPoke::DrawColumn(CDC& dc, int16_t x, int16_t y)
{
    return DrawFaces(dc, x, y, Lay::Column);
}

bool CCommPoke::DrawRowBacks(CDC& dc, int16_t x, int16_t y)
{
    return DrawBacks(dc, x, y, Lay::Row);
}

bool CCommPoke::DrawColumnBacks(CDC& dc, int16_t x, int16_t y)
{
    return DrawBacks(dc, x, y, Lay::Column);
}

bool CCommPoke::DrawColumnWrapped(CDC& dc, int16_t x, int16_t y, int16_t maxHeight)
{
    const int n = GetCount();
    if (n == 0 || !m_pMemDC) return false;
    // A column that fits the limit needs no wrapping, and takes the plain painter without clearing
    // the area.
    if (m_nYInter * (n - 1) + m_nCardHeight <= maxHeight) return DrawColumn(dc, x, y);
    // Unlike the other painters this one clears its area: its columns leave a ragged end.
    const PokeSize size = CalcSize();
    dc.FillRect(RECT{x, y, x + size.cx, y + size.cy}, m_hBkBrush);
    return DrawFaces(dc, x, y, Lay::Wrapped, PerLine(m_nYInter, m_nCardHeight, maxHeight));
}

// Repaints a single card's strip after its selection changed, without touching the rest of the
// row. It needs the context an earlier Draw made, and x and y must be the origin that Draw used.
bool CCommPoke::DrawFull(CDC& dc, int16_t x, int16_t y, int16_t index)
{
    if (CardAt(index) == nullptr || !m_pMemDC || m_bVertical || m_nMode != 0) return false;
    // Everything the card covered before or covers now lies in its strip, from the top of a
    // raised card to the bottom of a lowered one.
    const int stripLeft = CardX(index);
    const int stripRight = stripLeft + m_nCardWidth;
    dc.FillRect(RECT{x + stripLeft, y, x + stripRight, y + m_nRaise + m_nCardHeight}, m_hBkBrush);
    const HBITMAP old = m_pMemDC->SelectObject(m_hFaceBmp);
    // All cards are gone through in hand order, so neighbours overlap inside the strip just as in
    // a full drawing.
    for (int16_t i = 0; i < GetCount(); ++i) {
        uint16_t fx = 0;
        uint16_t fy = 0;
        const POINT place = FacePlace(i, Lay::Row, 0);
        // Clips each face to the strip. With step 20 and width 71, card 2's strip is 40 to 111;
        // card 0 covers 0 to 71, so only 40 to 71 is copied, starting 40 pixels into its face.
        const int left = std::max(static_cast<int>(place.x), stripLeft);
        const int right = std::min(static_cast<int>(place.x) + m_nCardWidth, stripRight);
        if (left >= right || !GetFacePos(i, fx, fy)) continue;
        dc.BitBlt(x + left, y + place.y, right - left, m_nCardHeight, m_pMemDC.get(), fx + left - place.x, fy, SRCCOPY);
    }
    m_pMemDC->SelectObject(old);
    return true;
}

bool CCommPoke::EnsureBackBuffer(const CDC& dc, int w, int h)
{
    // The buffer only grows: a smaller row reuses the larger bitmap.
    if (m_hBufBmp != nullptr && m_nBufWidth >= w && m_nBufHeight >= h) return true;
    if (m_hBufBmp == nullptr) {
        if (!m_pBufDC) {
            m_pBufDC = std::make_unique<CDC>();
            m_pBufDC->CreateCompatibleDC(&dc);
        }
        if (!TakesExactBuffer(m_nPokeType)) {
            const int minW = m_bBackColumn ? 90 : 180;
            const int minH = m_bBackColumn ? 40 : 100;
            // The minimum applies only when both sides are below it: 120 by 90 becomes 180 by 100,
            // while 200 by 90 stays as asked.
            if (w < minW && h < minH) {
                w = minW;
                h = minH;
            }
        }
    } else {
        // The bitmap has to leave the context before it can be deleted. The sizes are zeroed too,
        // so that a failure below leaves no record of a buffer that is gone.
        m_pBufDC->SelectObject(m_hBufOldBmp);
        DeleteObject(m_hBufBmp);
        m_hBufBmp = nullptr;
        m_nBufWidth = 0;
        m_nBufHeight = 0;
    }
    HBITMAP made = CreateCompatibleBitmap(&dc, w, h);
    if (made == nullptr) {
        // When memory is short, half the height is tried once; m_nBufHeight then tells
        // DrawBufferedRow how much it can copy.
        h /= 2;
        made = CreateCompatibleBitmap(&dc, w, h);
    }
    if (made == nullptr) return false;
    m_hBufBmp = made;
    m_nBufWidth = w;
    m_nBufHeight = h;
    // The context's own bitmap is kept, since it must be put back before this one is deleted.
    m_hBufOldBmp = m_pBufDC->SelectObject(m_hBufBmp);
    return true;
}

bool CCommPoke::DrawBufferedRow(CDC& dc, int16_t x, int16_t y, CDC& backs, RowRaise raise,
                                const std::function<bool(int16_t)>& showsBack)
{
    // Composes the whole row off-screen and copies it in one go, so the window never shows it half
    // drawn. The caller supplies the context for the backs and decides card by card, through
    // showsBack, which side is seen.
    if (m_vecCards.empty() || !m_pMemDC) return false;
    const PokeSize size = RowSize();
    if (!EnsureBackBuffer(dc, size.cx, size.cy)) return false;
    CDC& buffer = *m_pBufDC;
    buffer.FillRect(RECT{0, 0, size.cx, size.cy}, m_hBkBrush);
    const HBITMAP oldFace = m_pMemDC->SelectObject(m_hFaceBmp);
    const HBITMAP oldBack = backs.SelectObject(m_hBackBmp);
    for (int16_t i = 0; i < GetCount(); ++i) {
        const int left = CardX(i);
        // Only RowRaise::Selection lowers the unselected cards; otherwise the whole row stands at
        // the top.
        const int top = raise == RowRaise::Selection && !IsSelected(i) ? m_nRaise : 0;
        uint16_t fx = 0;
        uint16_t fy = 0;
        if (showsBack(i)) {
            buffer.BitBlt(left, top, m_nCardWidth, m_nCardHeight, &backs, 0, 0, SRCCOPY);
        } else if (GetFacePos(i, fx, fy)) {
            buffer.BitBlt(left, top, m_nCardWidth, m_nCardHeight, m_pMemDC.get(), fx, fy, SRCCOPY);
        }
    }
    // A buffer made at half the height shows the row's upper part only.
    dc.BitBlt(x, y, std::min<int>(size.cx, m_nBufWidth), std::min<int>(size.cy, m_nBufHeight), &buffer, 0, 0, SRCCOPY);
    // Both contexts get their former bitmaps back, as a bitmap cannot be selected into two
    // contexts at once.
    backs.SelectObject(oldBack);
    m_pMemDC->SelectObject(oldFace);
    return true;
}

POINT CCommPoke::FacePlace(int16_t i, Lay lay, int perColumn) const
{
    switch (lay) {
    // A selected card stands at the top, the others m_nRaise lower, so raising a card needs no
    // room above the rectangle.
    case Lay::Row: return {CardX(i), IsSelected(i) ? 0 : m_nRaise};
    case Lay::Column: return {0, m_nYInter * i};
    case Lay::Wrapped: break;
    }
    // With 6 cards per column, card 8 goes to column 1, row 2. perColumn must be at least 1 here,
    // which PerLine guarantees.
    return {m_nXInter * (i / perColumn), m_nYInter * (i % perColumn)};
}

bool CCommPoke::DrawFaces(CDC& dc, int16_t x, int16_t y, Lay lay, int perColumn)
{
    if (m_vecCards.empty() || !m_pMemDC) return false;
    const HBITMAP old = m_pMemDC->SelectObject(m_hFaceBmp);
    // Later cards are painted over earlier ones, so hand order is also stacking order.
    for (int16_t i = 0; i < GetCount(); ++i) {
        uint16_t fx = 0;
        uint16_t fy = 0;
        // A card without a cell keeps its place in the row but leaves it unpainted.
        if (!GetFacePos(i, fx, fy)) continue;
        const POINT place = FacePlace(i, lay, perColumn);
        dc.BitBlt(x + place.x, y + place.y, m_nCardWidth, m_nCardHeight, m_pMemDC.get(), fx, fy, SRCCOPY);
    }
    m_pMemDC->SelectObject(old);
    return true;
}

bool CCommPoke::DrawBacks(CDC& dc, int16_t x, int16_t y, Lay lay)
{
    if (m_vecCards.empty()) return false;
    CDC backs;
    if (!backs.CreateCompatibleDC(&dc)) return false;
    const HBITMAP old = backs.SelectObject(m_hExtraBmp2 != nullptr ? m_hExtraBmp2 : m_hBackBmp);
    // The bitmap holds the backs side by side: mode 12 with cards 71 wide starts at 142. With
    // m_bBackColumn set, the first one is used in every mode.
    const int sx = m_bBackColumn ? 0 : (m_nMode - 10) * m_nCardWidth;
    for (int i = 0; i < GetCount(); ++i) {
        const int left = lay == Lay::Row ? x + m_nXInter * i : x;
        const int top = lay == Lay::Row ? y : y + m_nYInter * i;
        dc.BitBlt(left, top, m_nCardWidth, m_nCardHeight, &backs, sx, 0, SRCCOPY);
    }
    backs.SelectObject(old);
    return true;
}

const card* CCommPoke::CardAt(int16_t index) const
{
    if (index < 0 || index >= static_cast<int>(m_vecCards.size())) return nullptr;
    // Points into the vector, so it must not be kept while cards are added or removed.
    return &m_vecCards[static_cast<size_t>(index)];
}

int16_t CCommPoke::HitTest(int16_t x, int16_t y)
{
    const int n = GetCount();
    if (n == 0 || x < 0) return -1;
    const int w = CalcSize().cx;
    const int H = m_nCardHeight;
    const int W = m_nCardWidth;
    const int raise = m_nRaise;
    // With a raise of 20 and a height of 96, an unselected card covers y from 21 to 115.
    const auto inLowRow = [&](int py) { return raise < py && py < raise + H; };
    // A card answers up to the next one's left edge, so a gap between groups belongs to the card
    // before it.
    const auto right = [&](int i) { return i + 1 < n ? CardX(static_cast<int16_t>(i + 1)) : w; };

    // The last card lies on top of all others.
    const int last = n - 1;
    if (CardX(static_cast<int16_t>(last)) < x && x <= w) {
        if (IsSelected(static_cast<int16_t>(last)) ? (0 < y && y < H) : inLowRow(y)) {
            return static_cast<int16_t>(last);
        }
    }
    for (int i = 0; i < n; ++i) {
        const int left = CardX(static_cast<int16_t>(i));
        const bool underNext = left < x && x <= right(i);
        if (!IsSelected(static_cast<int16_t>(i))) {
            if (underNext && inLowRow(y)) return static_cast<int16_t>(i);
            continue;
        }
        // Above the unselected cards a raised card shows up to its own right edge, or up to the
        // next raised card when that one begins sooner.
        int stripRight = left + W;
        const int j = NextSelected(static_cast<int16_t>(i));
        // With step 20, width 71 and cards 2 and 4 raised, card 2 would reach 111, but card 4
        // begins at 80 and cuts it there.
        if (j >= 0) stripRight = std::min(stripRight, static_cast<int>(CardX(static_cast<int16_t>(j))));
        if (0 < y && y < raise && left < x && x <= stripRight) return static_cast<int16_t>(i);
        if (underNext && y < H) return static_cast<int16_t>(i);
    }
    return -1;
}

void CCommPoke::ToggleSelect(uint16_t index)
{
    const auto idx = static_cast<int16_t>(index);
    // Toggles one entry, and new ones go to the end: m_vecSel is in the order of selection, not of
    // the hand.
    if (IsSelected(idx)) {
        RemoveSelectedEntry(idx);
    } else {
        AppendSelected(idx);
    }
}

PokeSize CCommPoke::CalcSize()
{
    return m_bVertical ? ColumnSize() : RowSize();
}

PokeSize CCommPoke::RowSize() const
{
    const int n = GetCount();
    const int W = m_nCardWidth;
    const int H = m_nCardHeight;
    const auto size = [](int w, int h) { return PokeSize{static_cast<uint16_t>(w), static_cast<uint16_t>(h)}; };
    if (n == 0) return size(0, H);
    // Each card but the last shows one step, the last its full width: 13 cards at step 20 and
    // width 71 take 12 * 20 + 71 = 311.
    const int plain = m_nXInter * (n - 1) + W;
    if (m_nMaxWidth > 0) {
        if (plain <= m_nMaxWidth) return size(plain, H);
        const int perRow = PerLine(m_nXInter, W, m_nMaxWidth);
        // Rounds up, so a started row counts: 13 cards at 7 per row need 2 rows.
        const int rows = (n + perRow - 1) / perRow;
        return size(m_nMaxWidth, m_nYInter * (rows - 1) + H);
    }
    const int g = GroupCount();
    // Three groups have two gaps between them; at 10 each they widen 311 to 331. The raise is
    // included even when no card is selected.
    return size(plain + (g > 0 ? m_nGroupGap * (g - 1) : 0), m_nRaise + H);
}

PokeSize CCommPoke::ColumnSize() const
{
    const int n = GetCount();
    const int W = m_nCardWidth;
    const int H = m_nCardHeight;
    const auto size = [](int w, int h) { return PokeSize{static_cast<uint16_t>(w), static_cast<uint16_t>(h)}; };
    if (n == 0) return size(W, 0);
    const int plain = m_nYInter * (n - 1) + H;
    if (m_nMaxHeight <= 0 || plain <= m_nMaxHeight) return size(W, plain);
    const int perColumn = PerLine(m_nYInter, H, m_nMaxHeight);
    const int columns = (n + perColumn - 1) / perColumn;
    // The full limit is reported as the height even if the cards end sooner. With 13 cards at 6
    // per column there are 3 columns, so the width is two steps plus a card.
    return size(m_nXInter * (columns - 1) + W, m_nMaxHeight);
}

bool CCommPoke::IsTrump(int colour, int value) const
{
    // The level value makes a card a trump in every colour, and so do 17 and 18.
    return colour == g_nTrumpColour || value == g_nLevelValue || value == 17 || value == 18;
}

void CCommPoke::RebuildGroups()
{
    std::fill(std::begin(m_nGroupColour), std::end(m_nGroupColour), kEmptyPlace);
    const int trump = g_nTrumpColour;
    // Without a trump colour or separators all places stay empty, and no gaps are added.
    if (trump < 0 || !m_bSeparator) return;
    // The trump group first, then the other colours from the highest down.
    m_nGroupColour[0] = static_cast<int16_t>(trump);
    // With trump 4 or 5 the four colours 0 to 3 all need a place besides the trump's; otherwise
    // one of them is the trump.
    const int places = (trump == 4 || trump == 5) ? 5 : 4;
    int16_t colour = 0;
    for (int place = places - 1; place >= 1; --place, ++colour) {
        // Steps over the trump colour, which already has place 0. Trump 2 gives 2, 3, 1, 0 and an
        // empty fifth place.
        if (colour == trump) ++colour;
        m_nGroupColour[place] = colour;
    }
    const auto any = [&](auto pred) { return std::any_of(m_vecCards.begin(), m_vecCards.end(), pred); };
    if (!any([&](const card& c) { return IsTrump(c.m_nColor, c.m_nValue); })) m_nGroupColour[0] = kEmptyPlace;
    // A trump stands in the trump group whatever its colour, so a colour whose only cards are
    // trumps has no group: counted, it would leave an empty gap and widen the hand.
    for (int place = 1; place < 5; ++place) {
        const int16_t c = m_nGroupColour[place];
        if (c != kEmptyPlace && !any([&](const card& k) { return k.m_nColor == c && !IsTrump(k.m_nColor, k.m_nValue); })) {
            m_nGroupColour[place] = kEmptyPlace;
        }
    }
}

int16_t CCommPoke::GroupIndexOf(uint16_t key) const
{
    int16_t before = 0;
    for (int16_t place : m_nGroupColour) {
        // Empty places are not counted: in 2, -1, 1, 0, -1 colour 1 has index 1, as only the trump
        // group comes before it.
        if (place == kEmptyPlace) continue;
        if (place == static_cast<int16_t>(key)) return before;
        ++before;
    }
    return -1;
}

int16_t CCommPoke::GroupCount() const
{
    if (g_nTrumpColour < 0 || !m_bSeparator) return 0;
    // Tests the same two conditions as RebuildGroups, so turning separators off takes effect
    // without a rebuild.
    return static_cast<int16_t>(std::count_if(std::begin(m_nGroupColour), std::end(m_nGroupColour),
                                              [](int16_t place) { return place != kEmptyPlace; }));
}

int16_t CCommPoke::GroupsBetween(int16_t i, int16_t j) const
{
    // Must come before the two reads below, which do not check that i and j name cards.
    if (!m_bSeparator || g_nTrumpColour < 0) return 0;
    const card& a = m_vecCards[static_cast<size_t>(i)];
    const card& b = m_vecCards[static_cast<size_t>(j)];
    const bool trumpA = IsTrump(a.m_nColor, a.m_nValue);
    const bool trumpB = IsTrump(b.m_nColor, b.m_nValue);
    if (trumpA && trumpB) return 0;
    // Two plain cards of one colour share a group; a trump of that same colour does not, so the
    // trump tests come first.
    if (!trumpA && !trumpB && a.m_nColor == b.m_nColor) return 0;
    const auto key = [](bool trump, const card& c) { return static_cast<uint16_t>(trump ? g_nTrumpColour : c.m_nColor); };
    return static_cast<int16_t>(std::abs(GroupIndexOf(key(trumpA, a)) - GroupIndexOf(key(trumpB, b))));
}

int16_t CCommPoke::CardX(int16_t i) const
{
    if (i == 0) return 0;
    // Relies on the cards being sorted by group, so that the groups between card 0 and card i are
    // the gaps passed. With step 20, gap 10 and two groups between, card 8 stands at 160 + 20 =
    // 180.
    return static_cast<int16_t>(m_nXInter * i + m_nGroupGap * GroupsBetween(0, i));
}

int16_t CCommPoke::SpanWidth(int16_t a, int16_t b) const
{
    if (a == -1 || b == -1 || a == b) return 0;
    return static_cast<int16_t>(std::abs(CardX(static_cast<int16_t>(b + 1)) - CardX(a)));
}

int16_t CCommPoke::CardSpan(int16_t i) const
{
    // The last card is covered by none, so its full width shows; the others show only up to the
    // next card.
    if (i + 1 >= GetCount()) return m_nCardWidth;
    return static_cast<int16_t>(CardX(static_cast<int16_t>(i + 1)) - CardX(i));
}

void CCommPoke::SelectSameValue(int16_t index, int /*limit*/)
{
    const int n = GetCount();
    // The index is not checked, so it must name a card. Later cards of the same value take over
    // its selected state; earlier ones stay as they are.
    const int value = m_vecCards[static_cast<size_t>(index)].m_nValue;
    const bool selected = IsSelected(index);
    for (int k = index + 1; k < n; ++k) {
        if (m_vecCards[static_cast<size_t>(k)].m_nValue != value) continue;
        const auto idx = static_cast<int16_t>(k);
        if (selected && !IsSelected(idx)) AppendSelected(idx);
        if (!selected && IsSelected(idx)) RemoveSelectedEntry(idx);
    }
}

void CCommPoke::Sort()
{
    // Selection entries are positions and do not move with the cards, so a selection made before
    // sorting names other cards afterwards.
    std::sort(m_vecCards.begin(), m_vecCards.end(), [this](const card& a, const card& b) { return CardBefore(a, b); });
}

bool CCommPoke::CardBefore(const card& a, const card& b) const
{
    // std::sort needs a strict order here: for two equal cards the answer has to be false both
    // ways.
    return CardOrder(static_cast<int16_t>(a.m_nColor), static_cast<int16_t>(a.m_nValue),
                     static_cast<int16_t>(b.m_nColor), static_cast<int16_t>(b.m_nValue));
}

void CCommPoke::RemoveCardEx(int16_t colour, int16_t value, uint16_t& found)
{
    const auto it = std::find_if(m_vecCards.begin(), m_vecCards.end(), [&](const card& c) {
        return c.m_nColor == colour && c.m_nValue == value;
    });
    found = it != m_vecCards.end() ? 1 : 0;
    if (it == m_vecCards.end()) return;
    // Takes out the first match only; when a hand holds the same card twice, the other copy stays
    // until the next call.
    m_vecCards.erase(it);
    DropStaleSelection();
}

void CCommPoke::RemoveCard(int16_t colour, int16_t value)
{
    uint16_t found = 0;
    RemoveCardEx(colour, value, found);
}

void CCommPoke::ClearCards()
{
    m_vecCards.clear();
    m_vecSel.clear();
}

void CCommPoke::RemoveAt(int16_t index)
{
    if (index < 0 || index >= static_cast<int>(m_vecCards.size())) return;
    m_vecCards.erase(m_vecCards.begin() + index);
    DropStaleSelection();
}

void CCommPoke::RemoveFirst(int16_t n)
{
    if (n <= 0) return;
    // More cards than the hand holds is allowed and empties it.
    m_vecCards.erase(m_vecCards.begin(), m_vecCards.begin() + std::min<size_t>(static_cast<size_t>(n), m_vecCards.size()));
    DropStaleSelection();
}

void CCommPoke::RemoveSelected()
{
    // Highest first, so the lower indices still name their cards.
    for (int i = static_cast<int>(m_vecCards.size()) - 1; i >= 0; --i) {
        if (IsSelected(static_cast<int16_t>(i))) m_vecCards.erase(m_vecCards.begin() + i);
    }
    m_vecSel.clear();
}

void CCommPoke::AddCards(int16_t n, const card* cards)
{
    if (n <= 0 || cards == nullptr) return;
    // Appends without sorting or rebuilding the groups. The source must not lie inside this hand,
    // because the insert may move the vector's storage.
    m_vecCards.insert(m_vecCards.end(), cards, cards + n);
}

bool CCommPoke::IsSelected(int16_t index) const
{
    return std::find(m_vecSel.begin(), m_vecSel.end(), index) != m_vecSel.end();
}

int16_t CCommPoke::NextSelected(int16_t i) const
{
    int16_t best = -1;
    for (int16_t s : m_vecSel) {
        // The list is unordered, so the nearest selected card to the right is found by going
        // through all of it.
        if (s > i && (best == -1 || s < best)) best = s;
    }
    return best;
}

void CCommPoke::AppendSelected(int16_t index)
{
    // Adds without looking for the index first, so callers test IsSelected; RemoveSelectedEntry
    // takes out one entry, and a duplicate would keep the card selected.
    m_vecSel.push_back(index);
}

void CCommPoke::RemoveSelectedEntry(int16_t index)
{
    const auto it = std::find(m_vecSel.begin(), m_vecSel.end(), index);
    if (it != m_vecSel.end()) m_vecSel.erase(it);
}

void CCommPoke::DropStaleSelection()
{
    // The owner clears the selection after taking cards out; until then an entry past the end
    // must not name a card that is gone.
    const auto n = static_cast<int16_t>(m_vecCards.size());
    // With 9 cards left, entry 9 goes and entry 3 stays, even if another card has moved into
    // position 3.
    std::erase_if(m_vecSel, [n](int16_t s) { return s >= n; });
}
