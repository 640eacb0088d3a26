/*
 * Checks the COM object through which the lobby sets up and starts a game: its calls write into
 * the application store until the main window exists, and are ignored from then on. ShowWindow is
 * the turning point, loading libraries and protocol settings and creating the frame through the
 * shell. The advert and message calls work the other way round and act only once the window is
 * there. A fake shell records what reaches it, and a table of setup calls is run once before and
 * once after the window.
 */
#include "core/CStartGame.h"

#include "core/CTaveloApp.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "protocol/ProtocolSettings.h"
#include "tests/fixtures/TempFolder.h"
#include "platform/sys/Text.h"
#include "tests/core/FakeAppShell.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <sstream>

namespace {

GAMESTR Str(std::string_view text)
{
    GAMESTR s;
    platform::WriteTextField(s.str, text);
    return s;
}

BIG_GAMESTR BigStr(std::string_view text)
{
    BIG_GAMESTR s;
    platform::WriteTextField(s.str, text);
    return s;
}

// The seat follows from the id, for example 11 % 4 = 3 and 12 % 4 = 0. A status left at 0 lets a
// test see what AddPerson makes of it.
PERSON Person(uint32_t id, std::string_view user, int16_t status = 0)
{
    PERSON p;
    p.id = id;
    platform::WriteTextField(p.username, user);
    p.status = status;
    p.seatno = static_cast<int16_t>(id % 4);
    return p;
}

// Every value of the store, so that a call can be shown to change nothing.
std::string Snapshot(const CTaveloApp& app)
{
    std::ostringstream out;
    const ConnectSettings& c = app.m_connectSettings;
    out << c.m_strServerIp << '|' << c.m_nServerPort << '|' << c.m_strProxyIp << '|' << c.m_nProxyPort << '|'
        << c.m_bUseProxy << '|' << c.m_nSockType << '|' << c.m_bProxyPassword << '|' << c.m_strProxyUser << '|'
        << c.m_strProxyPassword << '|';
    for (const auto& p : app.m_persons) out << p->id << ':' << p->username << ':' << p->status << ',';
    // A missing local person is written as -1. The id is widened to 64 bits first, so no unsigned
    // 32-bit id can look the same.
    out << '|' << app.m_strComInfo << '|' << app.m_strReviewFileName << '|' << app.m_strDllFileName << '|'
        << app.m_strCurrentDirectory << '|' << (app.m_pMe ? int64_t(app.m_pMe->id) : -1) << '|' << app.m_nSeatNum
        << '|' << app.m_nDeskNo << '|' << app.m_nRoomId << '|' << app.m_nSendTime << '|' << app.m_nServiceType << '|'
        << app.m_nSubType << '|' << app.m_nGameType << '|' << app.m_nTermType << '|' << app.m_bIsPlayer << '|'
        << app.m_bReview << '|' << app.m_bDoubleStyle << '|' << app.m_bCloseAtOnce << '|' << app.m_strFontName << '|'
        << app.m_nFontCharset << '|' << app.m_strGameAdvUrl << '|' << app.m_strTableAdvUrl << '|' << app.m_strPageUrl
        << '|' << app.m_strHelpUrl << '|' << app.m_nScorePerLevel << '|';
    for (const auto& name : app.m_levelNames) out << name << ',';
    return out.str();
}

class StartGame : public ::testing::Test {
protected:
    // The shell is in place before the object is created, and the diagnostics are cleared last, so
    // a test finds only messages from its own calls.
    StartGame()
    {
        m_app.SetShell(&m_shell);
        m_startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, m_app);
        platform::ClearDiagnostics();
    }

    // Members are destroyed in reverse order, so the object is released first and the registry
    // goes last, after the application that the object works on.
    TempRegistry m_registry;
    FakeAppShell m_shell;
    CTaveloApp m_app;
    CComPtr<IStartGame> m_startGame;
};

// One setup call and the check of what it stored. The test for the time after the window uses only
// the call and compares snapshots instead.
struct SetupCase {
    const char* name;
    std::function<HRESULT(IStartGame&)> call;
    std::function<void(const CTaveloApp&)> expect;
};

