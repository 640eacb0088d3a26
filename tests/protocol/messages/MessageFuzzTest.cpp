// A few thousand random and mutated bodies of every received type through the decoders
// and handlers, from a fixed seed: none may read outside its body (the sanitizers watch),
// and a body is dropped exactly when it is shorter than its record.

#include "protocol/CQorbChatMessage_InDesk.h"
#include "protocol/MessageDispatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "tests/fixtures/ReceivedMessageTypes.h"
#include "tests/fixtures/RecordingPlayTable.h"

namespace {

class Mutator {
public:
    explicit Mutator(uint32_t nSeed) : m_random(nSeed) {}

    std::vector<uint8_t> RandomBody(size_t nMaxSize)
    {
        std::vector<uint8_t> body(Below(nMaxSize + 1));
        for (uint8_t& b : body)
            b = uint8_t(Below(256));
        return body;
    }

    // A body of about the record's size holding values that the handlers tell apart: the
    // listed ids, seats, statuses, codes and the edges of the counts.
    std::vector<uint8_t> PlausibleBody(size_t nSize)
    {
        static constexpr int32_t kValues[] = {-1, 0, 1, 2, 3, 4, 5, 6, 16, 17, 18, 99, 100, 0x7FFF, -0x8000, 1000};
        std::vector<uint8_t> body(nSize + Below(3) * Below(nSize + 40), 0);
        for (size_t i = 0; i + 1 < body.size(); i += 2) {
            if (Below(3) != 0)
                continue;
            const int32_t v = kValues[Below(std::size(kValues))];
            body[i] = uint8_t(uint32_t(v) >> 8);
            body[i + 1] = uint8_t(v);
        }
        for (int n = int(Below(4)); n > 0 && !body.empty(); --n)
            body[Below(body.size())] = uint8_t(Below(256));
        if (Below(4) == 0)
            body.resize(Below(body.size() + 1));
        return body;
    }

    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }

private:
    std::mt19937 m_random;
};

std::unique_ptr<fixtures::RecordingPlayTable> NewTable()
{
    auto pTable = std::make_unique<fixtures::RecordingPlayTable>();
    pTable->AddListed(1, "a", "A", 4, 0);
    pTable->AddListed(2, "b", "B", 5, 0);
    pTable->AddListed(3, "c", "C", 4, 2);
    pTable->nHeadIcons = 7;
    return pTable;
}

TEST(MessageFuzz, RandomAndMutatedBodiesOfEveryReceivedType)
{
    Mutator mutator(20261218);
    for (const fixtures::ReceivedType& type : fixtures::ReceivedMessageTypes()) {
        SCOPED_TRACE(type.nType);
        auto pTable = NewTable();
        for (int i = 0; i < 120; ++i) {
            if (i % 40 == 0)
                pTable = NewTable();
            const std::vector<uint8_t> body =
                i % 2 ? mutator.RandomBody(type.nMinSize + 64) : mutator.PlausibleBody(type.nMinSize);
            pTable->Calls().clear();
            const MessageResult result = DispatchReceivedMessage(*pTable, pTable->chat, type.nType, body);
            ASSERT_EQ(result == MessageResult::Dropped, body.size() < type.nMinSize) << "body of " << body.size();
            ASSERT_NE(result, MessageResult::NotTaken);
        }
    }
}

TEST(MessageFuzz, RandomChatRecords)
{
    Mutator mutator(7);
    for (int i = 0; i < 2000; ++i) {
        const std::vector<uint8_t> body = mutator.RandomBody(600);
        CQorbChatMessage_InDesk chat;
        ASSERT_EQ(chat.Parse(body), body.size() > 48);
        ASSERT_LT(chat.GetText().size(), body.size() + 1);
        ASSERT_EQ(chat.m_head.m_szFace[19], 0);
    }
}

} // namespace
