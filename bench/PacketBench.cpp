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
// message as it arrived, a packet that the socket filled a moment before.
void BM_PlayMessageEncodeAndVerify(benchmark::State& state, uint16_t nType, size_t nBody)
{
    ResetPacketCounters();
    g_nSessionKey = 0x01020304;
    const std::vector<uint8_t> body = Data(nBody);
    const auto build = [&](CPacketBuffer& buffer) {
        PacketHeader header;
        MakeMessagePacket(buffer, header, nType, body, {}, TrailerKind::Session);
    };
    CPacketBuffer arrived;
    build(arrived);
    const std::vector<uint8_t> wire(arrived.GetData(), arrived.GetData() + nBody + kPacketFrameSize);
    for (auto _ : state) {
        CPacketBuffer buffer;
        build(buffer);
        benchmark::DoNotOptimize(buffer.GetData());

        PacketHeader received;
        std::memcpy(&received, wire.data(), sizeof received);
        received.NetToHost();
        const bool bOk = VerifyTrailer(received, {wire.data() + sizeof(PacketHeader), nBody + kPacketTrailerSize});
        if (!bOk)
            state.SkipWithError("the trailer check failed");
    }
}
BENCHMARK_CAPTURE(BM_PlayMessageEncodeAndVerify, 611, uint16_t(611), size_t(20));
BENCHMARK_CAPTURE(BM_PlayMessageEncodeAndVerify, 612, uint16_t(612), size_t(28));

// The floor of the one above: its three digests alone, over bytes that lie ready (the
// header's 14, and twice the body with the trailer's 12).
void BM_PlayMessageThreeDigests(benchmark::State& state, size_t nBody)
{
    const std::vector<uint8_t> headerInput = Data(14);
    const std::vector<uint8_t> trailerInput = Data(nBody + 12);
    uint8_t digest[3][16];
    for (auto _ : state) {
        CMD5Checksum::Digest(headerInput.data(), headerInput.size(), digest[0]);
        CMD5Checksum::Digest(trailerInput.data(), trailerInput.size(), digest[1]);
        CMD5Checksum::Digest(trailerInput.data(), trailerInput.size(), digest[2]);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK_CAPTURE(BM_PlayMessageThreeDigests, 611, size_t(20));
BENCHMARK_CAPTURE(BM_PlayMessageThreeDigests, 612, size_t(28));

} // namespace
