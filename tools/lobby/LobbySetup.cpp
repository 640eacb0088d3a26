/*
 * Reads a game's set-up from an INI file into a LobbySetup and then plays it into an IStartGame
 * object. SetupFile does the file access: its getters come down to Text or Number, and a missing
 * number falls back to a default, so only an unreadable file makes ReadLobbySetup return nothing.
 * Persons are filled through tables that pair an INI key with a PERSON member. PushSetup takes the
 * finished struct and makes the COM calls in a fixed order, so reading must be complete before
 * pushing starts.
 */
#include "tools/lobby/LobbySetup.h"

#include "platform/com/CComError.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Profile.h"
#include "platform/sys/Text.h"

#include <cstddef>

using namespace platform;

namespace {

// Persons at one table and its watchers; anything beyond is a mistake in the file.
constexpr int kMaxPersons = 64;
// A larger count in the file is cut to this by Bounded, so level31 is the last name that can be
// read.
constexpr int kMaxLevels = 32;

class SetupFile {
public:
    explicit SetupFile(std::string_view path) : m_file(path) {}

    bool IsRead() const { return m_file.IsRead(); }
    // The buffer includes the terminator, so at most 1023 bytes of a value come back.
    std::string Text(std::string_view section, std::string_view key) const
    {
        char buffer[1024];
        GetPrivateProfileString(section, key, "", buffer, sizeof buffer, m_file);
        return buffer;
    }
    int32_t Number(std::string_view section, std::string_view key, int defaultValue = 0) const
    {
        return static_cast<int32_t>(GetPrivateProfileInt(section, key, defaultValue, m_file));
    }
    // The cast keeps the low 16 bits. A port of 40000 is stored as -25536, which is the same bit
    // pattern and reads as 40000 again when taken as unsigned.
    int16_t Short(std::string_view section, std::string_view key, int defaultValue = 0) const
    {
        return static_cast<int16_t>(Number(section, key, defaultValue));
    }
    // The array is taken by reference so that its size N is still known when the text is written
    // into it.
    template <size_t N>
    void Field(char (&field)[N], std::string_view section, std::string_view key) const
    {
        WriteTextField(field, Text(section, key));
    }
    GAMESTR Game(std::string_view section, std::string_view key) const
    {
        GAMESTR text;
        Field(text.str, section, key);
        return text;
    }

private:
    IniFile m_file;
};

// T is the width of the member. A new PERSON field of a width that has a table needs just one more
// line there; ReadPerson loops over the tables.
template <class T>
struct PersonField {
    const char* key;
    T PERSON::*field;
};

// These are read with the default 0. watchno is not among them because 0 is a real seat, so
// ReadPerson reads it by itself with -1.
constexpr PersonField<int16_t> kShortFields[] = {
    {"sex", &PERSON::sex},         {"priority", &PERSON::priority},
    {"headpicid", &PERSON::headpicid}, {"ismember", &PERSON::ismember},
    {"level", &PERSON::level},     {"groupid", &PERSON::groupid},
    {"networkspeed", &PERSON::networkspeed}, {"is_permit_watch", &PERSON::is_permit_watch},
    {"score_level", &PERSON::score_level}, {"status", &PERSON::status},
    {"deskno", &PERSON::deskno},   {"seatno", &PERSON::seatno},
    {"ismyfriend", &PERSON::ismyfriend},
    {"ismydislike", &PERSON::ismydislike},
};
constexpr PersonField<int32_t> kIntFields[] = {
    {"wealth", &PERSON::wealth},     {"money", &PERSON::money},
    {"ip", &PERSON::ip},             {"proxyip", &PERSON::proxyip},
    {"link_num", &PERSON::link_num}, {"break_num", &PERSON::break_num},
    {"startgame_num", &PERSON::startgame_num}, {"forceexit_num", &PERSON::forceexit_num},
    {"gamescore", &PERSON::gamescore}, {"winnum", &PERSON::winnum},
    {"losenum", &PERSON::losenum},   {"equalnum", &PERSON::equalnum},
    {"teamid", &PERSON::teamid},
};

// A section that is absent still yields a PERSON, with zero numbers and watchno -1. The count in
// [persons] alone therefore decides how many persons there are.
PERSON ReadPerson(const SetupFile& file, const std::string& section)
{
    PERSON person;
    // Number returns a signed value, so an id with its top bit set passes through as a negative
    // number; the cast restores it.
    person.id = static_cast<uint32_t>(file.Number(section, "id"));
    person.forbidtype = static_cast<uint16_t>(file.Number(section, "forbidtype"));
    for (const auto& f : kShortFields) person.*f.field = file.Short(section, f.key);
    person.watchno = file.Short(section, "watchno", -1); // without one, the person watches nobody
    for (const auto& f : kIntFields) person.*f.field = file.Number(section, f.key);
    file.Field(person.username, section, "username");
    file.Field(person.nickname, section, "nickname");
    file.Field(person.m_sSRemark, section, "m_sSRemark");
    file.Field(person.m_sDRemark, section, "m_sDRemark");
    file.Field(person.m_sCRemark, section, "m_sCRemark");
    file.Field(person.school_name, section, "school_name");
    file.Field(person.level_name, section, "level_name");
    return person;
}

// The comparison is exact, so "Watch" with a capital counts as unknown. An unknown mode leaves a
// diagnostic line and falls back to playing instead of failing the whole set-up.
int16_t WatchStyle(const std::string& mode)
{
    if (mode.empty() || mode == "play") return 0;
    if (mode == "watch") return 1;
    if (mode == "review") return 2;
    Diag("ReadLobbySetup: unknown mode \"%s\", playing", mode.c_str());
    return 0;
}

// Brings a count from the file into 0 to limit, so the loops can use it unchecked. With limit 32,
// a count of 40 gives 32 and -3 gives 0, each with a diagnostic line.
int Bounded(int count, int limit, const char* what)
{
    if (count >= 0 && count <= limit) return count;
    Diag("ReadLobbySetup: %s count %d outside 0 to %d", what, count, limit);
    return count < 0 ? 0 : limit;
}

} // namespace

