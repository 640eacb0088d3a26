#pragma once
// The game's show board: the board control checked by its type library's version and set up
// with the skin library, the shared small cards and card back, the skin's board colours and
// a column for each seat.

#include "core/CQorbPokeShowBoardImp.h"
#include "platform/gfx/Color.h"

class CZarnelShowBoardImp : public CQorbPokeShowBoardImp {
public:
    BOOL CreateControl(CWnd* pParent) override;
    HBITMAP GetCardBackBitmap() override;
    HBITMAP GetSmallCardBitmap() override;
    void SetupBoard() override;

    // The table window's skin values for the board's fill and its text, given before Create.
    void SetBoardColours(COLORREF board, COLORREF text)
    {
        m_boardColour = board;
        m_textColour = text;
    }

private:
    COLORREF m_boardColour = 0xD6FAFC;
    COLORREF m_textColour = 0;
};
