#pragma once
// The show-board room component. Without the platform's board control it hosts nothing.

#include "core/VRoomImp.h"

class CZarnelShowBoardImp : public VRoomImp {
public:
    void Init() override {}
    void UpdateSettings() override {}
    BOOL Create(CWnd* /*pParent*/, CWnd* /*pSecond*/) override { return TRUE; }
    void Move(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) override {}
};