// These records live as long as the program, because the captureless calls in the tables below
// pass their addresses.
const PERSON kAnn = Person(11, "ann");
const PERSON kBob = Person(12, "bob", 5);
const GAMESTR kIp = Str("10.0.0.7");
const GAMESTR kText1 = Str("one");
const GAMESTR kText2 = Str("two");
const GAMESTR kUser = Str("proxyuser");
const GAMESTR kPass = Str("secret");
const BIG_GAMESTR kBig = BigStr("big");
const int16_t kLevels[] = {3};

const SetupCase kSetupCases[] = {
    {"AddPerson", [](IStartGame& s) { return s.AddPerson(&kAnn); },
     [](const CTaveloApp& a) {
         ASSERT_EQ(a.m_persons.size(), 1u);
         EXPECT_EQ(a.m_persons[0]->id, 11u);
         EXPECT_STREQ(a.m_persons[0]->username, "ann");
         // The record went in with status 0 and is stored as a player, 4.
         EXPECT_EQ(a.m_persons[0]->status, 4);
     }},
    {"SetSeatNum", [](IStartGame& s) { return s.SetSeatNum(3); },
     [](const CTaveloApp& a) { EXPECT_EQ(a.m_nSeatNum, 3); }},
    {"SetGameSockIp", [](IStartGame& s) { return s.SetGameSockIp(&kIp, -25536); },
     [](const CTaveloApp& a) {
         EXPECT_EQ(a.m_connectSettings.m_strServerIp, "10.0.0.7");
         EXPECT_EQ(a.m_connectSettings.m_nServerPort, -25536);
         // The port comes as a signed 16-bit number, so 40000 arrives as 40000 - 65536 = -25536.
         // It is stored with its sign, and the conversion to uint16_t gives the real port back.
         EXPECT_EQ(uint16_t(a.m_connectSettings.m_nServerPort), 40000);
     }},
    {"SetWatchStyle", [](IStartGame& s) { return s.SetWatchStyle(2); },
     [](const CTaveloApp& a) {
         // Style 2 turns the review on and also takes the player's role away.
         EXPECT_EQ(a.m_bReview, 1);
         EXPECT_EQ(a.m_bIsPlayer, 0);
     }},
    {"SetFontFactor", [](IStartGame& s) { return s.SetFontFactor(&kText1, 134); },
     [](const CTaveloApp& a) {
         EXPECT_EQ(a.m_strFontName, "one");
         EXPECT_EQ(a.m_nFontCharset, 134);
     }},
    {"SetSubType", [](IStartGame& s) { return s.SetSubType(7, 8, 9, 10); },
     [](const CTaveloApp& a) {
         // The second argument goes to the game type and the third to the sub type, unlike the
         // order the call's name suggests; four different numbers would show a swap.
         EXPECT_EQ(a.m_nServiceType, 7);
         EXPECT_EQ(a.m_nGameType, 8);
         EXPECT_EQ(a.m_nSubType, 9);
         EXPECT_EQ(a.m_nTermType, 10);
     }},
    {"SetAdvUrl", [](IStartGame& s) { return s.SetAdvUrl(&kText1, &kText2); },
     [](const CTaveloApp& a) {
         EXPECT_EQ(a.m_strGameAdvUrl, "one");
         EXPECT_EQ(a.m_strTableAdvUrl, "two");
     }},
    {"SetProxyStyle", [](IStartGame& s) { return s.SetProxyStyle(-1, 3, 1); },
     [](const CTaveloApp& a) {
         // The -1 is kept as it is and not turned into 1, so code that reads the flag should test
         // for non-zero.
         EXPECT_EQ(a.m_connectSettings.m_bUseProxy, -1);
         EXPECT_EQ(a.m_connectSettings.m_nSockType, 3);
         EXPECT_EQ(a.m_connectSettings.m_bProxyPassword, 1);
     }},
    {"SetProxy", [](IStartGame& s) { return s.SetProxy(&kIp, 1080, &kUser, &kPass); },
     [](const CTaveloApp& a) {
         EXPECT_EQ(a.m_connectSettings.m_strProxyIp, "10.0.0.7");
         EXPECT_EQ(a.m_connectSettings.m_nProxyPort, 1080);
         EXPECT_EQ(a.m_connectSettings.m_strProxyUser, "proxyuser");
         EXPECT_EQ(a.m_connectSettings.m_strProxyPassword, "secret");
     }},
    {"SetComInfo", [](IStartGame& s) { return s.SetComInfo(&kText1); },
     [](const CTaveloApp& a) { EXPECT_EQ(a.m_strComInfo, "one"); }},
    {"SetReviewFileName", [](IStartGame& s) { return s.SetReviewFileName(&kText1); },
     [](const CTaveloApp& a) { EXPECT_EQ(a.m_strReviewFileName, "one"); }},
    {"SetDoubleStyle", [](IStartGame& s) { return s.SetDoubleStyle(-2); },
     [](const CTaveloApp& a) { EXPECT_EQ(a.m_bDoubleStyle, -2); }},
    {"SetDllFileName", [](IStartGame& s) { return s.SetDllFileName(&kText1); },
     [](const CTaveloApp& a) { EXPECT_EQ(a.m_strDllFileName, "one"); }},
    {"SetCurrentDirectory", [](IStartGame& s) { return s.SetCurrentDirectory(&kText1); },
     [](const CTaveloApp& a) { EXPECT_EQ(a.m_strCurrentDirectory, "one"); }},
    {"SetLevel", [](IStartGame& s) { return s.SetLevel(100); },
     [](const CTaveloApp& a) { EXPECT_EQ(a.m_nScorePerLevel, 100); }},
    {"AddLevelInfo", [](IStartGame& s) { return s.AddLevelInfo(&kText1); },
     [](const CTaveloApp& a) { EXPECT_EQ(a.m_levelNames, std::vector<std::string>{"one"}); }},
    {"AddRoomInfo1", [](IStartGame& s) { return s.AddRoomInfo1(5, 30, 77); },
     [](const CTaveloApp& a) {
         // The arguments are desk, send time and room, in that order.
         EXPECT_EQ(a.m_nDeskNo, 5);
         EXPECT_EQ(a.m_nSendTime, 30);
         EXPECT_EQ(a.m_nRoomId, 77);
     }},
    {"SetPageUrl", [](IStartGame& s) { return s.SetPageUrl(&kText1, &kText2); },
     [](const CTaveloApp& a) {
         EXPECT_EQ(a.m_strPageUrl, "one");
         EXPECT_EQ(a.m_strHelpUrl, "two");
     }},
};

