#pragma once
// A seat's avatar boards and their cycle: one board is shown on the seat's board rectangle at
// a time, each for its own item's display time, on a timer of the table window.

#include "tablectl/CAvact_Board.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAvact_Boards {
public:
    // The cycle runs on `timerId` of the table window.
    CAvact_Boards(CWnd& tableWnd, UINT timerId) : m_tableWnd(tableWnd), m_nTimerId(timerId) {}

    void Add(std::unique_ptr<CAvact_Board> board) { m_vecBoards.push_back(std::move(board)); }
    // The first board whose item carries the id as either of its two identifiers.
    CAvact_Board* FindBoard(int id) const;
    // Shows the first board on the rectangle and times it; without boards the timer goes.
    void StartBoardCycle(const RECT& board);
    // The next board in turn (the first again after the last) is shown and timed, every
    // other one hidden.
    void NextBoard(const RECT& board);
    // Every visible board onto the rectangle; every board repainted.
    void MoveTo(const RECT& board);
    void RepaintAll();

    int16_t BoardIndex() const { return m_nBoardIndex; }
    const std::vector<std::unique_ptr<CAvact_Board>>& Boards() const { return m_vecBoards; }

private:
    // The board item's display time; the seconds come from the avatar catalogue and are kept
    // within a day, so that the milliseconds cannot overflow.
    UINT DisplayMs(const CAvact_Board& board) const;
    void Show(CAvact_Board& board, const RECT& rect);

    CWnd& m_tableWnd;
    UINT m_nTimerId = 0;
    std::vector<std::unique_ptr<CAvact_Board>> m_vecBoards;
    int16_t m_nBoardIndex = 0;
};
