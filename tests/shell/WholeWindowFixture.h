#pragma once
// The whole game window as the lobby opens it: the set-up through StartGame and ShowWindow
// on the program's shell, against the scripted game server on loopback, with the game
// folder's libraries registered in a registry of the test's own.

#include "core/CStartGame.h"
#include "core/CTaveloApp.h"
#include "platform/com/ComActivation.h"
#include "platform/sys/Text.h"
#include "shell/frame/CAppShell.h"
#include "tests/fixtures/WholeGameScript.h"
#include "tests/platform/com/TempRegistry.h"
#include "tests/shell/TableFrameFixture.h"

#include <functional>
#include <string>

namespace shelltest {

class WholeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::headless::SetScreenSize(1024, 768);
        ASSERT_EQ(RegisterServerLibrary(GameProgramFolder() + "/libplatform.so"), S_OK);
        ASSERT_EQ(RegisterServerLibrary(GameProgramFolder() + "/libZarnel.so"), S_OK);
        if (WithTableControl()) {
            ASSERT_EQ(RegisterServerLibrary(GameProgramFolder() + "/libVeskTable.so"), S_OK);
        }
        theApp.SetShell(&shell);
    }
    void TearDown() override
    {
        shell.CloseMainWindow();
        // The main window's end posted a quit, as it ends the program's loop: taken here,
        // up to one of the test's own, so that the next test's loop runs.
        constexpr int kOwnQuit = -77;
        platform::MessageLoop::Main().PostQuit(kOwnQuit);
        while (platform::MessageLoop::Main().Run() != kOwnQuit) {
        }
        theApp.SetShell(nullptr);
        theApp.DeletePersons();
        theApp.m_bCloseAtOnce = 0;
        // The style libraries that ShowWindow loaded go before the process ends.
        theApp.ExitInstance();
    }
    virtual bool WithTableControl() const { return true; }
    [[nodiscard]] static bool RunUntil(const std::function<bool()>& done)
    {
        const int64_t end = platform::headless::Clock().Now() + 600000;
        platform::MessageLoop::Main().RunUntil([&] { return done() || platform::headless::Clock().Now() > end; });
        return done();
    }
    // What the lobby does: the set-up, then ShowWindow.
    void OpenAsTheLobbyDoes()
    {
        CComPtr<IStartGame> startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, theApp);
        game::whole::PushLobbySetup(*startGame, server.Port(), false);
        const GAMESTR dll = game::whole::Text((GameProgramFolder() + "/ZarnelGame1").c_str());
        startGame->SetDllFileName(&dll);
        startGame->ShowWindow();
    }
    CZarnelPlayTableImp& Table() { return shell.GetMainFrame()->GetTableWnd().GetGameManager().GetPlayTable(); }

    static std::string AdvertShown(CTableWnd& wnd)
    {
        BSTR url = nullptr;
        wnd.GetAdvBrowser()->get_LocationURL(&url);
        std::string shown = url ? url : "";
        SysFreeString(url);
        return shown;
    }

    TempRegistry registry;
    fixtures::ScriptedGameServer server;
    CAppShell shell{theApp};
};

} // namespace shelltest
