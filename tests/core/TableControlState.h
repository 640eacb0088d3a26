#pragma once
// What the card-table control shows, read from the control object itself: the play table
// holds it only through its interfaces, whose one query is the hand's count.

#include "common/ITable.h"
#include "platform/ui/CWnd.h"

#include <cstdint>
#include <string>
#include <vector>

class CTable;

class TableControlState {
public:
    explicit TableControlState(ITable* pTable);

    int16_t MyHandCount();
    bool MyTurn();
    bool SendLit();
    bool PassLit();
    bool StartButton();
    bool StartSign(int16_t loc);
    int16_t SentCount(int16_t loc);
    int16_t LeftPileCount(int16_t loc);
    // The face-up hand of another seat in review.
    int16_t HandPileCount(int16_t loc);
    // The control was told of the review, so it makes the other seats' hands face up.
    bool ReviewStyle();
    const TablePerson* PersonAt(int16_t loc);
    // The seat's pass mark of the running trick.
    bool Passed(int16_t loc);
    int16_t TrickNo();
    bool ScoreListShown();
    std::vector<SCORE_INFO> ScoreRows();
    // A click on the control's button item (send, pass or start), as the button reports it.
    void Press(UINT id);
    // The folder that InitTable_Avact named.
    std::string SkinFolder();

private:
    CTable& m_table;
};
