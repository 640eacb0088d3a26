#pragma once
// The game's manager over its play table, show board, chat and person list.

#include "core/CQorbCommGameManager.h"
#include "core/CZarnelPlayTableImp.h"
#include "core/CZarnelShowBoardImp.h"
#include "shell/components/CGameChatImp.h"
#include "shell/components/CTablePersonListImp.h"

class CGameManager : public CQorbCommGameManager<CZarnelPlayTableImp, CZarnelShowBoardImp, CGameChatImp, CTablePersonListImp> {
public:
    // The shared bitmaps come from the style resource library once it is loaded.
    void LoadBitmaps() override {}
};
