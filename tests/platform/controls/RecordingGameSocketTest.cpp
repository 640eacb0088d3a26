#include "tests/fixtures/net/RecordingGameSocket.h"

#include "tests/fixtures/net/ScopedBstr.h"
#include "tests/fixtures/net/SocketEventRecorder.h"

#include <gtest/gtest.h>

using fixtures::ScopedBstr;
using Lines = std::vector<std::string>;

// The fake stands in for the control in the play table's tests: its calls must read as
// the caller made them and its events must reach a sink as the real control's do.
TEST(RecordingGameSocketTest, RecordsCallsAndRaisesEventsAsTheControlDoes)
{
    fixtures::RecordingGameSocket* fake = nullptr;
    CComPtr<IGameSocket> socket = fixtures::MakeRecordingGameSocket(&fake);
    fixtures::SocketEventRecorder events(socket);

    socket->Close();
    socket->SetProxyAuth(3, ScopedBstr("10.1.1.1"), 1080, ScopedBstr("alice"), ScopedBstr("pw"));
    socket->Connect(ScopedBstr("10.0.0.7"), 6000, nullptr);
    const uint8_t packet[] = {0x0B, 0xC3, 0, 0};
    socket->SendData(packet, 4, 0, nullptr);
    socket->RequestData(32, nullptr);
    socket->SetTimeOut(60000);
    EXPECT_EQ(fake->calls, (Lines{"Close", "SetProxyAuth 3 10.1.1.1 1080 alice pw", "Connect 10.0.0.7 6000",
                                  "SendData 4 0", "RequestData 32", "SetTimeOut 60000"}));
    EXPECT_EQ(fake->sent, (std::vector<std::vector<uint8_t>>{{0x0B, 0xC3, 0, 0}}));

    fake->RaiseConnectResult(1);
    fake->RaiseDataArrived(packet);
    EXPECT_EQ(events.lines, (Lines{"ConnectResult 1", "DataArrived 4"}));
    EXPECT_EQ(events.data.at(0), (std::vector<uint8_t>{0x0B, 0xC3, 0, 0}));
}
