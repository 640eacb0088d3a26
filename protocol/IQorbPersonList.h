#pragma once
// The person-list component (CQorbPersonListImp) as the message handlers change it.

struct TablePerson;

class IQorbPersonList {
public:
    virtual void AddPerson(TablePerson* pPerson) = 0;
    virtual void RemovePerson(TablePerson* pPerson) = 0;

protected:
    ~IQorbPersonList() = default;
};
