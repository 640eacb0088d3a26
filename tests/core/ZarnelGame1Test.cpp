// The program as the lobby meets it: registered and unregistered from its command line,
// started by hand, and served the lobby's set-up file through StartGame.

#include "common/CStartGameProxy.h"
#include "common/IStartGame.h"
#include "core/CTaveloApp.h"
#include "platform/com/CLocalServerConnection.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/LocalServerActivation.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/MessageLoop.h"
#include "tests/platform/com/TempRegistry.h"
#include "tools/lobby/LobbySetup.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

const std::string kClassKey = "CLSID\\" + FormatGuid(CLSID_StartGame);

// The values are picked to show conversions: a port above 32767, a negative score, Chinese names,
// and a [me] section whose user and id belong to different persons.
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
seats=3
mode=review
review_file=/tmp/hands.rev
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
dll_file=/opt/game/bin/picture11.dll
current_directory=/opt/game
[urls]
game_adv=http://adv.example/g
table_adv=http://adv.example/t
page=http://www.example/
help=http://help.example/
[font]
name=黑体
charset=134
[levels]
score_per_level=100
count=2
level0=新手
level1=高手
[me]
user=alice
id=1002
[persons]
count=2
[person1]
id=1001
username=alice
nickname=小爱
status=0
seatno=2
gamescore=-350
[person2]
id=1002
username=bob
nickname=小波
status=5
watchno=2
)";

class ZarnelGame1 : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_setupFile = m_registry.Dir() + "/setup.ini";
        // The set-up file is GBK while this source is UTF-8, so the text is converted before
        // writing, and the expected names below go through gbk(). A failure here is fatal, and the
        // test body does not run.
        ASSERT_TRUE(WriteFileAtomically(m_setupFile, GbkFromUtf8(kSetup)));
    }

    // Runs the program with the arguments; its exit status.
    static int RunProgram(const std::string& args)
    {
        // The shell splits the arguments at spaces, so "/RegServer extra" reaches the program as
        // two of them.
        std::string command = std::string(QORB_ZARNELGAME1) + " " + args;
        // On POSIX this is a wait status, not the bare exit code: 0 means a normal end with 0, but
        // an exit code of 1 comes back as 256 on Linux. Compare it only with 0.
        return std::system(command.c_str());
    }

    TempRegistry m_registry;
    std::string m_setupFile;
};

TEST_F(ZarnelGame1, RegistersAndUnregistersFromTheCommandLineAndEnds)
{
    EXPECT_EQ(RunProgram("/RegServer"), 0);
    EXPECT_EQ(ClassesValue(kClassKey + "\\LocalServer32"), QORB_ZARNELGAME1);
    EXPECT_EQ(ClassesValue("ZarnelGame1.StartGame\\CLSID"), FormatGuid(CLSID_StartGame));

    // The other switch character and capitals on purpose: both spellings of a switch have to be
    // accepted.
    EXPECT_EQ(RunProgram("-UNREGSERVER"), 0);
    EXPECT_FALSE(ClassesKeyExists(kClassKey));
    EXPECT_FALSE(ClassesKeyExists("ZarnelGame1.StartGame"));
}

TEST_F(ZarnelGame1, StartedByHandRegistersAndEndsAtOnce)
{
    EXPECT_EQ(RunProgram(""), 0);
    EXPECT_EQ(ClassesValue(kClassKey + "\\LocalServer32"), QORB_ZARNELGAME1);
    // "RegServer extra" is no switch: the same start by hand.
    DeleteClassesTree(kClassKey);
    EXPECT_EQ(RunProgram("/RegServer extra"), 0);
    // The class key was deleted just before this run, so its presence proves that this start
    // registered again and is not left over from the first one.
    EXPECT_TRUE(ClassesKeyExists(kClassKey + "\\LocalServer32"));
}

