// libFuzzer target of the proxies' replies: the first byte picks the proxy kind and how the
// replies are cut into reads; the negotiation never takes more than its replies and ends
// in success or failure, never past the bytes given.

#include "platform/controls/ProxyHandshake.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    using platform::ProxyHandshake;
    using platform::ProxyKind;
    constexpr ProxyKind kinds[] = {ProxyKind::Socks4, ProxyKind::Socks5, ProxyKind::Socks5Password,
                                   ProxyKind::HttpConnect};
    platform::ProxySettings proxy{kinds[data[0] & 3], "127.0.0.1", 1080, "user", "secret"};
    const size_t chunk = 1 + (data[0] >> 2);
    ProxyHandshake handshake(proxy, proxy.kind == ProxyKind::Socks4 ? "127.0.0.2" : "game.example", 4000);
    ProxyHandshake::Step step = handshake.Start();
    std::span<const uint8_t> replies(data + 1, size - 1);
    while (step == ProxyHandshake::Step::Wait && !replies.empty()) {
        (void)handshake.TakeOutput();
        const std::span<const uint8_t> read = replies.first(std::min(chunk, replies.size()));
        size_t consumed = 0;
        step = handshake.Feed(read, consumed);
        // What the handshake leaves of a read belongs to the tunnel.
        if (consumed > read.size() || (step == ProxyHandshake::Step::Wait && consumed == 0))
            std::abort();
        replies = replies.subspan(consumed);
    }
    return 0;
}