std::optional<LobbySetup> ReadLobbySetup(std::string_view path)
{
    const SetupFile file(path);
    if (!file.IsRead()) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        Diag("ReadLobbySetup: cannot read %.*s", static_cast<int>(path.size()), path.data());
        return std::nullopt;
    }
    LobbySetup s;
    s.serverAddress = file.Game("server", "address");
    s.serverPort = file.Short("server", "port");
    s.useProxy = file.Short("proxy", "use");
    s.proxyKind = file.Short("proxy", "kind");
    s.proxyPassword = file.Short("proxy", "password");
    s.proxyAddress = file.Game("proxy", "address");
    s.proxyPort = file.Short("proxy", "port");
    s.proxyUser = file.Game("proxy", "user");
    s.proxyPasswd = file.Game("proxy", "passwd");
    // Each numeric member is assigned here, so the defaults in LobbySetup are overwritten.
    // Defaults other than 0, such as these 4 seats, must be given again in the call and kept equal
    // to the header's.
    s.seats = file.Short("table", "seats", 4);
    s.watchStyle = WatchStyle(file.Text("table", "mode"));
    s.reviewFile = file.Game("table", "review_file");
    s.desk = file.Short("table", "desk");
    s.room = file.Short("table", "room");
    s.turnTime = file.Short("table", "turn_time");
    s.serviceType = file.Short("table", "service_type");
    s.gameType = file.Short("table", "game_type");
    s.subType = file.Short("table", "sub_type", 1);
    s.termType = file.Short("table", "term_type");
    s.tableName = file.Game("table", "name");
    s.doubleStyle = file.Short("table", "double");
    s.dllFile = file.Game("folders", "dll_file");
    s.currentDirectory = file.Game("folders", "current_directory");
    s.gameAdvUrl = file.Game("urls", "game_adv");
    s.tableAdvUrl = file.Game("urls", "table_adv");
    s.pageUrl = file.Game("urls", "page");
    s.helpUrl = file.Game("urls", "help");
    s.fontName = file.Game("font", "name");
    // The fallback is converted to GBK because the field holds GBK bytes, like the texts that come
    // from the file.
    if (!s.fontName.str[0]) WriteTextField(s.fontName.str, gbk(u8"宋体"));
    s.fontCharset = file.Number("font", "charset", 134);
    s.scorePerLevel = file.Number("levels", "score_per_level");
    for (int i = 0, n = Bounded(file.Number("levels", "count"), kMaxLevels, "level"); i < n; ++i)
        s.levelNames.push_back(file.Game("levels", "level" + std::to_string(i)));
    s.me = file.Game("me", "user");
    s.myId = file.Number("me", "id");
    // Persons are numbered from 1 and levels from 0. A count of 2 reads person1 and person2 here,
    // but level0 and level1 above.
    for (int i = 1, n = Bounded(file.Number("persons", "count"), kMaxPersons, "person"); i <= n; ++i)
        s.persons.push_back(ReadPerson(file, "person" + std::to_string(i)));
    return s;
}

