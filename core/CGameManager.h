#pragma once
// The game's manager over its play table, show board, chat and person list.

#include "core/CGameChatImp.h"
#include "core/CQorbCommGameManager.h"
#include "core/CTablePersonListImp.h"
#include "core/CZarnelPlayTableImp.h"
#include "core/CZarnelShowBoardImp.h"

class CGameManager : public CQorbCommGameManager<CZarnelPlayTableImp, CZarnelShowBoardImp, CGameChatImp, CTablePersonListImp> {
public:
    // The shared bitmaps come from the style resource library once it is loaded.
    void LoadBitmaps() override {}
};