// Both need persons in the store; the persons are added before the window exists.
const SetupCase kMeCases[] = {
    {"SetMe", [](IStartGame& s) { GAMESTR bob = Str("bob"); return s.SetMe(&bob); },
     [](const CTaveloApp& a) { ASSERT_NE(a.m_pMe, nullptr); EXPECT_EQ(a.m_pMe->id, 12u); }},
    {"SetMyID", [](IStartGame& s) { return s.SetMyID(12); },
     [](const CTaveloApp& a) { ASSERT_NE(a.m_pMe, nullptr); EXPECT_EQ(a.m_pMe->id, 12u); }},
};

// No check function is needed here, since an unchanged snapshot is all that is expected.
const std::pair<const char*, std::function<HRESULT(IStartGame&)>> kCallsWithoutEffect[] = {
    {"SetChatSockIp", [](IStartGame& s) { return s.SetChatSockIp(&kIp, 5000); }},
    {"AddRoomInfo", [](IStartGame& s) { return s.AddRoomInfo(1, 1, kLevels); }},
    {"SetListHead", [](IStartGame& s) { return s.SetListHead(&kBig, 3); }},
    {"Join_Team", [](IStartGame& s) { return s.Join_Team(&kText1, 9); }},
};

TEST_F(StartGame, EverySetupCallStoresItsValueBeforeTheWindowExists)
{
    for (const SetupCase& c : kSetupCases) {
        SCOPED_TRACE(c.name);
        // A fresh application for each case, so that a value left by another call cannot pass for
        // this one's.
        CTaveloApp app;
        auto startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, app);
        EXPECT_EQ(c.call(*startGame), S_OK);
        c.expect(app);
    }
    for (const SetupCase& c : kMeCases) {
        SCOPED_TRACE(c.name);
        CTaveloApp app;
        auto startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, app);
        // The local person is looked up among the stored persons, so these must be added first;
        // both calls are to find id 12.
        startGame->AddPerson(&kAnn);
        startGame->AddPerson(&kBob);
        EXPECT_EQ(c.call(*startGame), S_OK);
        c.expect(app);
    }
}

