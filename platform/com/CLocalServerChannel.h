#pragma once
// One end of a local-server connection: whole packets over a Unix-domain SOCK_SEQPACKET socket.

#include <string>
#include <string_view>

class CLocalServerChannel {
public:
    explicit CLocalServerChannel(int fd) : m_fd(fd) {}
    ~CLocalServerChannel();
    CLocalServerChannel(const CLocalServerChannel&) = delete;
    CLocalServerChannel& operator=(const CLocalServerChannel&) = delete;

    enum class Received { Packet, Oversized, Closed, Nothing };

    int Fd() const { return m_fd; }
    // Without `wait`, a packet that finds the peer's buffer full is dropped (false) and the
    // connection stays open.
    bool Send(std::string_view packet, bool wait = true);
    // Blocks until a packet comes unless `wait` is false (then Nothing when none is there).
    // An oversized packet is consumed whole and reported, with its first kWireMaxPacket bytes.
    Received Receive(std::string& packet, bool wait = true);
    bool IsClosed() const { return m_closed; }

private:
    int m_fd = -1;
    bool m_closed = false;
};
