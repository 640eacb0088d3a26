#pragma once
// The person-list component (CQorbPersonListImp) as the message handlers and the play
// table change it.

struct TablePerson;

class IQorbPersonList {
public:
    virtual void AddPerson(TablePerson* pPerson) = 0;
    virtual void RemovePerson(TablePerson* pPerson) = 0;
    // The shown numbers of every person again (after the hand's scores).
    virtual void Refresh() = 0;

protected:
    ~IQorbPersonList() = default;
};