TEST_F(StartGame, EverySetupCallIsIgnoredOnceTheMainWindowExists)
{
    // An ASSERT leaves only this lambda, so one failed case does not keep the others from running.
    auto ignored = [&](const SetupCase& c, bool withPersons) {
        SCOPED_TRACE(c.name);
        TempRegistry registry;
        FakeAppShell shell;
        CTaveloApp app;
        app.SetShell(&shell);
        auto startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, app);
        // The persons have to go in before ShowWindow, as AddPerson is itself one of the calls
        // ignored afterwards.
        if (withPersons) {
            startGame->AddPerson(&kAnn);
            startGame->AddPerson(&kBob);
        }
        EXPECT_EQ(startGame->ShowWindow(), S_OK);
        // Without a window the calls would still store their values, and the comparison below
        // would say nothing about the guard.
        ASSERT_TRUE(app.HasMainWindow());
        std::string before = Snapshot(app);
        // An ignored call also returns S_OK, so the lobby cannot tell from the result that nothing
        // was stored.
        EXPECT_EQ(c.call(*startGame), S_OK);
        EXPECT_EQ(Snapshot(app), before);
    };
    for (const SetupCase& c : kSetupCases) ignored(c, false);
    for (const SetupCase& c : kMeCases) ignored(c, true);
}

TEST_F(StartGame, SomeCallsHaveNoEffectAtAll)
{
    // No window exists here, so it is the calls themselves that do nothing and not the guard that
    // waits for the window.
    std::string before = Snapshot(m_app);
    for (const auto& [name, call] : kCallsWithoutEffect) {
        EXPECT_EQ(call(*m_startGame), S_OK) << name;
        EXPECT_EQ(Snapshot(m_app), before) << name;
    }
}

TEST_F(StartGame, AddPersonKeepsTheFirstOfAnIdAndMakesEveryoneButWatchersPlayers)
{
    struct Case {
        int16_t status;
        int16_t stored;
    } cases[] = {{0, 4}, {3, 4}, {4, 4}, {5, 5}, {-1, 4}};
    // Every case needs an id of its own, because a repeated one would be dropped and back() would
    // show the record before it.
    uint32_t id = 1;
    for (const Case& c : cases) {
        PERSON p = Person(id++, "p", c.status);
        m_startGame->AddPerson(&p);
        EXPECT_EQ(m_app.m_persons.back()->status, c.stored) << c.status;
    }
    // Id 1 is taken, so this record must neither be added nor change the name or status already
    // stored.
    PERSON again = Person(1, "other", 5);
    m_startGame->AddPerson(&again);
    EXPECT_EQ(m_app.m_persons.size(), std::size(cases));
    EXPECT_STREQ(m_app.m_persons[0]->username, "p");
    EXPECT_EQ(m_startGame->AddPerson(nullptr), S_OK);
}

TEST_F(StartGame, SetMeTakesTheLastNameMatchAndSetMyIdTheFirstIdMatch)
{
    PERSON a = Person(1, "same");
    PERSON b = Person(2, "same");
    // This longer name begins with the one looked for and comes last in the list; a comparison of
    // beginnings would pick it.
    PERSON c = Person(3, "samex");
    m_startGame->AddPerson(&a);
    m_startGame->AddPerson(&b);
    m_startGame->AddPerson(&c);
    GAMESTR same = Str("same");
    m_startGame->SetMe(&same);
    EXPECT_EQ(m_app.m_pMe, m_app.m_persons[1].get());

    GAMESTR nobody = Str("nobody");
    m_startGame->SetMe(&nobody);
    // A name that matches nobody leaves the earlier choice standing instead of clearing it.
    EXPECT_EQ(m_app.m_pMe, m_app.m_persons[1].get());

    // The same id twice can only come through the server's entries; the lobby's are unique.
    m_app.m_persons.push_back(std::make_unique<TablePerson>(*m_app.m_persons[2]));
    m_startGame->SetMyID(3);
    // Index 3 now holds a copy of index 2 with the same id, and the search must stop at the first
    // of them.
    EXPECT_EQ(m_app.m_pMe, m_app.m_persons[2].get());
    m_startGame->SetMyID(99);
    EXPECT_EQ(m_app.m_pMe, m_app.m_persons[2].get());
}

