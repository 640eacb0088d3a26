#pragma once
// A client on loopback: the game manager with the real socket control and the play table,
// created as the table window creates them, against the scripted game server on the same
// main loop and virtual clock. The server's script is written by the test before Start.

#include "shell/components/CGameManager.h"
#include "tests/core/PlayTableHost.h"
#include "tests/core/TableControlState.h"
#include "tests/fixtures/ListedPerson.h"
#include "platform/ui/MessageLoop.h"
#include "tests/fixtures/net/ScriptedGameServer.h"

#include <algorithm>

class LoopbackTableHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RegisterServerLibrary(VESKTABLE_LIBRARY), S_OK);
        ASSERT_EQ(RegisterServerLibrary(ZARNEL_LIBRARY), S_OK);
        // The platform's controls, as the platform's set-up registers them: the show board,
        // the person list and the chat host theirs.
        ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
        g_nSeatNum = 4;
        g_bReview = 0;
        g_bIsPlayer = 1;
        SetUpLobby();
        owner.Create("table", WS_POPUP, RECT{0, 0, 800, 600}, nullptr);
        owner.pTable = &Table();
        Table().SetDialogs(std::make_unique<RecordingDialogs>(log, tableSeen));
        tableSeen = &Table();
    }
    void TearDown() override
    {
        manager.reset();
        owner.DestroyWindow();
        theApp.DeletePersons();
        g_bIsPlayer = 1;
    }

    // What the lobby pushes: here the set-up store filled directly.
    virtual void SetUpLobby()
    {
        AddPerson(7, "me", "Me", 4, 0, 0);
        theApp.m_pMe = theApp.m_persons.back().get();
        theApp.m_connectSettings = {};
        theApp.m_connectSettings.m_strServerIp = "127.0.0.1";
        theApp.m_connectSettings.m_nServerPort = int32_t(server.Port());
        theApp.m_nServiceType = 1;
        theApp.m_nGameType = 2;
        theApp.m_nSubType = 3;
        theApp.m_nSeatNum = 4;
        theApp.m_bIsPlayer = 1;
        theApp.m_bReview = 0;
        theApp.m_bDoubleStyle = 0;
    }

    // A person of the local desk 3; the watch number -1 for a player.
    static TablePerson& AddPerson(uint32_t id, const char* user, const char* nick, int16_t status, int16_t seat,
                                  int16_t sex = 1)
    {
        auto p = std::make_unique<TablePerson>(ListedPerson(id, user, nick, status, 3, seat));
        p->sex = sex;
        theApp.m_persons.push_back(std::move(p));
        return *theApp.m_persons.back();
    }

    // The table window's creation: the set-up to the game manager, the socket control,
    // the show board, the person list, the chat, then the play table, which connects.
    void Start()
    {
        manager->SetGameTypes(theApp.m_nServiceType, theApp.m_nGameType, theApp.m_nSubType);
        manager->SetPlayerFlag(theApp.m_bIsPlayer);
        manager->SetReviewFlag(theApp.m_bReview);
        manager->SetDoubleStyle(theApp.m_bDoubleStyle);
        ASSERT_TRUE(manager->CreateSocket(&owner, theApp.m_nSeatNum));
        ASSERT_TRUE(manager->CreateShowBoard(&owner, &owner));
        ASSERT_TRUE(manager->CreatePersonList(&owner, &owner));
        ASSERT_TRUE(manager->CreateChat(&owner, &owner));
        ASSERT_TRUE(manager->CreatePlayTable(&owner, &owner));
    }
    // Runs the loop (and its clock, when nothing else is due) until the condition holds, at
    // most ten minutes on the clock: a client and server stuck in a reconnect loop fail.
    [[nodiscard]] static bool RunUntil(const std::function<bool()>& done)
    {
        const int64_t end = platform::headless::Clock().Now() + 600000;
        platform::MessageLoop::Main().RunUntil([&] { return done() || platform::headless::Clock().Now() > end; });
        return done();
    }
    // Everything ready on both ends, the clock kept.
    static void Settle() { platform::headless::Clock().advance(0); }
    static void Advance(int64_t ms) { platform::headless::Clock().advance(ms); }

    CZarnelPlayTableImp& Table() { return manager->GetPlayTable(); }
    TableControlState Control() { return TableControlState(Table().GetTable()); }
    int16_t EngineHandNum()
    {
        int16_t n = 0;
        Table().GetArithmetic()->GetHandNum(&n);
        return n;
    }
    size_t Steps() { return Table().GetPlaySteps().size(); }
    const std::vector<fixtures::ScriptedGameServer::Packet>& Received() const { return server.Received(); }
    std::vector<uint16_t> ReceivedTypes() const
    {
        std::vector<uint16_t> types;
        for (const auto& p : server.Received()) types.push_back(p.type);
        return types;
    }
    bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    TempRegistry registry;
    fixtures::ScriptedGameServer server;
    std::vector<std::string> log;
    const CQorbPokePlayTableImp* tableSeen = nullptr;
    TimerOwner owner;
    std::unique_ptr<CGameManager> manager = std::make_unique<CGameManager>();
};
