/*
 * Keeps the board's rows, texts and card fans in three flat lists and draws from them on every
 * paint. Items refer to each other by id only: parent 0 is the head area, and any other parent
 * must be a row added before. Adding checks the ids, setting finds an item by its id together with
 * its parent or row, and a visible change calls Invalidate so that OnPaint runs later. Heights
 * come from HeadHeight and RowRect, so the layout follows the item height and the presence of
 * column headings.
 */
#include "platform/controls/CBoardWnd.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

namespace platform {

namespace {

// Cards in a row lie at least this far apart, so the value and suit in a face's top-left
// corner stay readable.
constexpr int kMinStep = 14;
constexpr COLORREF kLineColour = RGB(0xA0, 0x90, 0x70);

// Shades every second row by taking a sixteenth off each channel: the default background's 252,
// 250, 214 become 236, 234, 200.
COLORREF Darker(COLORREF c)
{
    return RGB(GetRValue(c) * 15 / 16, GetGValue(c) * 15 / 16, GetBValue(c) * 15 / 16);
}

// The cell of a card in the 13 x 5 sheet of faces; none for a card that is not one.
std::optional<POINT> FaceCell(const BoardCard& c)
{
    // Value picks the column and colour the row: value 14 of colour 2 lies at column 12, row 2.
    if (c.m_nColor >= 0 && c.m_nColor <= 3 && c.m_nValue >= 2 && c.m_nValue <= 14)
        return POINT{c.m_nValue - 2, c.m_nColor};
    // Either field alone marks a joker, and the small one is tested first. A default card, -1 and
    // -1, matches none of the tests and gets no cell.
    if (c.m_nColor == 4 || c.m_nValue == 17)
        return POINT{0, 4};
    if (c.m_nColor == 5 || c.m_nValue == 18)
        return POINT{1, 4};
    return std::nullopt;
}

std::string_view ValueText(const BoardCard& c)
{
    static constexpr std::string_view kValues[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    if (c.m_nValue >= 2 && c.m_nValue <= 14)
        return kValues[c.m_nValue - 2];
    return c.m_nValue == 18 ? "JK" : "jk";
}

} // namespace

bool CBoardWnd::IsRow(int32_t nId) const
{
    return std::find(m_rows.begin(), m_rows.end(), nId) != m_rows.end();
}

// Rows, texts and card items share one set of ids, so a number used for one kind is refused for
// the others.
bool CBoardWnd::IdTaken(int32_t nId) const
{
    return IsRow(nId) || std::any_of(m_texts.begin(), m_texts.end(), [&](const TextItem& t) { return t.nId == nId; }) ||
           std::any_of(m_cardItems.begin(), m_cardItems.end(), [&](const CardItem& c) { return c.nId == nId; });
}

bool CBoardWnd::AddText(int32_t nId, int32_t nParent, bool bColumn)
{
    if (IdTaken(nId) || (nParent != 0 && !IsRow(nParent))) {
        Diag("board: text item %d under %d refused", nId, nParent);
        return false;
    }
    // The heading flag survives only at the top level, because HeadHeight makes room for a heading
    // line when any text carries it.
    m_texts.push_back({nId, nParent, bColumn && nParent == 0, {}});
    Invalidate();
    return true;
}

bool CBoardWnd::AddCards(int32_t nId, int32_t nRow, int32_t nStep, int32_t nLeft)
{
    if (IdTaken(nId) || !IsRow(nRow)) {
        Diag("board: card item %d in row %d refused", nId, nRow);
        return false;
    }
    // A step of 12 becomes 14 here. No repaint is needed, since an item without cards draws
    // nothing.
    m_cardItems.push_back({nId, nRow, std::clamp(nStep, kMinStep, 100), std::clamp(nLeft, 0, 200), {}});
    return true;
}

bool CBoardWnd::AddRow(int32_t nRow)
{
    // Row 0 would be mistaken for the top level, which texts name as parent 0.
    if (nRow == 0 || IdTaken(nRow)) {
        Diag("board: row %d refused", nRow);
        return false;
    }
    m_rows.push_back(nRow);
    Invalidate();
    return true;
}

// The pointer leads into m_texts, so adding a text can leave it dangling; look the item up again
// afterwards, as SetText does.
CBoardWnd::TextItem* CBoardWnd::Text(int32_t nParent, int32_t nId)
{
    auto it = std::find_if(m_texts.begin(), m_texts.end(),
                           [&](const TextItem& t) { return t.nId == nId && t.nParent == nParent; });
    return it == m_texts.end() ? nullptr : &*it;
}

const CBoardWnd::TextItem* CBoardWnd::FindText(int32_t nParent, int32_t nId) const
{
    return const_cast<CBoardWnd*>(this)->Text(nParent, nId);
}

CBoardWnd::CardItem* CBoardWnd::Cards(int32_t nId, int32_t nRow)
{
    auto it = std::find_if(m_cardItems.begin(), m_cardItems.end(),
                           [&](const CardItem& c) { return c.nId == nId && c.nRow == nRow; });
    return it == m_cardItems.end() ? nullptr : &*it;
}

const CBoardWnd::CardItem* CBoardWnd::FindCards(int32_t nId, int32_t nRow) const
{
    return const_cast<CBoardWnd*>(this)->Cards(nId, nRow);
}

bool CBoardWnd::SetText(int32_t nParent, int32_t nId, std::string_view text)
{
    TextItem* item = Text(nParent, nId);
    // Creation can still fail: if id 7 is already a text in a row, a write to 7 under parent 0
    // finds nothing, AddText refuses the id and the result is false.
    if (!item && nParent == 0 && AddText(nId, 0, false))
        item = Text(0, nId);
    if (!item) {
        Diag("board: no text item %d under %d", nId, nParent);
        return false;
    }
    if (item->text != text) {
        item->text = text;
        Invalidate();
    }
    return true;
}

bool CBoardWnd::SetCards(int32_t nId, int32_t nRow, std::span<const BoardCard> cards)
{
    CardItem* item = Cards(nId, nRow);
    if (!item) {
        Diag("board: no card item %d in row %d", nId, nRow);
        return false;
    }
    // The new list replaces the old cards whole; the limit of kMaxCards is kept by the caller, not
    // here.
    item->cards.assign(cards.begin(), cards.end());
    Invalidate();
    return true;
}

void CBoardWnd::SetColours(COLORREF background, COLORREF text)
{
    if (m_background == background && m_textColour == text)
        return;
    m_background = background;
    m_textColour = text;
    Invalidate();
}

void CBoardWnd::SetCardBitmaps(HBITMAP hSmallCards, HBITMAP hCardBack)
{
    m_hSmallCards = hSmallCards;
    m_hCardBack = hCardBack;
    Invalidate();
}

void CBoardWnd::SetItemHeight(int nHeight)
{
    nHeight = std::clamp(nHeight, 12, 100);
    if (m_nItemHeight == nHeight)
        return;
    m_nItemHeight = nHeight;
    Invalidate();
}

// Items and rows stay and their ids remain taken, so the host refills them instead of adding them
// again.
void CBoardWnd::Clear()
{
    for (TextItem& t : m_texts)
        t.text.clear();
    for (CardItem& c : m_cardItems)
        c.cards.clear();
    Invalidate();
}

int CBoardWnd::HeadHeight() const
{
    const bool bColumns = std::any_of(m_texts.begin(), m_texts.end(), [](const TextItem& t) { return t.bColumn; });
    // With the default height of 20 this gives 22, or 42 with headings; the 2 extra pixels hold
    // the separating line.
    return m_nItemHeight * (bColumns ? 2 : 1) + 2;
}

RECT CBoardWnd::RowRect(size_t i)
{
    RECT client;
    GetClientRect(&client);
    const int top = HeadHeight() + static_cast<int>(i) * m_nItemHeight;
    return {0, top, client.right, top + m_nItemHeight};
}

void CBoardWnd::DrawCard(CDC& dc, const RECT& place, const BoardCard& c)
{
    const Surface* sheet = BitmapSurface(m_hSmallCards);
    const std::optional<POINT> cell = FaceCell(c);
    // The size test keeps w and h at 1 or more after the divisions.
    if (sheet && cell && sheet->Width() >= 13 && sheet->Height() >= 5) {
        const int w = sheet->Width() / 13, h = sheet->Height() / 5;
        CDC faces;
        faces.CreateCompatibleDC(&dc);
        faces.SelectObject(m_hSmallCards);
        // The copy starts at the face's top-left corner and stops at the place's edges, so a tall
        // face shows just its top strip.
        dc.BitBlt(place.left, place.top, std::min(w, place.Width()), std::min(h, place.Height()), &faces,
                  cell->x * w, cell->y * h, SRCCOPY);
        return;
    }
    // Without the faces: a white card with its value in the suit's colour.
    dc.FillSolidRect(place, RGB(255, 255, 255));
    dc.Draw3dRect(place, RGB(0x60, 0x60, 0x60), RGB(0x60, 0x60, 0x60));
    const bool bRed = c.m_nColor == 0 || c.m_nColor == 2 || c.m_nColor == 5;
    dc.SetTextColor(bRed ? RGB(0xC0, 0, 0) : RGB(0, 0, 0));
    RECT text = place.Offset(2, 1);
    dc.DrawText(ValueText(c), &text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void CBoardWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, m_background);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_textColour);

