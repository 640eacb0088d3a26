#pragma once
// The set-up of one game as the lobby pushed it through StartGame: the one store that the
// rest of the program reads (through the application object), with its person look-ups.

#include "core/ConnectSettings.h"
#include "protocol/TablePerson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SetupStore {
    SetupStore();

    // The first person at that seat with that status; its index in m_persons when asked.
    TablePerson* FindPersonBySeat(int16_t seat, int16_t status, int* pIndex = nullptr) const;
    // Desks count only when the double-seat style is on and this is no review.
    TablePerson* FindPerson(int16_t desk, int16_t seat, int16_t status) const;
    // The person's level name from the level bands of m_nScorePerLevel; kept when the band
    // has no name.
    void SetLevelName(TablePerson* person) const;
    // The persons go (m_pMe with them).
    void DeletePersons();

    ConnectSettings m_connectSettings;
    std::vector<std::unique_ptr<TablePerson>> m_persons;
    char m_szPersonListCaptions[4][15] = {};
    std::string m_strComInfo; // the table name
    std::string m_strReviewFileName;
    std::string m_strDllFileName; // its folder holds the resource libraries
    std::string m_strCurrentDirectory;
    TablePerson* m_pMe = nullptr; // one of m_persons
    int16_t m_nSeatNum = 0;
    int16_t m_nDeskNo = 0;
    int16_t m_nRoomId = 0;
    int16_t m_nSendTime = 0; // seconds per turn
    int16_t m_nServiceType = 0;
    int16_t m_nSubType = 1;
    int16_t m_nGameType = 0;
    int16_t m_nTermType = 0;
    int32_t m_bIsPlayer = 1;
    int32_t m_bReview = 0;
    int32_t m_bDoubleStyle = 0;
    int32_t m_bCloseAtOnce = 0; // a hosted component could not be created
    std::string m_strFontName;
    int32_t m_nFontCharset = 1;
    std::string m_strGameAdvUrl;
    std::string m_strTableAdvUrl;
    std::string m_strPageUrl;
    std::string m_strHelpUrl;
    int32_t m_nScorePerLevel = 0;
    std::vector<std::string> m_levelNames; // level 0 first
};