TEST_F(StartGame, WatchStyleTwoReviewsOneWatchesAnyOtherPlays)
{
    struct Case {
        int16_t style;
        int32_t review;
        int32_t player;
    } cases[] = {{0, 0, 1}, {1, 0, 0}, {2, 1, 0}, {3, 0, 1}, {-1, 0, 1}};
    // One object takes all styles in turn, so style 3 after 2 also shows that the review is
    // switched off again and the player's role comes back.
    for (const Case& c : cases) {
        m_startGame->SetWatchStyle(c.style);
        EXPECT_EQ(m_app.m_bReview, c.review) << c.style;
        EXPECT_EQ(m_app.m_bIsPlayer, c.player) << c.style;
    }
}

TEST_F(StartGame, SeatCountOutsideOneToFourIsRefusedWithADiagnostic)
{
    for (int16_t bad : {int16_t(0), int16_t(5), int16_t(-1)}) {
        // Cleared for each value, so the message found below belongs to this very call.
        platform::ClearDiagnostics();
        m_startGame->SetSeatNum(bad);
        EXPECT_EQ(m_app.m_nSeatNum, 0) << bad;
        EXPECT_TRUE(platform::DiagnosticsContain("SetSeatNum")) << bad;
    }
    // The two ends of the accepted range; 0 and 5, just outside it, were refused above.
    for (int16_t good : {int16_t(1), int16_t(4)}) {
        m_startGame->SetSeatNum(good);
        EXPECT_EQ(m_app.m_nSeatNum, good);
    }
}

TEST_F(StartGame, ProxyUserAndPasswordOnlyTogether)
{
    GAMESTR first = Str("u1");
    GAMESTR pass = Str("p1");
    // Without a password the user name is not stored either, yet the address and the port are.
    m_startGame->SetProxy(&kIp, -1, &first, nullptr);
    EXPECT_EQ(m_app.m_connectSettings.m_strProxyIp, "10.0.0.7");
    EXPECT_EQ(m_app.m_connectSettings.m_nProxyPort, -1);
    EXPECT_EQ(m_app.m_connectSettings.m_strProxyUser, "");
    EXPECT_EQ(m_app.m_connectSettings.m_strProxyPassword, "");

    m_startGame->SetProxy(&kIp, 1080, &first, &pass);
    // Now the user is missing: the port moves on to 1081, while the pair stored by the call before
    // stays whole.
    m_startGame->SetProxy(&kIp, 1081, nullptr, &pass);
    EXPECT_EQ(m_app.m_connectSettings.m_nProxyPort, 1081);
    EXPECT_EQ(m_app.m_connectSettings.m_strProxyUser, "u1");
    EXPECT_EQ(m_app.m_connectSettings.m_strProxyPassword, "p1");
    // The password must not turn up in the diagnostics, whichever of the calls above had it.
    EXPECT_FALSE(platform::DiagnosticsContain("p1"));
}

TEST_F(StartGame, LobbyTextsAreReadWithinTheirRecords)
{
    GAMESTR full;
    std::memset(full.str, 'a', sizeof full.str); // no terminator anywhere
    m_startGame->SetComInfo(&full);
    // With no terminator to find, the reader has to stop at the size of the field, and all of its
    // bytes are kept.
    EXPECT_EQ(m_app.m_strComInfo, std::string(sizeof full.str, 'a'));
}

TEST_F(StartGame, ShowWindowLoadsTheLibrariesThenCreatesTheFrameOnce)
{
    EXPECT_EQ(m_startGame->ShowWindow(), S_OK);
    // The second call also answers S_OK but must not reach the shell, which the count of two
    // entries below proves.
    EXPECT_EQ(m_startGame->ShowWindow(), S_OK);
    // The picture library may or may not be found in the test's folder.
    ASSERT_EQ(m_shell.m_calls.size(), 2u);
    // Only the beginning of the entry is compared, because the rest depends on whether the library
    // was found.
    EXPECT_EQ(m_shell.m_calls[0].rfind("LoadShowElements", 0), 0u);
    EXPECT_EQ(m_shell.m_calls[1], "CreateMainFrame");
}

