// libFuzzer target of the byte stream that reaches a play table's receive path, handed on
// as the socket control hands it: exactly the count the table asked for. The first byte
// chooses raw bytes, or records framed as the server frames them (good trailers, rising
// sequence numbers after a session start) so that the stream passes the packet checks and
// reaches the message handlers and both hosted components.

#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/com/ComActivation.h"
#include "tests/core/FakeGameSocket.h"
#include "tests/fixtures/RecordingPlayTable.h"
#include "tests/fixtures/ServerPacket.h"
#include "tests/platform/com/TempRegistry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

// The count of the socket control's last RequestData; 0 when the table asked for nothing.
size_t Requested(const FakeGameSocket& socket)
{
    for (auto call = socket.calls.rbegin(); call != socket.calls.rend(); ++call)
        if (call->rfind("Request ", 0) == 0)
            return std::strtoul(call->c_str() + 8, nullptr, 10);
    return 0;
}

void DeliverRaw(CZarnelPlayTableImp& table, CWnd& owner, FakeGameSocket& socket, std::span<const uint8_t> data)
{
    while (!data.empty()) {
        const size_t asked = Requested(socket);
        if (asked == 0)
            return;
        socket.calls.clear();
        const size_t n = std::min(asked, data.size());
        table.OnSocketData(&owner, data.first(n));
        data = data.subspan(n);
    }
}

// Records of a type (two bytes), a body length (one byte) and the body.
void DeliverFramed(CZarnelPlayTableImp& table, CWnd& owner, std::span<const uint8_t> data)
{
    uint32_t sequence = 50;
    auto deliver = [&](const ServerPacket& packet) {
        table.OnSocketData(&owner, packet.header);
        table.OnSocketData(&owner, packet.rest);
    };
    deliver(MakeServerPacket(3010, 0, SessionStartBody(0x11223344, 100, sequence)));
    while (data.size() >= 3) {
        const uint16_t type = uint16_t(data[0] << 8 | data[1]);
        const size_t length = std::min<size_t>(data[2], data.size() - 3);
        deliver(MakeServerPacket(type, ++sequence, {data.begin() + 3, data.begin() + 3 + std::ptrdiff_t(length)}));
        data = data.subspan(3 + length);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QORB_UI", "headless", 1);
    static TempRegistry registry;
    if (FAILED(RegisterServerLibrary(VESKTABLE_LIBRARY)) || FAILED(RegisterServerLibrary(ZARNEL_LIBRARY)))
        std::abort();
    g_nSeatNum = 4;
    g_bIsPlayer = 1;
    theApp.m_connectSettings.m_strServerIp = "127.0.0.1";
    theApp.m_connectSettings.m_nServerPort = 4000;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Every iteration starts from the local player alone at the table.
    theApp.DeletePersons();
    auto me = std::make_unique<TablePerson>();
    me->id = 7;
    me->deskno = 3;
    me->seatno = 0;
    me->status = 4;
    theApp.m_pMe = me.get();
    theApp.m_persons.push_back(std::move(me));
    CWnd owner;
    // A small window: its surface is filled anew for every input.
    owner.Create("table", WS_POPUP, RECT{0, 0, 64, 48}, nullptr);
    FakeGameSocket socket;
    fixtures::CallLog log;
    {
        CZarnelPlayTableImp table;
        table.SetDialogs(std::make_unique<fixtures::FakeNotices>(log));
        if (table.Create(&owner, &owner)) {
            table.SetSocket(&socket);
            table.Connect();
            table.OnSocketConnect(&owner, 1);
            const std::span<const uint8_t> stream(data + 1, size - 1);
            if (data[0] & 1)
                DeliverFramed(table, owner, stream);
            else
                DeliverRaw(table, owner, socket, stream);
        }
    }
    owner.DestroyWindow();
    return 0;
}
