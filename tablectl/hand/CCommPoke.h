#pragma once
// One hand object: an ordered list of cards and a selection, with the colour grouping, the
// layout and the hit testing that every hand shares. Subclasses replace the grouping, the
// order or the selection rule of one game.

#include "common/card.h"
#include "platform/ui/CWnd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Width and height of a hand, pixels.
struct PokeSize {
    uint16_t cx = 0;
    uint16_t cy = 0;
};

class CCommPoke {
public:
    CCommPoke() = default;
    // The face, back and extra bitmaps stay the caller's; the brush is the hand's own.
    virtual ~CCommPoke();
    CCommPoke(const CCommPoke&) = delete;
    CCommPoke& operator=(const CCommPoke&) = delete;

    // face: 13 columns (values 2 to 14) by 5 rows (colours 0 to 3, then the jokers) of cards;
    // back: a strip of back designs, one card wide each. Either may be null.
    void Init(int16_t xinter, int16_t yinter, int16_t raise, int16_t mode, int16_t backColumn,
              uint32_t colour, HBITMAP back, HBITMAP face);

    uint16_t GetCount() const { return static_cast<uint16_t>(m_vecCards.size()); }
    // The card at index, or null past the end.
    const card* CardAt(int16_t index) const;

    // Index of the card under (x, y) relative to the hand's rectangle, or -1.
    virtual int16_t HitTest(int16_t x, int16_t y);
    virtual void ToggleSelect(uint16_t index);
    virtual PokeSize CalcSize();

    virtual bool IsTrump(int colour, int value) const;
    virtual void RebuildGroups();
    virtual int16_t GroupIndexOf(uint16_t key) const;
    virtual int16_t GroupCount() const;
    virtual int16_t GroupsBetween(int16_t i, int16_t j) const;

    virtual int16_t CardX(int16_t i) const;
    virtual int16_t SpanWidth(int16_t a, int16_t b) const;
    virtual int16_t CardSpan(int16_t i) const;
    virtual void SelectSameValue(int16_t index, int limit);
    // Sorts the hand by CardBefore.
    virtual void Sort();
    // Whether card a comes before card b in this hand's order (a strict weak ordering).
    virtual bool CardBefore(const card& a, const card& b) const;

    virtual void RemoveCardEx(int16_t colour, int16_t value, uint16_t& found);
    virtual void RemoveCard(int16_t colour, int16_t value);
    virtual void ClearCards();
    virtual void RemoveAt(int16_t index);
    virtual void RemoveFirst(int16_t n);
    virtual void RemoveSelected();
    virtual void AddCards(int16_t n, const card* cards);
    // The card's cell in the face bitmap (pixels); false for a card that has none, which is
    // then not drawn from its face.
    virtual bool GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const;

    // Draws the cards with the hand's top-left at the rectangle's; the area between them is
    // the owner's. Returns what the caption's output gave, 0 without a caption.
    virtual int Draw(CDC& dc, const RECT& rect);
    virtual bool DrawRow(CDC& dc, int16_t x, int16_t y);
    virtual bool DrawRowBacks(CDC& dc, int16_t x, int16_t y);
    virtual bool DrawColumn(CDC& dc, int16_t x, int16_t y);
    virtual bool DrawColumnBacks(CDC& dc, int16_t x, int16_t y);
    // A column higher than maxHeight goes on in further columns to its right, over the hand's
    // background; a lower one is the plain column.
    virtual bool DrawColumnWrapped(CDC& dc, int16_t x, int16_t y, int16_t maxHeight);
    // Repaints a face-up row, with its top-left at (x, y), where the card at index lies after
    // its selection changed: that card's strip is cleared to the background and every card
    // that reaches into it is drawn again, so the result is that of a whole new row.
    virtual bool DrawFull(CDC& dc, int16_t x, int16_t y, int16_t index);

    // The off-screen buffer of the buffered rows: made on first use at least w x h (small
    // hands get a minimum size); one too narrow or too low is replaced by one of w x h, one at
    // least as large stays; it lives until the hand goes. A bitmap that cannot be made that
    // high is made at half the height. False when no buffer could be made.
    bool EnsureBackBuffer(const CDC& dc, int w, int h);
    PokeSize BufferSize() const { return {static_cast<uint16_t>(m_nBufWidth), static_cast<uint16_t>(m_nBufHeight)}; }

    // first and second as SetBitmaps gives them; the second, when set, holds the backs.
    void SetExtraBitmaps(HBITMAP first, HBITMAP second);
    // Takes the brush as its own and deletes the one it had.
    void SetBkBrush(HBRUSH brush);
    HBRUSH BkBrush() const { return m_hBkBrush; }
    bool Visible() const { return m_bVisible != 0; }
    void SetOwnerWnd(HWND wnd) { m_hOwnerWnd = wnd; }
    void ClearCaption() { m_szCaption.clear(); }
    // Wrap limits of a row and of a column, 0 for none. This control never wraps its hands.
    void SetMaxSize(int16_t width, int16_t height)
    {
        m_nMaxWidth = width;
        m_nMaxHeight = height;
    }