TEST_F(StartGame, ShowWindowPutsTheGameFoldersProtocolSettingsInForceBeforeTheFrame)
{
    struct Case {
        const char* name;
        const char* file; // config/protocol.ini of the game folder; null: none
        // Members that are not named keep their defaults, so the case with the malformed value
        // expects the bad line to be passed over and the good one after it to be used.
        ProtocolSettings expected;
        const char* diagnostic;
    };
    const Case cases[] = {
        {"AllValues", "[protocol]\nHeaderDigestSalt=Zq7x\nTrailerSalt=1\nPreSessionSalt1=2\nPreSessionSalt2=3\n",
         {{'Z', 'q', '7', 'x'}, 1, 2, 3}, nullptr},
        {"NoFile", nullptr, {}, "config\\protocol.ini not found, the values in force stay"},
        {"MalformedValue", "[protocol]\nTrailerSalt=0x10\nPreSessionSalt2=3\n",
         {.kPreSessionSalt2 = 3}, "TrailerSalt is not a 32-bit decimal number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings belong to the whole process, so each case starts from the defaults and not
        // from the values the case before has read.
        SetProtocolSettings({});
        platform::ClearDiagnostics();
        TempFolder game("protocol");
        // The folder exists in every case, so the second one lacks the file and nothing else.
        ASSERT_TRUE(platform::MakeFolders(game.Path() + "/config"));
        if (c.file) {
            ASSERT_TRUE(platform::WriteFileAtomically(game.Path() + "/config/protocol.ini", c.file));
        }
        FakeAppShell shell;
        CTaveloApp app;
        app.SetShell(&shell);
        // The game folder is found from the library's path: config lies beside bin, one level
        // above the library itself.
        app.m_strDllFileName = game.Path() + "\\bin\\picture11.dll";
        std::optional<ProtocolSettings> atCreation;
        // The settings are copied at the moment the frame is created. Reading them after
        // ShowWindow would not show whether they came in time. If the frame is never created the
        // optional stays empty and the comparison fails.
        shell.m_onCreate = [&] { atCreation = GetProtocolSettings(); };
        auto startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, app);
        startGame->ShowWindow();
        EXPECT_EQ(atCreation, c.expected);
        if (c.diagnostic) {
            EXPECT_TRUE(platform::DiagnosticsContain(c.diagnostic));
        }
    }
    // Puts the defaults back for the tests that follow in the same process.
    SetProtocolSettings({});
}

TEST_F(StartGame, ShowWindowClosesTheFrameWhenAComponentFailed)
{
    // The hook runs while the frame is being made and sets the flag there, so ShowWindow has to
    // look at it after the creation and then post the close.
    m_shell.m_onCreate = [&] { m_app.m_bCloseAtOnce = 1; };
    m_startGame->ShowWindow();
    ASSERT_FALSE(m_shell.m_calls.empty());
    EXPECT_EQ(m_shell.m_calls.back(), "PostCloseMainWindow");
}

TEST_F(StartGame, ShowWindowWithoutAShellOpensNothingAndLeavesTheSetupOpen)
{
    TempRegistry registry;
    CTaveloApp app;
    auto startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, app);
    EXPECT_EQ(startGame->ShowWindow(), S_OK);
    EXPECT_FALSE(app.HasMainWindow());
    // With no window made, the guard is still open and the setup call stores its value.
    startGame->SetSeatNum(2);
    EXPECT_EQ(app.m_nSeatNum, 2);
}

TEST_F(StartGame, AdvertLineHasItsLinkOnlyAboveSixCharacters)
{
    m_startGame->ShowWindow();
    // Drops the entries ShowWindow has left, so the list below holds only the two adverts.
    m_shell.m_calls.clear();
    BIG_GAMESTR line = BigStr("advert");
    // Six characters are still too short for a link, seven are enough. The line is shown with its
    // sound in both cases, and only the link is left out.
    GAMESTR six = Str("http:/");
    GAMESTR seven = Str("http://");
    m_startGame->SetAdvMessage(nullptr, 0, &six, &line);
    m_startGame->SetAdvMessage(nullptr, 0, &seven, &line);
    EXPECT_EQ(m_shell.m_calls, (std::vector<std::string>{"PlaySound IDW_ADV", "ShowAdvMessage advert link=",
                                                         "PlaySound IDW_ADV", "ShowAdvMessage advert link=http://"}));
}

