#pragma once
// The person-list room component. Without the platform's person-list control it hosts
// nothing, and the changes of the persons go nowhere.

#include "core/VRoomImp.h"
#include "protocol/IQorbPersonList.h"

class CTablePersonListImp : public VRoomImp, public IQorbPersonList {
public:
    void Init() override {}
    void UpdateSettings() override {}
    BOOL Create(CWnd* /*pParent*/, CWnd* /*pSecond*/) override { return TRUE; }
    void Move(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) override {}
    void AddPerson(TablePerson* /*pPerson*/) override {}
    void RemovePerson(TablePerson* /*pPerson*/) override {}
    // The shown numbers of every person again (after the hand's scores).
    virtual void Refresh() {}
};
