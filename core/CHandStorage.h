#pragma once
// The content of a review file: who saved it, the table, the players of the saver's desk and
// every play of the hand, as one archive stream.

#include "core/PlayStep.h"
#include "protocol/TablePerson.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CArchive;

struct CHandStorage {
    int32_t m_nMyId = 0; // the id of the person who saved
    std::string m_strTableName;
    int16_t m_nSubType = 0;
    int16_t m_nSeatNum = 0;
    std::vector<TablePerson> m_vecPersons;
    std::vector<PlayStep> m_vecPlaySteps;

    // The whole file, by the archive's direction.
    void Serialize(CArchive& ar);
    // The same without the plays.
    void SerializeHead(CArchive& ar);

    // Keeps a copy of a person who plays at my desk; the one in my seat is the saver.
    void AddPlayerOfDesk(const TablePerson& person, int16_t nMyDesk, int16_t nMySeat);

    // Writes a temporary file beside the target and renames it over it, so a failed save
    // leaves an existing file as it was. True only when every step succeeded.
    bool SaveToFile(std::string_view path);
    // All or nothing: on short or invalid data the storage is left as it was.
    bool LoadFrom(std::span<const char> data);
    bool LoadFromFile(std::string_view path);
};
