/*
 * Runs CTaveloApp through its life as an application: start, COM registration, serving objects,
 * loading style packs, and closing. InitInstance is paired with ExitInstance, and between them the
 * tests look at the registry, the class object, the named mutex and the counts of started platform
 * services. The fake shell records window requests as strings, so message boxes and close
 * questions are compared as text. Tests that try several cases build a new application for each
 * round, while the others use the fixture's own. Time comes from the message loop's clock, which
 * lets the one-second shutdown delay be checked to the millisecond.
 */
#include "core/CTaveloApp.h"

#include "common/IStartGame.h"
#include "platform/com/ComClassObjects.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/IClassFactory.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/NamedMutex.h"
#include "platform/sys/Path.h"
#include "platform/sys/PlatformStartup.h"
#include "platform/sys/Registry.h"
#include "platform/sys/Sound.h"
#include "platform/sys/WinSock.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"
#include "tests/core/FakeAppShell.h"
#include "tests/platform/com/TempRegistry.h"
#include "tests/fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

using platform::StartupCall;

namespace {

const std::string kClassKey = "CLSID\\" + platform::FormatGuid(CLSID_StartGame);
// A startup call left out of this list would escape both the per-case counts in the failed-start
// test and the final check that nothing is left running.
constexpr StartupCall kAllStartups[] = {StartupCall::WSAStartup, StartupCall::OleInitialize, StartupCall::CoInitialize,
                                        StartupCall::GdiplusStartup};

// An absent key and an unreadable value both give nullopt, so a test can tell a style that was
// never stored from a stored "0".
std::optional<std::string> StyleValue()
{
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CURRENT_USER, "Software\\tormica\\zarnel_gamestyle", &key) != ERROR_SUCCESS) return {};
    std::string value;
    LONG rc = RegQueryValue(key, "", value);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::optional(value) : std::nullopt;
}

void SetStyleValue(std::string_view value)
{
    HKEY key = nullptr;
    // ASSERT_EQ in a helper returns from the helper alone. The failure is recorded, but the
    // calling test carries on without the style it wanted.
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\tormica\\zarnel_gamestyle", &key), ERROR_SUCCESS);
    RegSetValue(key, "", value);
    RegCloseKey(key);
}

bool ClassObjectRegistered()
{
    // The smart pointer drops the factory again on return, so asking whether the class is
    // registered leaves no reference behind.
    CComPtr<IClassFactory> factory;
    return SUCCEEDED(GetRegisteredClassObject(CLSID_StartGame, IClassFactory::iid, reinterpret_cast<void**>(&factory)));
}

// The factory is released on return and just the object stays alive, which is why a caller can
// expect a lock count of 1. If the class is not registered the result is empty, so callers assert
// it before use.
CComPtr<IStartGame> CreateThroughClassObject()
{
    CComPtr<IClassFactory> factory;
    CComPtr<IStartGame> startGame;
    if (SUCCEEDED(GetRegisteredClassObject(CLSID_StartGame, IClassFactory::iid, reinterpret_cast<void**>(&factory))))
        factory->CreateInstance(nullptr, IStartGame::iid, reinterpret_cast<void**>(&startGame));
    return startGame;
}

class TaveloApp : public ::testing::Test {
protected:
    // Faults, the Winsock version, diagnostics and played sounds live outside the application
    // object and would otherwise carry over from the previous test. Version 2.2 has to be set
    // again because one failed-start case lowers it to 1.1.
    TaveloApp()
    {
        platform::ClearStartupFaults();
        platform::SetWinsockHighVersion(MAKEWORD(2, 2));
        platform::ClearDiagnostics();
        platform::ClearSoundsPlayed();
        m_app.SetShell(&m_shell);
    }
    // Runs for tests that have already called ExitInstance and for tests that never called
    // InitInstance, so ExitInstance has to cope with both. The body runs before the members are
    // destroyed, while the shell is still there.
    ~TaveloApp() override
    {
        m_app.ExitInstance();
        platform::ClearStartupFaults();
    }

