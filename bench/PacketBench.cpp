// What a player feels of the packet layer: the digest itself, and one play message encoded
// and checked as the receive path checks it.

#include "protocol/CMD5Checksum.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/PacketCounters.h"
#include "protocol/PacketHeader.h"
#include "protocol/PacketTrailer.h"

#include <openssl/evp.h>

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
    unsigned int n = 0;
    for (auto _ : state) {
        EVP_Digest(data.data(), data.size(), digest, &n, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MD5_OpenSsl)->Arg(64)->Arg(1 << 20);

// A play message has the size of a 16-byte card field body: header digest, session trailer,
// then the receiver's trailer check.
void BM_PlayMessageEncodeAndVerify(benchmark::State& state)
{
    ResetPacketCounters();
    g_nSessionKey = 0x01020304;
    uint8_t body[16];
    for (int i = 0; i < 16; ++i)
        body[i] = uint8_t(8 + i);
    for (auto _ : state) {
        PacketHeader header;
        header.m_nType = 611;
        header.m_nLength = sizeof body + kPacketTrailerSize;
        CPacketBuffer buffer;
        header.Encode(buffer);
        buffer.SetBody(header, body, true);

        PacketHeader received;
        std::memcpy(&received, buffer.GetData(), sizeof received);
        received.NetToHost();
        const bool bOk = VerifyTrailer(received, {buffer.GetData() + sizeof(PacketHeader), sizeof body + kPacketTrailerSize});
        benchmark::DoNotOptimize(bOk);
    }
}
BENCHMARK(BM_PlayMessageEncodeAndVerify);

} // namespace
