// libFuzzer target of the received message records: the first byte picks the type, the
// rest is the body, offered to a play table that records everything.

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/CQorbChatMessage_InDesk.h"
#include "protocol/MessageDispatch.h"
#include "tests/fixtures/ReceivedMessageTypes.h"
#include "tests/fixtures/RecordingPlayTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<fixtures::ReceivedType> types = fixtures::ReceivedMessageTypes();
    if (size == 0)
        return 0;
    const std::span<const uint8_t> body(data + 1, size - 1);
    const size_t nPick = data[0] % (types.size() + 1);
    if (nPick == types.size()) {
        CQorbChatMessage_InDesk chat;
        chat.Parse(body);
        return 0;
    }
    fixtures::RecordingPlayTable table;
    table.AddListed(1, "a", "A", 4, 0);
    table.AddListed(2, "b", "B", 5, 0);
    table.nHeadIcons = 7;
    DispatchReceivedMessage(table, table.chat, types[nPick].nType, body);
    return 0;
}
