/*
 * Checks how a lobby setup file becomes a setup structure and how that structure reaches the game.
 * The fixture writes a complete sample file in GBK, and the tests read it as it is, with changed
 * lines, or replaced by input that must be refused. The last test sends the parsed setup to a
 * separate server process over the COM bridge and compares the log that the server leaves with the
 * expected order of calls.
 */
#include "tools/lobby/LobbySetup.h"
#include "common/CStartGameProxy.h"

#include "platform/com/CLocalServerConnection.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/LocalServerActivation.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace platform;

namespace {

const char kSetup[] = R"([server]
address=10.0.0.7
port=40000
[proxy]
use=1
kind=3
password=1
address=10.0.0.1
port=1080
user=puser
passwd=psecret
[table]
seats=4
mode=watch
review_file=
desk=12
room=301
turn_time=20
service_type=2
game_type=7
sub_type=3
term_type=1
name=快乐桌
double=1
[folders]
dll_file=C:\game\bin\picture11.dll
current_directory=C:\game
[urls]
game_adv=http://adv.example/g
table_adv=http://adv.example/t
page=http://www.example/
help=http://help.example/
[font]
charset=134
[levels]
score_per_level=100
count=2
level0=新手
level1=高手
[me]
user=alice
id=1001
[persons]
count=2
[person1]
id=1001
username=alice
nickname=小爱
sex=0
status=4
deskno=12
seatno=2
gamescore=-350
forbidtype=65535
level_name=新手
[person2]
id=1002
username=bob
nickname=小波
sex=1
status=5
watchno=2
)";

class LobbySetupFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_registry.Dir() + "/setup.ini";
        // The sample is UTF-8 in the source and is converted here, because the reader is expected
        // to deliver GBK bytes.
        ASSERT_TRUE(WriteFileAtomically(m_file, GbkFromUtf8(kSetup)));
    }
    TempRegistry m_registry;
    std::string m_file;
};

std::string Str(const char* field)
{
    // The fields are character arrays; as a std::string they are compared by content up to the
    // terminating zero, not by address.
    return field;
}

TEST_F(LobbySetupFile, ReadsEveryValueAsGbkIntoItsField)
{
    auto setup = ReadLobbySetup(m_file);
    ASSERT_TRUE(setup);
    EXPECT_EQ(Str(setup->serverAddress.str), "10.0.0.7");
    // The port is held in a signed 16-bit field: 40000 wraps to 40000 - 65536 = -25536, which
    // keeps the same bits.
    EXPECT_EQ(setup->serverPort, int16_t(40000 - 65536));
    EXPECT_EQ(setup->proxyKind, 3);
    EXPECT_EQ(Str(setup->proxyPasswd.str), "psecret");
    EXPECT_EQ(setup->watchStyle, 1);
    EXPECT_EQ(setup->subType, 3);
    EXPECT_EQ(Str(setup->tableName.str), gbk(u8"快乐桌"));
    EXPECT_EQ(Str(setup->dllFile.str), "C:\\game\\bin\\picture11.dll");
    EXPECT_EQ(Str(setup->fontName.str), gbk(u8"宋体")); // the default face
    ASSERT_EQ(setup->levelNames.size(), 2u);
    EXPECT_EQ(Str(setup->levelNames[1].str), gbk(u8"高手"));
    EXPECT_EQ(setup->myId, 1001);
    ASSERT_EQ(setup->persons.size(), 2u);
    const PERSON& alice = setup->persons[0];
    EXPECT_EQ(alice.id, 1001u);
    EXPECT_EQ(Str(alice.nickname), gbk(u8"小爱"));
    EXPECT_EQ(alice.gamescore, -350);
    // Unlike the port, this value must stay 65535 and not turn into -1.
    EXPECT_EQ(alice.forbidtype, 65535);
    EXPECT_EQ(alice.seatno, 2);
    EXPECT_EQ(Str(alice.level_name), gbk(u8"新手"));
    EXPECT_EQ(alice.watchno, -1); // not given: a player, who watches nobody
    EXPECT_EQ(setup->persons[1].status, 5);
    EXPECT_EQ(setup->persons[1].watchno, 2);
}