// A failed call throws out of ComCall, so the calls after it are not made and the object stays
// partly set up. The texts and persons are passed by address and stay owned by s.
void PushSetup(IStartGame* startGame, const LobbySetup& s)
{
    for (const PERSON& person : s.persons) ComCall(startGame, &IStartGame::AddPerson, &person);
    ComCall(startGame, &IStartGame::SetMe, &s.me);
    // An id of 0 stands for none given, and the call is left out.
    if (s.myId) ComCall(startGame, &IStartGame::SetMyID, s.myId);
    ComCall(startGame, &IStartGame::SetSeatNum, s.seats);
    ComCall(startGame, &IStartGame::SetGameSockIp, &s.serverAddress, s.serverPort);
    ComCall(startGame, &IStartGame::SetWatchStyle, s.watchStyle);
    ComCall(startGame, &IStartGame::SetReviewFileName, &s.reviewFile);
    ComCall(startGame, &IStartGame::SetFontFactor, &s.fontName, s.fontCharset);
    ComCall(startGame, &IStartGame::SetSubType, s.serviceType, s.gameType, s.subType, s.termType);
    ComCall(startGame, &IStartGame::SetAdvUrl, &s.gameAdvUrl, &s.tableAdvUrl);
    // proxyPassword is the 0/1 number; the password text is proxyPasswd and goes with SetProxy.
    ComCall(startGame, &IStartGame::SetProxyStyle, s.useProxy, s.proxyKind, s.proxyPassword);
    ComCall(startGame, &IStartGame::SetProxy, &s.proxyAddress, s.proxyPort, &s.proxyUser, &s.proxyPasswd);
    ComCall(startGame, &IStartGame::SetComInfo, &s.tableName);
    ComCall(startGame, &IStartGame::SetDoubleStyle, s.doubleStyle);
    ComCall(startGame, &IStartGame::SetDllFileName, &s.dllFile);
    ComCall(startGame, &IStartGame::SetCurrentDirectory, &s.currentDirectory);
    ComCall(startGame, &IStartGame::SetLevel, s.scorePerLevel);
    // The call carries no level number, so the order of the names is what tells the levels apart.
    for (const GAMESTR& name : s.levelNames) ComCall(startGame, &IStartGame::AddLevelInfo, &name);
    // The turn time goes between desk and room, unlike the order in the struct. All three are
    // int16_t, so a swap would compile without a word.
    ComCall(startGame, &IStartGame::AddRoomInfo1, s.desk, s.turnTime, s.room);
    ComCall(startGame, &IStartGame::SetPageUrl, &s.pageUrl, &s.helpUrl);
}
