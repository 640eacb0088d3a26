// libFuzzer target of the lobby's requests over the local-server socket, as the program
// serves them: the lobby has created StartGame (object 1), then every request of the input
// (a two-byte length and the packet) arrives on the program's main loop and is answered;
// then the lobby goes away.

#include "common/CStartGameProxy.h"
#include "common/IStartGame.h"
#include "core/CTaveloApp.h"
#include "platform/com/CLocalServerHost.h"
#include "platform/com/ComClassObjects.h"
#include "platform/com/LocalServerWire.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tests/platform/com/TempRegistry.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string CreateStartGame()
{
    CWireWriter w;
    PutHeader(w, {WireKind::Create, 1, 0, 0});
    PutGuid(w, CLSID_StartGame);
    PutGuid(w, IStartGame::iid);
    return w.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QORB_UI", "headless", 1);
    static TempRegistry registry;
    RegisterInterfaceMarshaller(StartGameMarshaller());
    CComPtr<IUnknown> factory;
    DWORD cookie = 0;
    if (FAILED(theApp.GetModule().GetClassObject(CLSID_StartGame, IUnknown::iid, reinterpret_cast<void**>(&factory))) ||
        FAILED(CoRegisterClassObject(CLSID_StartGame, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0)
        std::abort();
    {
        CLocalServerHost host(fds[0]);
        const std::string create = CreateStartGame();
        ::send(fds[1], create.data(), create.size(), 0);
        // At most a few dozen requests, so that the socket's buffer never fills.
        for (int n = 0; n < 32 && size >= 2; ++n) {
            const size_t length = std::min<size_t>(size_t(data[0] | data[1] << 8), size - 2);
            ::send(fds[1], data + 2, length, 0);
            data += 2 + length;
            size -= 2 + length;
        }
        platform::headless::Pump();
        char answer[kWireMaxPacket];
        while (::recv(fds[1], answer, sizeof answer, MSG_DONTWAIT) > 0) {
        }
        // The lobby goes away: the program releases what it held and stops watching.
        ::close(fds[1]);
        platform::headless::Pump();
    }
    theApp.DeletePersons();
    return 0;
}