TEST_F(LobbySetupFile, CutsLongTextsAndBoundsCountsAndModes)
{
    const std::string longName(300, 'n');
    std::string text = GbkFromUtf8(kSetup);
    // Replaces the first match only. A text that is not found makes std::string::replace throw, so
    // a change to kSetup cannot silently disable a case.
    auto replace = [&](const std::string& from, const std::string& to) { text.replace(text.find(from), from.size(), to); };
    replace("username=bob", "username=" + longName);
    replace("mode=watch", "mode=spectate");
    // The section name is part of the search because "count=2" occurs earlier, under [levels].
    replace("[persons]\ncount=2", "[persons]\ncount=100000");
    ASSERT_TRUE(WriteFileAtomically(m_file, text));
    ClearDiagnostics();
    auto setup = ReadLobbySetup(m_file);
    ASSERT_TRUE(setup);
    // Of the 300 characters, 33 are kept.
    EXPECT_EQ(Str(setup->persons[1].username), longName.substr(0, 33));
    EXPECT_EQ(setup->watchStyle, 0);
    EXPECT_TRUE(DiagnosticsContain("unknown mode"));
    // The count is cut to 64 and not rejected. Only two person sections exist in the file, yet the
    // list still gets 64 entries.
    EXPECT_EQ(setup->persons.size(), 64u);
    EXPECT_TRUE(DiagnosticsContain("person count 100000 outside 0 to 64"));
    EXPECT_FALSE(ReadLobbySetup(m_registry.Dir() + "/missing.ini"));
}

TEST_F(LobbySetupFile, RefusesAFileThatNeverEndsOrIsFarTooLarge)
{
    const std::string huge = m_registry.Dir() + "/huge.ini";
    // The file begins with valid lines, so its 5 MiB of filler is what gets it refused. /dev/zero
    // covers the other case, where waiting for the end of the input would never finish.
    ASSERT_TRUE(WriteFileAtomically(huge, "[server]\nport=4000\n" + std::string(5 << 20, ';')));
    for (const std::string& path : {std::string("/dev/zero"), huge}) {
        ClearDiagnostics();
        EXPECT_FALSE(ReadLobbySetup(path)) << path;
        EXPECT_TRUE(DiagnosticsContain("refused")) << path;
    }
}

TEST_F(LobbySetupFile, PushesTheSetupThroughTheBridgeInTheLobbysOrder)
{
    const std::string log = m_registry.Dir() + "/server.log";
    // Must be set before the server is activated, since a child process takes its environment when
    // it starts.
    setenv("QORB_TEST_SERVER_LOG", log.c_str(), 1);
    SetClassesValue("CLSID\\" + FormatGuid(CLSID_StartGame) + "\\LocalServer32",
                    "", std::string(FolderOf(ModulePath())) + "/QorbTestLocalServer");
    auto setup = ReadLobbySetup(m_file);
    ASSERT_TRUE(setup);
    // The calls cross a process boundary, so the marshaller for IStartGame is registered before
    // the object is created.
    RegisterInterfaceMarshaller(StartGameMarshaller());
    CComPtr<IStartGame> startGame;
    ASSERT_EQ(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame), S_OK);
    // Fetched while startGame is still valid; after the release there would be no pointer left to
    // ask for the connection.
    auto connection = LocalServerConnectionOf(startGame);
    PushSetup(startGame, *setup);
    EXPECT_EQ(startGame->ShowWindow(), S_OK);
    startGame.Release();
    // Waiting for the exit, with 7 as the expected code, also means that the server has finished
    // its log before it is read.
    EXPECT_EQ(connection->WaitForExit(false), 7);
    unsetenv("QORB_TEST_SERVER_LOG");

    std::istringstream in(ReadWholeFile(log).value_or(""));
    std::vector<std::string> calls;
    // Keeps the name before the first blank; a line without a blank is kept whole. A missing log
    // gives an empty list, which fails the comparison.
    for (std::string line; std::getline(in, line);) calls.push_back(line.substr(0, line.find(' ')));
    // AddPerson and AddLevelInfo appear twice because the sample has two persons and two levels.
    const std::vector<std::string> expected = {
        "socket", "AddPerson", "AddPerson", "SetMe", "SetMyID", "SetSeatNum", "SetGameSockIp", "SetWatchStyle",
        "SetReviewFileName", "SetFontFactor", "SetSubType", "SetAdvUrl", "SetProxyStyle", "SetProxy", "SetComInfo",
        "SetDoubleStyle", "SetDllFileName", "SetCurrentDirectory", "SetLevel", "AddLevelInfo", "AddLevelInfo",
        "AddRoomInfo1", "SetPageUrl", "ShowWindow", "lock"};
    EXPECT_EQ(calls, expected);
    EXPECT_NE(ReadWholeFile(log).value_or("").find("SetProxy '10.0.0.1' 1080 'puser' 'psecret'"), std::string::npos);
    // The arguments are desk 12, turn time 20 and room 301, which is not the order of the file.
    EXPECT_NE(ReadWholeFile(log).value_or("").find("AddRoomInfo1 12 20 301"), std::string::npos);
}

} // namespace
