/*
 * Rotates a seat's avatar boards by index on one timer of the table window. StartBoardCycle begins
 * at the first board, and each NextBoard moves the index on, restarts the timer with the new
 * board's own time and hides the others.
 */
#include "tablectl/CAvact_Boards.h"

#include <algorithm>

CAvact_Board* CAvact_Boards::FindBoard(int id) const
{
    for (const auto& board : m_vecBoards) {
        const CAvact_Adv_Item* item = board->Item();
        if (item != nullptr && (item->m_nPersonId == id || item->m_nItemId == id)) return board.get();
    }
    return nullptr;
}

void CAvact_Boards::StartBoardCycle(const RECT& board)
{
    if (m_vecBoards.empty()) {
        m_tableWnd.KillTimer(m_nTimerId);
        return;
    }
    m_nBoardIndex = 0;
    Show(*m_vecBoards.front(), board);
    m_tableWnd.SetTimer(m_nTimerId, DisplayMs(*m_vecBoards.front()));
}

void CAvact_Boards::NextBoard(const RECT& board)
{
    if (m_vecBoards.empty()) return;
    m_nBoardIndex = static_cast<int16_t>(m_nBoardIndex + 1);
    // Three boards are shown in the order 0, 1, 2, 0.
    if (m_nBoardIndex >= static_cast<int>(m_vecBoards.size())) m_nBoardIndex = 0;
    CAvact_Board& current = *m_vecBoards[static_cast<size_t>(m_nBoardIndex)];
    m_tableWnd.KillTimer(m_nTimerId);
    m_tableWnd.SetTimer(m_nTimerId, DisplayMs(current));
    for (const auto& each : m_vecBoards) {
        if (each.get() == &current) {
            Show(current, board);
        } else {
            each->ShowWindow(SW_HIDE);
        }
    }
}

void CAvact_Boards::MoveTo(const RECT& board)
{
    // Hidden boards skip this move and take their rectangle when Show brings them up.
    for (const auto& each : m_vecBoards) each->MoveTo(&board);
}

void CAvact_Boards::RepaintAll()
{
    for (const auto& each : m_vecBoards) each->Repaint();
}

UINT CAvact_Boards::DisplayMs(const CAvact_Board& board) const
{
    const CAvact_Adv_Item* item = board.Item();
    // A board without an item and a negative time both give 0; the upper limit of 86400 seconds
    // gives 86,400,000 ms, which fits a UINT.
    const int seconds = item != nullptr ? std::clamp(item->m_nShowSeconds, 0, 24 * 3600) : 0;
    return static_cast<UINT>(seconds) * 1000;
}

void CAvact_Boards::Show(CAvact_Board& board, const RECT& rect)
{
    // Shown before it is moved, because the board's MoveTo does nothing while it is hidden.
    board.ShowWindow(SW_SHOW);
    board.MoveTo(&rect);
}