    // The head line: the first top-level text on the left, any other (the status) on the right.
    RECT head{kMargin, 0, client.right - kMargin, m_nItemHeight};
    bool bFirst = true;
    std::vector<const TextItem*> columns;
    for (const TextItem& t : m_texts) {
        if (t.nParent != 0)
            continue;
        if (t.bColumn) {
            columns.push_back(&t);
            continue;
        }
        RECT r = head;
        dc.DrawText(t.text, &r, (bFirst ? DT_LEFT : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        bFirst = false;
    }
    if (!columns.empty()) {
        // The division drops the remainder: 7 headings in 300 pixels get 42 each and leave 6 free
        // on the right.
        const int w = client.Width() / static_cast<int>(columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            RECT r{static_cast<int>(i) * w, m_nItemHeight, static_cast<int>(i + 1) * w, 2 * m_nItemHeight};
            dc.DrawText(columns[i]->text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    dc.FillSolidRect(0, HeadHeight() - 2, client.Width(), 1, kLineColour);

    for (size_t i = 0; i < m_rows.size(); ++i) {
        const RECT row = RowRect(i);
        // Tops only grow with the index, so the first row below the window ends the loop.
        if (row.top >= client.bottom)
            break;
        if (i % 2 == 1)
            dc.FillSolidRect(row, Darker(m_background));
        for (const TextItem& t : m_texts) {
            if (t.nParent != m_rows[i])
                continue;
            RECT r{kMargin, row.top, kMargin + kTextWidth, row.bottom};
            // DrawCard may have changed the text colour while drawing the row above.
            dc.SetTextColor(m_textColour);
            dc.DrawText(t.text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        for (const CardItem& item : m_cardItems) {
            if (item.nRow != m_rows[i])
                continue;
            const Surface* sheet = BitmapSurface(m_hSmallCards);
            const int cardWidth = sheet ? sheet->Width() / 13 : 24;
            // With nLeft 10 and a step of 14, cards start at 86, 100 and 114. A card wider than
            // the step is partly covered by the next, so the last one lies on top.
            int x = kMargin + kTextWidth + item.nLeft;
            for (const BoardCard& c : item.cards) {
                DrawCard(dc, {x, row.top + 1, x + cardWidth, row.bottom - 1}, c);
                x += item.nStep;
            }
        }
    }
}

} // namespace platform
