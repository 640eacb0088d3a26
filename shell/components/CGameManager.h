#pragma once
// The game's manager over its play table, show board, chat and person list.

#include "core/CQorbCommGameManager.h"
#include "core/CZarnelPlayTableImp.h"
#include "core/CZarnelShowBoardImp.h"
#include "shell/components/CGameChatImp.h"
#include "shell/components/CTablePersonListImp.h"

class CGameManager : public CQorbCommGameManager<CZarnelPlayTableImp, CZarnelShowBoardImp, CGameChatImp, CTablePersonListImp> {
public:
    ~CGameManager() override;

    // The shared card faces (large and small), the card back and the table background from
    // the style resource library; a missing one stays null. They are the manager's.
    void LoadBitmaps() override;

private:
    void DeleteBitmaps();
};