    // Overwriting matters for the program's folder, which is not temporary and may still hold a
    // copy from an interrupted run.
    void CopyPack(const std::string& name, const std::string& folder)
    {
        std::filesystem::copy_file(std::string(QORB_GAME_DIR) + "/bin/" + name, folder + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Zero counts show that what was started has been stopped. The two diagnostics are checked as
    // well, because a net count alone says nothing about what was reported on the way.
    void ExpectNothingLeftStarted()
    {
        for (StartupCall call : kAllStartups) EXPECT_EQ(platform::StartedCount(call), 0) << int(call);
        EXPECT_FALSE(platform::DiagnosticsContain("nothing started"));
        EXPECT_FALSE(platform::DiagnosticsContain("unknown token"));
    }

    // Members are destroyed in reverse order, so m_app goes first, while the shell it points to
    // and the temporary registry still exist. For the same reason m_dir must follow m_folder,
    // whose path it copies.
    TempRegistry m_registry;
    TempFolder m_folder{"app"};
    std::string m_dir = m_folder.Path();
    FakeAppShell m_shell;
    CTaveloApp m_app;
};

TEST_F(TaveloApp, RegServerRegistersTheServerAndEnds)
{
    // The three spellings show that a slash or a dash will do and that letter case does not
    // matter.
    for (const char* arg : {"/RegServer", "-regserver", "-REGSERVER"}) {
        SCOPED_TRACE(arg);
        // Without this the second spelling would pass on the class keys written by the first.
        platform::DeleteClassesTree(kClassKey);
        CTaveloApp app;
        app.SetCommandLine({arg});
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(platform::ClassesValue(kClassKey + "\\LocalServer32"), platform::ModulePath());
        EXPECT_EQ(platform::ClassesValue(kClassKey + "\\ProgID"), "ZarnelGame1.StartGame.1");
        EXPECT_EQ(platform::ClassesValue("ZarnelGame1.StartGame\\CurVer"), "ZarnelGame1.StartGame.1");
        EXPECT_TRUE(platform::ClassesKeyExists(kClassKey + "\\Programmable"));
        // Registering just writes keys. The process ends without offering a class object to COM.
        EXPECT_FALSE(ClassObjectRegistered());
        app.ExitInstance();
    }
    ExpectNothingLeftStarted();
}

TEST_F(TaveloApp, UnregServerRemovesTheRegistrationAndEnds)
{
    // A separate instance registers, so m_app has to find what to remove in the registry and not
    // in its own memory.
    CTaveloApp registering;
    registering.SetCommandLine({"/RegServer"});
    registering.InitInstance();
    registering.ExitInstance();
    ASSERT_TRUE(platform::ClassesKeyExists(kClassKey));

    m_app.SetCommandLine({"-unregserver"});
    EXPECT_FALSE(m_app.InitInstance());
    EXPECT_FALSE(platform::ClassesKeyExists(kClassKey));
    EXPECT_FALSE(platform::ClassesKeyExists("ZarnelGame1.StartGame"));
    EXPECT_FALSE(platform::ClassesKeyExists("TypeLib\\" + platform::FormatGuid(LIBID_ZARNELGAME1Lib)));
    EXPECT_FALSE(ClassObjectRegistered());
}

TEST_F(TaveloApp, StartedByHandRegistersItsClassObjectTakesTheMutexAndEnds)
{
    // A registration switch followed by a further word is no switch at all.
    for (std::vector<std::string> args : {std::vector<std::string>{}, std::vector<std::string>{"/RegServer", "extra"}}) {
        // The argument count, 0 or 2, is enough to name the round in a failure.
        SCOPED_TRACE(args.size());
        platform::DeleteClassesTree(kClassKey);
        CTaveloApp app;
        app.SetCommandLine(args);
        // FALSE does not mean a failed start here. The keys, the class object and the mutex are in
        // place and stay so until ExitInstance.
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(platform::ClassesKeyExists(kClassKey + "\\LocalServer32"));
        EXPECT_TRUE(ClassObjectRegistered());
        // A named mutex can be opened only while some handle to it exists, so this has to come
        // before ExitInstance. The test closes its own handle, or it would keep the name alive
        // into the next round.
        HANDLE mutex = OpenMutex(MUTEX_ALL_ACCESS, FALSE, "zarnel");
        EXPECT_NE(mutex, nullptr);
        if (mutex) CloseHandle(mutex);
        app.ExitInstance();
        EXPECT_FALSE(ClassObjectRegistered());
    }
    ExpectNothingLeftStarted();
}

TEST_F(TaveloApp, StartedByComServesWithoutAWindow)
{
    for (const char* arg : {"-Embedding", "/automation"}) {
        SCOPED_TRACE(arg);
        CTaveloApp app;
        app.SetShell(&m_shell);
        app.SetCommandLine({arg});
        EXPECT_TRUE(app.InitInstance());
        EXPECT_TRUE(ClassObjectRegistered());
        app.ExitInstance();
    }
    // An empty call list means that neither a window nor a message box was asked for.
    EXPECT_TRUE(m_shell.m_calls.empty());
    ExpectNothingLeftStarted();
}

TEST_F(TaveloApp, EndsOneSecondAfterTheLastReleaseWithoutShowWindow)
{
    m_app.SetCommandLine({"-Embedding"});
    ASSERT_TRUE(m_app.InitInstance());
    CComPtr<IStartGame> startGame = CreateThroughClassObject();
    ASSERT_TRUE(startGame);
    // The one lock belongs to the object, since the factory used to create it is already released.
    EXPECT_EQ(m_app.GetModule().GetLockCount(), 1);

    platform::MessageLoop& loop = platform::MessageLoop::Main();
    int64_t released = loop.GetClock().Now();
    startGame.Release();
    EXPECT_EQ(m_app.Run(), 0);
    // The loop's clock is read just before the release and again after Run returns, so the
    // difference is exactly the delay, 1000 ms.
    EXPECT_EQ(loop.GetClock().Now() - released, 1000);
    ExpectNothingLeftStarted();
}

TEST_F(TaveloApp, AnObjectAliveWhenTheSecondEndsKeepsTheServer)
{
    m_app.SetCommandLine({"-Embedding"});
    ASSERT_TRUE(m_app.InitInstance());
    platform::MessageLoop& loop = platform::MessageLoop::Main();
    // The cast gives access to advance, which moves the time by hand instead of letting Run do it.
    auto& clock = static_cast<platform::VirtualClock&>(loop.GetClock());

    CComPtr<IStartGame> first = CreateThroughClassObject();
    int64_t released = clock.Now();
    first.Release();
    // Created before the loop has run again, so the drop to zero objects is over by the time the
    // server can act on it.
    CComPtr<IStartGame> second = CreateThroughClassObject();
    ASSERT_TRUE(second);
    // The monitor's second starts; when it ends, the second object still holds the server.
    loop.RunUntil([&] { return loop.NextTimerDue().has_value(); });
    // A timer is now pending. Moving on by its full second makes it end while the second object is
    // alive, and the server has to survive that.
    clock.advance(1000);

    int64_t secondReleased = clock.Now();
    second.Release();
    EXPECT_EQ(m_app.Run(), 0);
    // One second passes with the second object alive and another after its release: 1000 + 1000
    // gives at least 2000 from the first release.
    EXPECT_GE(clock.Now() - released, 2000);
    EXPECT_GE(clock.Now() - secondReleased, 1000);
}

TEST_F(TaveloApp, FailedStartUndoesOnlyWhatStartedOnce)
{
    // A null message means the shell must not be called at all. Socket and OLE failures end the
    // start, so an OLE failure leaves WSAStartup alone in the list. COM and GDI+ failures are
    // tolerated: the result stays TRUE and just the failed call is missing.
    struct Case {
        const char* name;
        std::function<void()> fault;
        BOOL result;
        const char* message;
        std::vector<StartupCall> started; // right after InitInstance
    } cases[] = {
        {"sockets", [] { platform::FailStartupCall(StartupCall::WSAStartup); }, FALSE,
         "MessageBox WSAStartup failed with error \n", {}},
        {"sockets version", [] { platform::SetWinsockHighVersion(MAKEWORD(1, 1)); }, FALSE, nullptr, {}},
        {"OLE", [] { platform::FailStartupCall(StartupCall::OleInitialize); }, FALSE,
         "MessageBox OLE Initialization Failed!", {StartupCall::WSAStartup}},
        {"COM", [] { platform::FailStartupCall(StartupCall::CoInitialize); }, TRUE, nullptr,
         {StartupCall::WSAStartup, StartupCall::OleInitialize, StartupCall::GdiplusStartup}},
        {"GDI+", [] { platform::FailStartupCall(StartupCall::GdiplusStartup); }, TRUE, nullptr,
         {StartupCall::WSAStartup, StartupCall::OleInitialize, StartupCall::CoInitialize}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults stay set until cleared, so each case would otherwise run with those of the cases
        // before it.
        platform::ClearStartupFaults();
        platform::SetWinsockHighVersion(MAKEWORD(2, 2));
        platform::ClearDiagnostics();
        FakeAppShell shell;
        CTaveloApp app;
        app.SetShell(&shell);
        app.SetCommandLine({"-Embedding"});
        c.fault();
        EXPECT_EQ(app.InitInstance(), c.result);
        for (StartupCall call : kAllStartups) {
            bool expected = std::find(c.started.begin(), c.started.end(), call) != c.started.end();
            EXPECT_EQ(platform::StartedCount(call), expected ? 1 : 0) << int(call);
        }
        if (c.message)
            EXPECT_EQ(shell.m_calls, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(shell.m_calls.empty());
        // The class object may be offered to COM only after a successful start.
        EXPECT_EQ(ClassObjectRegistered(), c.result == TRUE);
        // The second call must find nothing to undo. If it stopped a service again, the counts or
        // the diagnostics checked next would show it.
        app.ExitInstance();
        app.ExitInstance();
        ExpectNothingLeftStarted();
    }
}

TEST_F(TaveloApp, ExitInstanceFreesThePersonsAndTheLibraries)
{
    m_app.SetCommandLine({"-Embedding"});
    ASSERT_TRUE(m_app.InitInstance());
    CopyPack("veskres01.dll", m_dir);
    // No such program file exists in the folder. The name serves to point the pack search at its
    // directory.
    m_app.m_strDllFileName = m_dir + "/ZarnelGame1.exe";
    m_app.LoadStyleDlls();
    ASSERT_NE(m_app.GetResDll(), nullptr);
    m_app.m_persons.push_back(std::make_unique<TablePerson>());
    // m_pMe is a plain pointer into m_persons, so it must be cleared together with the list or it
    // would dangle.
    m_app.m_pMe = m_app.m_persons.back().get();

    m_app.ExitInstance();
    EXPECT_TRUE(m_app.m_persons.empty());
    EXPECT_EQ(m_app.m_pMe, nullptr);
    EXPECT_EQ(m_app.GetResDll(), nullptr);
    m_app.PlayWaveResource("IDW_FAIL");
    EXPECT_TRUE(platform::SoundsPlayed().empty());
    ExpectNothingLeftStarted();
}

TEST_F(TaveloApp, FirstRunCreatesStyleZeroAndLoadsItsPack)
{
    CopyPack("veskres01.dll", m_dir);
    CopyPack("picture11.dll", m_dir);
    // A backslash here and forward slashes in the other tests: both must lead to the same folder.
    m_app.m_strDllFileName = m_dir + "\\ZarnelGame1.exe";
    ASSERT_FALSE(StyleValue());

    EXPECT_TRUE(m_app.LoadStyleDlls());
    EXPECT_EQ(StyleValue(), "0");
    EXPECT_EQ(m_app.GetGameStyle(), 0);
    EXPECT_NE(m_app.GetPictureDll(), nullptr);
    EXPECT_NE(m_app.GetResDll(), nullptr);
    EXPECT_EQ(m_shell.m_calls, std::vector<std::string>{"LoadShowElements picture"});

    m_app.PlayWaveResource("IDW_FAIL");
    auto played = platform::SoundsPlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "IDW_FAIL");
    // SND_MEMORY means the sound is played from an image in memory and not from a file, and
    // SND_ASYNC means the call does not wait for it to finish.
    EXPECT_EQ(played[0].flags, SND_ASYNC | SND_MEMORY);
}

TEST_F(TaveloApp, StyleFromTheRegistryNamesTheResourcePack)
{
    // The style number stands before the final 1 of the pack's name: style 0 loads veskres01.dll,
    // style 2 loads veskres21.dll. The same pack is copied under the new name, so finding it
    // depends on the name alone.
    std::filesystem::copy_file(std::string(QORB_GAME_DIR) + "/bin/veskres01.dll", m_dir + "/veskres21.dll");
    SetStyleValue("2");
    m_app.m_strDllFileName = m_dir + "/ZarnelGame1.exe";
    m_app.LoadStyleDlls();
    EXPECT_EQ(m_app.GetGameStyle(), 2);
    EXPECT_EQ(StyleValue(), "2");
    EXPECT_NE(m_app.GetResDll(), nullptr);
}

TEST_F(TaveloApp, PacksMissingFromTheSetupFolderComeFromTheProgramsFolder)
{
    // A style of this test's own, so that no other test finds its pack.
    SetStyleValue("6");
    std::string programFolder(platform::FolderOf(platform::ModulePath()));
    std::string pack = programFolder + "/veskres61.dll";
    std::filesystem::copy_file(std::string(QORB_GAME_DIR) + "/bin/veskres01.dll", pack,
                               std::filesystem::copy_options::overwrite_existing);
    CopyPack("picture11.dll", programFolder);
    m_app.m_strDllFileName = m_dir + "/ZarnelGame1.exe";
    m_app.LoadStyleDlls();
    // This folder is outside the temporary one, so the copies are removed by hand. It happens
    // before the checks, and IDW_SEND still plays, so a loaded pack no longer needs its file.
    std::filesystem::remove(pack);
    std::filesystem::remove(programFolder + "/picture11.dll");
    EXPECT_NE(m_app.GetResDll(), nullptr);
    EXPECT_NE(m_app.GetPictureDll(), nullptr);
    EXPECT_EQ(m_shell.m_calls, std::vector<std::string>{"LoadShowElements picture"});
    m_app.PlayWaveResource("IDW_SEND");
    EXPECT_EQ(platform::SoundsPlayed().size(), 1u);
}

TEST_F(TaveloApp, MissingPackLeavesSoundsSilentWithoutAMessage)
{
    // No test puts a veskres81.dll anywhere, so both places are searched in vain.
    SetStyleValue("8");
    m_app.LoadStyleDlls(); // never given a folder: "\veskres81.dll", then the program's folder
    EXPECT_EQ(m_app.GetResDll(), nullptr);
    m_app.PlayWaveResource("IDW_FAIL");
    EXPECT_TRUE(platform::SoundsPlayed().empty());
    // rfind with position 0 tests for a prefix. Other shell calls are allowed, just no message
    // box.
    for (const std::string& call : m_shell.m_calls) EXPECT_EQ(call.rfind("MessageBox", 0), std::string::npos);
}

TEST_F(TaveloApp, UnknownSoundIsSilent)
{
    CopyPack("veskres01.dll", m_dir);
    m_app.m_strDllFileName = m_dir + "/ZarnelGame1.exe";
    m_app.LoadStyleDlls();
    // The pack is loaded this time, so the silence comes from the unknown name and not from a
    // missing library.
    m_app.PlayWaveResource("IDW_NOSUCH");
    EXPECT_TRUE(platform::SoundsPlayed().empty());
}

TEST_F(TaveloApp, LargeLayoutFromAScreenAtLeast1024Wide)
{
    // 1023 and 1024 sit on either side of the limit. LoadStyleDlls is called in each round because
    // that is where the screen width is turned into a layout.
    for (auto [width, large] : {std::pair{1023, 0}, std::pair{1024, 1}, std::pair{1280, 1}}) {
        m_shell.m_nScreenWidth = width;
        m_app.LoadStyleDlls();
        EXPECT_EQ(m_app.IsLargeLayout(), large) << width;
    }
}

TEST_F(TaveloApp, ExitRulesCloseRefuseOrAsk)
{
    // The first four rows describe a barred player in a running hand and still close without a
    // question, so those conditions win over the bar. The refusal needs three things together:
    // barred, playing, and a hand running. The rows after it take away one at a time, and the
    // question appears instead.
    struct Case {
        const char* name;
        int32_t review;
        bool leaving;
        bool reconnecting;
        bool handRunning;
        int32_t player;
        int me; // 0 none, 1 barred from forced exits, 2 free to leave
        std::vector<std::string> calls;
        // Placed last with a default, so that rows not concerned with it can leave it out.
        int32_t closeAtOnce = 0;
    } cases[] = {
        // A room component could not be created: no question.
        {"close at once", 0, false, false, true, 1, 1, {"CloseMainWindow"}, 1},
        {"review", 1, false, false, true, 1, 1, {"CloseMainWindow"}},
        {"leaving", 0, true, false, true, 1, 1, {"CloseMainWindow"}},
        {"reconnecting", 0, false, true, true, 1, 1, {"CloseMainWindow"}},
        {"barred in a hand", 0, false, false, true, 1, 1,
         {"PlaySound IDW_FAIL",
          "ShowTimedNotice " + std::string(reinterpret_cast<const char*>(
                                   u8"对不起,你被管理员禁止退出　或　强退次数过多,不允许强退"))}},
        {"barred between hands", 0, false, false, false, 1, 1, {"ShowCloseDialog"}},
        {"barred watcher", 0, false, false, true, 0, 1, {"ShowCloseDialog"}},
        {"free player", 0, false, false, true, 1, 2, {"ShowCloseDialog"}},
        {"nobody named me", 0, false, false, true, 1, 0, {"ShowCloseDialog"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAppShell shell;
        shell.m_bMainWindow = true;
        shell.m_bLeaving = c.leaving;
        shell.m_bReconnecting = c.reconnecting;
        shell.m_bHandRunning = c.handRunning;
        CTaveloApp app;
        app.SetShell(&shell);
        app.m_bReview = c.review;
        app.m_bCloseAtOnce = c.closeAtOnce;
        app.m_bIsPlayer = c.player;
        if (c.me) {
            auto me = std::make_unique<TablePerson>();
            if (c.me == 1) me->forbidtype = 0x1000;
            else me->startgame_num = 100;
            // The raw pointer is taken before the move. Moving the unique_ptr into the list does
            // not move the person, so m_pMe stays valid.
            app.m_pMe = me.get();
            app.m_persons.push_back(std::move(me));
        }
        app.OnAppExit();
        EXPECT_EQ(shell.m_calls, c.calls);
    }
}

TEST_F(TaveloApp, ExitAndAboutWithoutAWindowDoNothing)
{
    // This one has no shell at all, so both commands must check for it. The fixture's application
    // has a shell but no main window: exit stays silent there, while the about box is still
    // requested.
    CTaveloApp bare;
    bare.OnAppExit();
    bare.OnAppAbout();
    m_app.OnAppExit();
    EXPECT_TRUE(m_shell.m_calls.empty());
    m_app.OnAppAbout();
    EXPECT_EQ(m_shell.m_calls, std::vector<std::string>{"ShowAboutBox"});
}

} // namespace