    bool IsSelected(int16_t index) const;
    // The nearest selected index above i, or -1.
    int16_t NextSelected(int16_t i) const;
    // The selection in the order in which the cards were selected.
    const std::vector<int16_t>& Selection() const { return m_vecSel; }
    void ClearSelection() { m_vecSel.clear(); }

    void SetPokeType(uint16_t type) { m_nPokeType = static_cast<int16_t>(type); }
    int16_t PokeType() const { return m_nPokeType; }
    int16_t CardWidth() const { return m_nCardWidth; }
    int16_t CardHeight() const { return m_nCardHeight; }
    int16_t Mode() const { return m_nMode; }
    int16_t BackColumn() const { return m_bBackColumn; }
    int16_t XInter() const { return m_nXInter; }
    int16_t YInter() const { return m_nYInter; }
    int16_t Raise() const { return m_nRaise; }
    void SetRaise(int16_t raise) { m_nRaise = raise; }
    int16_t GroupGap() const { return m_nGroupGap; }
    uint32_t BkColor() const { return m_clrBk; }
    void SetBkColor(uint32_t colour) { m_clrBk = colour; }
    bool Vertical() const { return m_bVertical != 0; }
    void SetVertical(bool vertical) { m_bVertical = vertical ? 1 : 0; }
    bool Separator() const { return m_bSeparator != 0; }
    void SetSeparator(bool separator) { m_bSeparator = separator ? 1 : 0; }

protected:
    const std::vector<card>& Cards() const { return m_vecCards; }
    void SetGroupGap(int16_t gap) { m_nGroupGap = gap; }
    void AppendSelected(int16_t index);
    void RemoveSelectedEntry(int16_t index);
    // The context for face blits, made compatible with dc on first use.
    void EnsureMemDC(const CDC& dc);

    // Whether the cards of a buffered row stand by their selection or all on one line.
    enum class RowRaise { None, Selection };
    // Draws the row into the off-screen buffer over the hand's background and copies it to
    // (x, y), so the hand's whole area is painted. A card for which showsBack holds comes from
    // the first back design (the back bitmap, selected into backs for the call), any other from
    // its face cell; a card with neither leaves the background. False without cards, the face
    // context or a buffer.
    bool DrawBufferedRow(CDC& dc, int16_t x, int16_t y, CDC& backs, RowRaise raise,
                         const std::function<bool(int16_t)>& showsBack);

private:
    enum class Lay { Row, Column, Wrapped };
    // perColumn: the cards in each column of a wrapped column.
    bool DrawFaces(CDC& dc, int16_t x, int16_t y, Lay lay, int perColumn = 0);
    // Where card i of a face-up hand lies, relative to the hand's top-left.
    POINT FacePlace(int16_t i, Lay lay, int perColumn) const;
    PokeSize RowSize() const;
    PokeSize ColumnSize() const;
    bool DrawBacks(CDC& dc, int16_t x, int16_t y, Lay lay);
    void DropStaleSelection();

    std::vector<card> m_vecCards;
    std::vector<int16_t> m_vecSel;
    int16_t m_nPokeType = 0;
    int16_t m_nGroupColour[5] = {-1, -1, -1, -1, -1};
    uint32_t m_clrBk = 0;
    int16_t m_nCardWidth = 0;
    int16_t m_nCardHeight = 0;
    int16_t m_bBackColumn = 0;
    int16_t m_nXInter = 15;
    int16_t m_nGroupGap = 7;
    int16_t m_nYInter = 15;
    int16_t m_nMode = 0;
    int16_t m_nRaise = 25;
    int16_t m_nMaxWidth = 0;
    int16_t m_nMaxHeight = 0;
    int32_t m_bVertical = 0;
    int32_t m_bSeparator = 0;
    HBITMAP m_hFaceBmp = nullptr;
    HBITMAP m_hBackBmp = nullptr;
    HBITMAP m_hExtraBmp1 = nullptr;
    HBITMAP m_hExtraBmp2 = nullptr;
    int16_t m_nCardWidth2 = 0;
    int16_t m_nCardHeight2 = 0;
    HBRUSH m_hBkBrush = nullptr;
    // Made on the first Draw and kept; the face bitmap is selected into it for each draw.
    std::unique_ptr<CDC> m_pMemDC;
    // The off-screen buffer: m_hBufBmp stays selected into m_pBufDC until the hand goes.
    HBITMAP m_hBufBmp = nullptr;
    HBITMAP m_hBufOldBmp = nullptr;
    std::unique_ptr<CDC> m_pBufDC;
    int m_nBufWidth = 0;
    int m_nBufHeight = 0;
    HWND m_hOwnerWnd = nullptr;
    int32_t m_bVisible = 1;
    // Nothing in this control writes a caption; Clear empties it.
    std::string m_szCaption;
};
