#pragma once
// A recording play table that the test offers received bodies to, as the receive path
// offers them, with the diagnostics cleared before each case.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sys/Diagnostics.h"
#include "protocol/MessageDispatch.h"
#include "tests/fixtures/RecordingPlayTable.h"

class ReceivedMessageTest : public ::testing::Test {
protected:
    ReceivedMessageTest() { platform::ClearDiagnostics(); }

    MessageResult Offer(uint16_t nType, const std::vector<uint8_t>& body)
    {
        return DispatchReceivedMessage(table, table.chat, nType, body);
    }

    fixtures::RecordingPlayTable table;
};
