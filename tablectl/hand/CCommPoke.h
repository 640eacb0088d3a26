#pragma once
// One hand object: an ordered list of cards and a selection, with the colour grouping, the
// layout and the hit testing that every hand shares. Subclasses replace the grouping, the
// order or the selection rule of one game.

#include "common/card.h"
#include "platform/ui/CWnd.h"

#include <cstdint>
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

    // first and second as SetBitmaps gives them; the second, when set, holds the backs.
    void SetExtraBitmaps(HBITMAP first, HBITMAP second);
    // Takes the brush as its own and deletes the one it had.
    void SetBkBrush(HBRUSH brush);
    HBRUSH BkBrush() const { return m_hBkBrush; }
    bool Visible() const { return m_bVisible != 0; }
    void SetOwnerWnd(HWND wnd) { m_hOwnerWnd = wnd; }
    void ClearCaption() { m_szCaption.clear(); }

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

private:
    enum class Lay { Row, Column };
    bool DrawFaces(CDC& dc, int16_t x, int16_t y, Lay lay);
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
    HWND m_hOwnerWnd = nullptr;
    int32_t m_bVisible = 1;
    // Nothing in this control writes a caption; Clear empties it.
    std::string m_szCaption;
};
