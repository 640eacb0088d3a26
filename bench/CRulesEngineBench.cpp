// The legality check of a proposed play and the automatic play at a time-out.

#include "rules/CRulesEngine.h"

#include <benchmark/benchmark.h>

namespace {

// Times two rules-engine calls, IsChuPai and AutoSendCards, on the same 27-card hand. Each
// benchmark adds the hand and starts a trick before its loop, so that set-up stays out of the
// measured time. The engine reports through an event source, and the one passed in here has empty
// handlers, so no listener's work is measured either.
class SilentEvents final : public CArithmeticEventSource {
public:
    void Fire_StartNewHand(int16_t) override {}
    void Fire_StartNewTrick(int16_t) override {}
    void Fire_ExitOneTrick(int16_t, int32_t, int16_t, int16_t) override {}
    void Fire_OnReceiveCards(int16_t, int16_t) override {}
    void Fire_LightSend(int16_t) override {}
    void Fire_LightGuo(int16_t) override {}
    void Fire_AutoKouPai() override {}
    void Fire_AutoGuoPai() override {}
    void Fire_Bomb() override {}
};

std::vector<card> Values(std::initializer_list<int> values)
{
    std::vector<card> cards;
    int color = 0;
    // Colours run from 0 to 3 in turn, and the values 17 and 18 do not advance the counter: 3, 3,
    // 3, 5, 5 get 0, 1, 2, 3, 0.
    for (int v : values)
        cards.push_back({v == 17 ? 4 : v == 18 ? 5 : color++ % 4, v});
    return cards;
}

// 27 cards: every value from 3 to 2 twice, the jokers and a third ace.
const std::vector<card> kHand = Values({3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13,
                                        14, 14, 14, 2, 2});

struct Situation {
    std::vector<card> last; // empty: leading
    std::vector<card> play;
};

const std::vector<Situation> kSituations{
    {{}, Values({5, 6, 7, 8, 9, 10})},
    {Values({9}), Values({14})},
    {Values({3, 4, 5, 6, 7}), Values({8, 9, 10, 11, 12})},
    {Values({3, 3, 4, 4, 5, 5}), Values({6, 6, 7, 7, 8, 8})},
    {Values({3, 3, 3, 5, 5}), Values({14, 14, 14, 9, 9})},
    {Values({5, 5, 5, 5}), Values({17})},
};

void BM_IsChuPai(benchmark::State& state)
{
    const Situation& situation = kSituations[static_cast<size_t>(state.range(0))];
    CRulesEngine engine;
    SilentEvents events;
    engine.AddCardsToMyHand(kHand);
    engine.SetDealNum(-1, static_cast<int16_t>(kHand.size()));
    engine.StartOneTrick(1, events);
    if (!situation.last.empty())
        engine.SetRecvCards(1, 0, situation.last, events);
    for (auto _ : state) {
        // Set anew for each call, so that no call starts from what the one before it wrote.
        bool isShuaiPai = false;
        benchmark::DoNotOptimize(engine.IsChuPai(situation.play, isShuaiPai));
    }
}
// DenseRange includes both ends, hence the minus one: six situations give the arguments 0 to 5.
BENCHMARK(BM_IsChuPai)->DenseRange(0, static_cast<int>(kSituations.size()) - 1);

void BM_AutoSendCards(benchmark::State& state)
{
    CRulesEngine engine;
    SilentEvents events;
    engine.AddCardsToMyHand(kHand);
    engine.StartOneTrick(0, events);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.AutoSendCards(events));
}
BENCHMARK(BM_AutoSendCards);

} // namespace
