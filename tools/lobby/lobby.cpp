// The stand-in for the platform's lobby: creates StartGame through the local-server bridge,
// pushes the set-up file's game into it, calls ShowWindow and waits until the program
// ends; a termination signal releases the program instead, which then ends by itself.
// Exits with the program's status.
//
//   lobby <set-up file>

#include "common/CStartGameProxy.h"
#include "platform/com/CComError.h"
#include "platform/com/CLocalServerConnection.h"
#include "platform/com/ComActivation.h"
#include "platform/com/LocalServerActivation.h"
#include "tools/lobby/LobbySetup.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lobby <set-up file>\n");
        return 2;
    }
    auto setup = ReadLobbySetup(argv[1]);
    if (!setup) {
        std::fprintf(stderr, "lobby: cannot read %s\n", argv[1]);
        return 2;
    }
    CoInitialize(nullptr);
    RegisterInterfaceMarshaller(StartGameMarshaller());
    CComPtr<IStartGame> startGame;
    if (HRESULT hr = CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame); FAILED(hr)) {
        std::fprintf(stderr, "lobby: cannot create StartGame: 0x%08X\n", static_cast<unsigned>(hr));
        return 1;
    }
    auto connection = platform::LocalServerConnectionOf(startGame);
    try {
        PushSetup(startGame, *setup);
        ComCall(startGame, &IStartGame::ShowWindow);
    } catch (const CComError& e) {
        std::fprintf(stderr, "lobby: %s\n", e.what());
        startGame.Release();
        connection->WaitForExit(false);
        return 1;
    }
    auto status = connection->WaitForExit(true);
    if (!status) {
        startGame.Release();
        status = connection->WaitForExit(false);
    }
    CoUninitialize();
    return status.value_or(1);
}
