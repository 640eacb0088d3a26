// What a player feels of the packet layer: the digest itself, and the play messages encoded
// and checked as the receive path checks them, beside the three digests that they cannot do
// without.

#include "protocol/CMD5Checksum.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/MessagePacket.h"
#include "protocol/PacketCounters.h"
#include "protocol/PacketHeader.h"
#include "protocol/PacketTrailer.h"

// MD5() is the yardstick: the plain one-call digest, without the EVP layer's set-up per call.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> Data(size_t n)
{
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i)
        data[i] = uint8_t(i * 131 + 7);
    return data;
}

void BM_MD5_Ours(benchmark::State& state)
{
    const std::vector<uint8_t> data = Data(size_t(state.range(0)));
    uint8_t digest[16];
    for (auto _ : state) {
        CMD5Checksum::Digest(data.data(), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MD5_Ours)->Arg(64)->Arg(1 << 20);

void BM_MD5_OpenSsl(benchmark::State& state)
{
    const std::vector<uint8_t> data = Data(size_t(state.range(0)));
    uint8_t digest[16];
    for (auto _ : state) {
        MD5(data.data(), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MD5_OpenSsl)->Arg(64)->Arg(1 << 20);

// One play message of the real body size (611: 20 bytes, 612: 28): the sender's header
// digest and session trailer in one packet buffer, and the receiver's check of the same
// message as it arrived, a packet that the socket filled a moment before; and beside it its
// floor, the three digests alone over bytes that lie ready (the header's 14, and twice the
// body with the trailer's 12).
class PlayMessage {
public:
    PlayMessage(uint16_t nType, size_t nBody)
        : m_nType(nType), m_body(Data(nBody)), m_headerInput(Data(14)), m_trailerInput(Data(nBody + 12))
    {
        ResetPacketCounters();
        g_nSessionKey = 0x01020304;
        CPacketBuffer arrived;
        Build(arrived);
        m_wire.assign(arrived.GetData(), arrived.GetData() + nBody + kPacketFrameSize);
    }

    bool EncodeAndVerify()
    {
        CPacketBuffer buffer;
        Build(buffer);
        benchmark::DoNotOptimize(buffer.GetData());

        PacketHeader received;
        std::memcpy(&received, m_wire.data(), sizeof received);
        received.NetToHost();
        return VerifyTrailer(received, {m_wire.data() + sizeof(PacketHeader), m_body.size() + kPacketTrailerSize});
    }

    void ThreeDigests()
    {
        CMD5Checksum::Digest(m_headerInput.data(), m_headerInput.size(), m_digest[0]);
        CMD5Checksum::Digest(m_trailerInput.data(), m_trailerInput.size(), m_digest[1]);
        CMD5Checksum::Digest(m_trailerInput.data(), m_trailerInput.size(), m_digest[2]);
        benchmark::DoNotOptimize(m_digest);
    }

private:
    void Build(CPacketBuffer& buffer)
    {
        PacketHeader header;
        MakeMessagePacket(buffer, header, m_nType, m_body, {}, TrailerKind::Session);
    }

    uint16_t m_nType;
    std::vector<uint8_t> m_body, m_headerInput, m_trailerInput, m_wire;
    uint8_t m_digest[3][16];
};

void BM_PlayMessageEncodeAndVerify(benchmark::State& state, uint16_t nType, size_t nBody)
{
    PlayMessage message(nType, nBody);
    for (auto _ : state) {
        if (!message.EncodeAndVerify())
            state.SkipWithError("the trailer check failed");
    }
}
BENCHMARK_CAPTURE(BM_PlayMessageEncodeAndVerify, 611, uint16_t(611), size_t(20));
BENCHMARK_CAPTURE(BM_PlayMessageEncodeAndVerify, 612, uint16_t(612), size_t(28));

void BM_PlayMessageThreeDigests(benchmark::State& state, size_t nBody)
{
    PlayMessage message(uint16_t(611), nBody);
    for (auto _ : state)
        message.ThreeDigests();
}
BENCHMARK_CAPTURE(BM_PlayMessageThreeDigests, 611, size_t(20));
BENCHMARK_CAPTURE(BM_PlayMessageThreeDigests, 612, size_t(28));

// The two above side by side in short turns, so that the machine's speed, which drifts on
// a shared host, is the same for both: the counter "over_floor" is the median over the turns
// of the time of encode and verify over the time of the three digests.
void BM_PlayMessageOverFloor(benchmark::State& state, uint16_t nType, size_t nBody)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kTurn = 256;
    PlayMessage message(nType, nBody);
    const auto time = [](auto&& work) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kTurn; ++i)
            work();
        return double((Clock::now() - start).count());
    };
    std::vector<double> ratios;
    bool bOk = true;
    for (auto _ : state) {
        const double messageTime = time([&] { bOk &= message.EncodeAndVerify(); });
        ratios.push_back(messageTime / time([&] { message.ThreeDigests(); }));
    }
    if (!bOk)
        state.SkipWithError("the trailer check failed");
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["over_floor"] = ratios[ratios.size() / 2];
}
BENCHMARK_CAPTURE(BM_PlayMessageOverFloor, 611, uint16_t(611), size_t(20));
BENCHMARK_CAPTURE(BM_PlayMessageOverFloor, 612, uint16_t(612), size_t(28));

} // namespace
