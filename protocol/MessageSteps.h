#pragma once
// Steps that several message handlers share on the play table's persons.

#include <cstdint>
#include <memory>
#include <string>

class IQorbPokePlayTable;
struct TablePerson;

// The local person's desk; -1 without a local person.
int16_t GetMyDesk(IQorbPokePlayTable& playTable);

// Whether the id is the local person's; never without a local person.
bool IsMe(IQorbPokePlayTable& playTable, uint32_t nId);

// A person new to the table: head picture within the skin's head icons, my desk, the seat
// decoded from the wire seat (referees: 0), appended to the list.
TablePerson& AddNewPerson(IQorbPokePlayTable& playTable, std::unique_ptr<TablePerson> pPerson, bool bReferee);

// Every seat's playing person onto the card table.
void ShowPersonsAtLocations(IQorbPokePlayTable& playTable);

// A watcher or referee who left: out of the person-list control, the line in the colour,
// out of the list.
void RemoveListedPerson(IQorbPokePlayTable& playTable, TablePerson& person, const std::string& line,
                        int32_t nColor);
