#pragma once
// The set-up of one game as the lobby stand-in reads it from its INI file, and its pushing
// through IStartGame in the order a lobby pushes it.
//
// The file (GBK, as every INI file of the system; each text cut to its field):
//   [server]   address, port
//   [proxy]    use (0/1), kind (1 SOCKS4, 2 SOCKS5, 3 SOCKS5 with password, 4 HTTP),
//              password (0/1), address, port, user, passwd
//   [table]    seats, mode (play, watch or review), review_file, desk, room, turn_time,
//              service_type, game_type, sub_type, term_type, name, double
//   [folders]  dll_file (a file in the folder of the resource libraries), current_directory
//   [urls]     game_adv, table_adv, page, help
//   [font]     name, charset
//   [levels]   score_per_level, count, level0 ... (one name per level, level 0 first)
//   [me]       user, id
//   [persons]  count; then [person1] ... each with the PERSON field names as keys
//              (id, username, nickname, sex, status, deskno, seatno, watchno, gamescore, ...);
//              watchno, the seat a watcher watches, is -1 (a player) when not given

#include "common/IStartGame.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LobbySetup {
    GAMESTR serverAddress;
    int16_t serverPort = 0;
    int16_t useProxy = 0;
    int16_t proxyKind = 0;
    int16_t proxyPassword = 0;
    GAMESTR proxyAddress;
    int16_t proxyPort = 0;
    GAMESTR proxyUser;
    GAMESTR proxyPasswd;
    int16_t seats = 4;
    int16_t watchStyle = 0; // 0 play, 1 watch, 2 review
    GAMESTR reviewFile;
    int16_t desk = 0;
    int16_t room = 0;
    int16_t turnTime = 0;
    int16_t serviceType = 0;
    int16_t gameType = 0;
    int16_t subType = 1;
    int16_t termType = 0;
    GAMESTR tableName;
    int16_t doubleStyle = 0;
    GAMESTR dllFile;
    GAMESTR currentDirectory;
    GAMESTR gameAdvUrl;
    GAMESTR tableAdvUrl;
    GAMESTR pageUrl;
    GAMESTR helpUrl;
    GAMESTR fontName;
    int32_t fontCharset = 134;
    int32_t scorePerLevel = 0;
    std::vector<GAMESTR> levelNames;
    GAMESTR me;
    int32_t myId = 0;
    std::vector<PERSON> persons;
};

// Nothing when the file cannot be read.
std::optional<LobbySetup> ReadLobbySetup(std::string_view file);

// Every set-up call, ShowWindow not included; a failed call raises the COM error.
void PushSetup(IStartGame* startGame, const LobbySetup& setup);