TEST_F(ZarnelGame1, ReceivesTheWholeSetupAndEndsOneSecondAfterTheRelease)
{
    // The program's side in this process: the lobby's creation finds its class object here.
    CTaveloApp app;
    app.SetCommandLine({"-Embedding"});
    ASSERT_TRUE(app.InitInstance());
    auto setup = ReadLobbySetup(m_setupFile);
    ASSERT_TRUE(setup);
    CComPtr<IStartGame> startGame;
    ASSERT_EQ(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame), S_OK);
    PushSetup(startGame, *setup);

    const ConnectSettings& c = app.m_connectSettings;
    EXPECT_EQ(c.m_strServerIp, "10.0.0.7");
    // 40000 does not fit a signed 16-bit number, where it would read as -25536; the cast compares
    // it as an unsigned port either way.
    EXPECT_EQ(uint16_t(c.m_nServerPort), 40000);
    EXPECT_EQ(c.m_bUseProxy, 1);
    EXPECT_EQ(c.m_nSockType, 3);
    EXPECT_EQ(c.m_bProxyPassword, 1);
    EXPECT_EQ(c.m_strProxyIp, "10.0.0.1");
    EXPECT_EQ(c.m_nProxyPort, 1080);
    EXPECT_EQ(c.m_strProxyUser, "puser");
    EXPECT_EQ(c.m_strProxyPassword, "psecret");
    ASSERT_EQ(app.m_persons.size(), 2u);
    // The file gives this person status 0, which arrives as 4; the second person's 5 arrives
    // unchanged.
    EXPECT_EQ(app.m_persons[0]->status, 4);
    EXPECT_EQ(ReadTextField(app.m_persons[0]->nickname), gbk(u8"小爱"));
    EXPECT_EQ(app.m_persons[0]->gamescore, -350);
    EXPECT_EQ(app.m_persons[1]->status, 5);
    EXPECT_EQ(app.m_persons[1]->watchno, 2);
    ASSERT_NE(app.m_pMe, nullptr);
    // The user name alice belongs to person 1001, but the id 1002 is applied last and decides, so
    // m_pMe ends on bob.
    EXPECT_EQ(app.m_pMe->id, 1002u); // SetMyID after SetMe
    EXPECT_EQ(app.m_nSeatNum, 3);
    EXPECT_EQ(app.m_bReview, 1);
    EXPECT_EQ(app.m_bIsPlayer, 0);
    EXPECT_EQ(app.m_strReviewFileName, "/tmp/hands.rev");
    EXPECT_EQ(app.m_strFontName, gbk(u8"黑体"));
    EXPECT_EQ(app.m_nFontCharset, 134);
    EXPECT_EQ(app.m_nServiceType, 2);
    EXPECT_EQ(app.m_nGameType, 7);
    EXPECT_EQ(app.m_nSubType, 3);
    EXPECT_EQ(app.m_nTermType, 1);
    EXPECT_EQ(app.m_strGameAdvUrl, "http://adv.example/g");
    EXPECT_EQ(app.m_strTableAdvUrl, "http://adv.example/t");
    EXPECT_EQ(app.m_strComInfo, gbk(u8"快乐桌"));
    EXPECT_EQ(app.m_bDoubleStyle, 1);
    EXPECT_EQ(app.m_strDllFileName, "/opt/game/bin/picture11.dll");
    EXPECT_EQ(app.m_strCurrentDirectory, "/opt/game");
    EXPECT_EQ(app.m_nScorePerLevel, 100);
    EXPECT_EQ(app.m_levelNames, (std::vector<std::string>{gbk(u8"新手"), gbk(u8"高手")}));
    EXPECT_EQ(app.m_nDeskNo, 12);
    EXPECT_EQ(app.m_nSendTime, 20);
    EXPECT_EQ(app.m_nRoomId, 301);
    EXPECT_EQ(app.m_strPageUrl, "http://www.example/");
    EXPECT_EQ(app.m_strHelpUrl, "http://help.example/");

    MessageLoop& loop = MessageLoop::Main();
    // Read before the release, since the wait is measured from there and passes inside Run().
    int64_t released = loop.GetClock().Now();
    startGame.Release();
    EXPECT_EQ(app.Run(), 0);
    // An exact match is possible because the loop's clock is virtual; a real clock would add some
    // delay.
    EXPECT_EQ(loop.GetClock().Now() - released, 1000);
}

TEST_F(ZarnelGame1, StartedByTheLobbyEndsByItselfAfterTheReleaseWithoutShowWindow)
{
    // The creation below starts a separate process, which is found through the LocalServer32 key
    // that this run writes.
    ASSERT_EQ(RunProgram("/RegServer"), 0);
    auto setup = ReadLobbySetup(m_setupFile);
    ASSERT_TRUE(setup);
    // The calls cross a process boundary here, so the interface's marshaller has to be registered
    // before an IStartGame pointer is requested.
    RegisterInterfaceMarshaller(StartGameMarshaller());
    CComPtr<IStartGame> startGame;
    ASSERT_EQ(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame), S_OK);
    // Taken while startGame still holds the object: Release() empties the pointer, and the exit
    // status is read through the connection afterwards.
    auto connection = LocalServerConnectionOf(startGame);
    ASSERT_TRUE(connection);
    PushSetup(startGame, *setup);
    startGame.Release();
    // The program's own (virtual) clock runs its second; it ends with status 0.
    EXPECT_EQ(connection->WaitForExit(false), 0);
}

} // namespace
