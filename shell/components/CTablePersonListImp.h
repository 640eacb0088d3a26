#pragma once
// The game's person-list component: the platform's person-list control made in the table
// window as IDC_PERSONLIST, its eight columns, the application's persons, the friend and
// dislike commands and the details popup of a person.

#include "shell/components/CQorbPersonListImp.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CTablePersonListImp : public CQorbPersonListImp {
public:
    static constexpr UINT ID_MAKE_FRIEND = 50001;
    static constexpr UINT ID_MAKE_DISLIKE = 50002;
    static constexpr int kColumnCount = 8;

    struct DetailsLine {
        UINT nItemId = 0;
        std::string strText;
    };

    void Init() override;
    BOOL CreateControl(CWnd* pParent) override;
    CPersonListShowElements& GetShowElements() override;
    void AddMenuCommands() override;
    // The details of the person in an owner-drawn popup at the cursor.
    void OnPersonMenu(TablePerson* pPerson) override;

    // The columns, then the application's persons, the double-seat style and the local
    // person; right after the component is created.
    void SetupList();
    // None for an index that names no column.
    static std::optional<PersonListColumn> GetColumn(int nIndex);
    // The popup's six items, in order.
    static std::vector<DetailsLine> GetDetailsLines(const TablePerson& person);
    // Both in percent; 0 without games started or without connections.
    static int16_t GetCredit(const TablePerson& person);
    static int16_t GetBreakRate(const TablePerson& person);
};
