#pragma once
// The person-list room component. Without the platform's person-list control it hosts nothing.

#include "core/VRoomImp.h"

class CTablePersonListImp : public VRoomImp {
public:
    void Init() override {}
    void UpdateSettings() override {}
    BOOL Create(CWnd* /*pParent*/, CWnd* /*pSecond*/) override { return TRUE; }
    void Move(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) override {}
};