TEST_F(StartGame, AdvertFormatIsTheLobbysBytesOverTheDefaultWithTheFaceTerminated)
{
    m_startGame->ShowWindow();
    ChatLineFormat lobby;
    lobby.m_nColor = 0x123456;
    lobby.m_nSize = 12;
    std::memset(lobby.m_szFace, 'F', sizeof lobby.m_szFace);
    BIG_GAMESTR info;
    // The bytes behind the format are filled with a value other than zero, so that a copy running
    // past the format would carry something visible.
    std::memset(info.str, 0x7F, sizeof info.str);
    std::memcpy(info.str, &lobby, sizeof lobby);
    BIG_GAMESTR line = BigStr("x");

    // The size given is larger than the format, so no more than the format itself may be taken
    // over.
    m_startGame->SetAdvMessage(&info, 500, nullptr, &line);
    const ChatLineFormat& shown = m_shell.m_lastFormat;
    EXPECT_EQ(shown.m_nColor, 0x123456);
    EXPECT_EQ(shown.m_nSize, 12);
    // The face came in filled to its last byte; that byte becomes the terminator, which leaves 19
    // letters.
    EXPECT_EQ(std::string(shown.m_szFace), std::string(19, 'F'));

    // Only the first `size` bytes come from the lobby: the sender id, nothing more.
    m_startGame->SetAdvMessage(&info, 4, nullptr, &line);
    EXPECT_EQ(m_shell.m_lastFormat.m_nSenderId, lobby.m_nSenderId);
    // Past the fourth byte the defaults show through: colour 0, size 9 and the default face, not
    // the values of the call before.
    EXPECT_EQ(m_shell.m_lastFormat.m_nColor, 0);
    EXPECT_EQ(m_shell.m_lastFormat.m_nSize, 9);
    EXPECT_EQ(std::string(m_shell.m_lastFormat.m_szFace), platform::gbk(u8"宋体"));
}

TEST_F(StartGame, InstantMessageShowsItsFirst199BytesInRed)
{
    m_startGame->ShowWindow();
    m_shell.m_calls.clear();
    // Longer than what is shown, so the 300 characters are cut to 199 although the call passes the
    // full length.
    BIG_GAMESTR message = BigStr(std::string(300, 'm'));
    m_startGame->ShowInstantMessage(1, 2, &message, 300);
    EXPECT_EQ(m_shell.m_calls,
              (std::vector<std::string>{"PlaySound IDW_FINDMESSAGE", "ShowChatLine " + std::string(199, 'm')}));
    // 255 is 0x0000FF, and since Windows colours keep red in the lowest byte, this is pure red.
    EXPECT_EQ(m_shell.m_lastFormat.m_nColor, 255);
    EXPECT_EQ(m_shell.m_lastFormat.m_nFlag[0], 1);
    EXPECT_EQ(m_shell.m_lastFormat.m_nFlag[1], 1);
    EXPECT_EQ(m_shell.m_lastFormat.m_nFlag[2], 0);
}

TEST_F(StartGame, AdvertAndInstantMessageBeforeTheWindowTouchNothing)
{
    BIG_GAMESTR message = BigStr("m");
    EXPECT_EQ(m_startGame->SetAdvMessage(&message, 44, &kIp, &message), S_OK);
    EXPECT_EQ(m_startGame->ShowInstantMessage(1, 2, &message, 1), S_OK);
    // Both calls have answered S_OK, but not even a sound may reach the shell before there is a
    // window.
    EXPECT_TRUE(m_shell.m_calls.empty());
}

TEST_F(StartGame, ReportsRichErrorsForIStartGameAlone)
{
    CComPtr<ISupportErrorInfo> info;
    ASSERT_EQ(m_startGame->QueryInterface(&info), S_OK);
    EXPECT_EQ(info->InterfaceSupportsErrorInfo(IStartGame::iid), S_OK);
    // S_FALSE is the proper answer for an interface without error information; it is no failure
    // code, so a check with SUCCEEDED would take it for a yes.
    EXPECT_EQ(info->InterfaceSupportsErrorInfo(IDispatch::iid), S_FALSE);
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(m_startGame->QueryInterface(&container), S_OK);
    CComPtr<IConnectionPoint> point;
    // The object also has to offer the connection point of its event interface, which a client
    // needs in order to subscribe.
    EXPECT_EQ(container->FindConnectionPoint(_IStartGameEvents::iid, &point), S_OK);
}

} // namespace
