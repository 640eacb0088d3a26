#pragma once
// A row or column of cards on the table: the facade through which the table and its seats
// drive one hand object, made from the poke type at the first CreatePoke.

#include "tablectl/hand/CCommPoke.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPokeHand {
public:
    // The window becomes the hand object's owner; set before CreatePoke.
    void SetHwnd(HWND wnd) { m_hWnd = wnd; }
    // The bitmaps stay the caller's (face: 13 columns by 5 rows of cards; back: a strip of designs).
    void CreatePoke(uint16_t type, int16_t xinter, int16_t yinter, int16_t raise, int16_t mode,
                    int16_t backColumn, uint32_t colour, HBITMAP back, HBITMAP face);
    // The cards at the rectangle's top-left, when the hand is visible.
    void Draw(CDC& dc, const RECT& rect);
    void SetBitmaps(HBITMAP first, HBITMAP second);
    // The background the hand's own fills use: a colour, or a pattern of the bitmap (null is ignored).
    void SetBkBitmap(HBITMAP bitmap);

    void AddCard(int16_t value, int16_t colour);
    void AddCardUnsorted(int16_t value, int16_t colour);
    void RemoveCard(int16_t value, int16_t colour);
    // False, with the outputs untouched, past the last card.
    bool GetCard(int16_t index, uint16_t& value, uint16_t& colour) const;
    uint16_t GetCount() const;
    // The selected indices in the order in which they were selected.
    std::vector<int16_t> GetSelectedIndices() const;
    void Clear();
    void SetBkColor(uint32_t colour);
    void SetVertical(int16_t v);
    PokeSize GetSize();
    void SetTrump(uint16_t level, uint16_t sortWithColour);
    void ClearSelection();
    uint16_t GetSelectedCount() const;
    void SetSeparator(uint16_t v);
    void SelectGroup(int16_t index, int limit);
    void SetRaiseHeight(uint16_t raise);
    // A click at (x, y) relative to the hand's rectangle.
    void ClickAt(int16_t x, int16_t y);

    // The hand object, for the hand's own drawing; null before CreatePoke.
    const CCommPoke* Poke() const { return m_pPoke.get(); }

private:
    std::unique_ptr<CCommPoke> m_pPoke;
    HWND m_hWnd = nullptr;
};
