/*
 * Moves whole packets over one socket that it owns and closes. A hard error or the peer's end sets
 * m_closed for good, after which both directions fail without touching the socket; an interrupted
 * call is simply retried.
 */
#include "platform/com/CLocalServerChannel.h"

#include "platform/com/LocalServerWire.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

CLocalServerChannel::~CLocalServerChannel()
{
    if (m_fd >= 0) ::close(m_fd);
}

bool CLocalServerChannel::Send(std::string_view packet, bool wait)
{
    if (m_closed) return false;
    for (;;) {
        // MSG_NOSIGNAL makes a vanished peer an error return instead of a SIGPIPE that would end
        // the process.
        ssize_t sent = ::send(m_fd, packet.data(), packet.size(), MSG_NOSIGNAL | (wait ? 0 : MSG_DONTWAIT));
        if (sent == static_cast<ssize_t>(packet.size())) return true;
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && !wait && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        m_closed = true;
        return false;
    }
}

CLocalServerChannel::Received CLocalServerChannel::Receive(std::string& packet, bool wait)
{
    if (m_closed) return Received::Closed;
    packet.resize(kWireMaxPacket);
    for (;;) {
        // With MSG_TRUNC the result is the packet's real length even when it exceeds the buffer,
        // which is how an oversized one is recognised below.
        ssize_t got = ::recv(m_fd, packet.data(), packet.size(), MSG_TRUNC | (wait ? 0 : MSG_DONTWAIT));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && !wait && (errno == EAGAIN || errno == EWOULDBLOCK)) return Received::Nothing;
        if (got <= 0) {
            // A SEQPACKET peer that closed reads as 0; an empty packet cannot be told apart.
            m_closed = true;
            return Received::Closed;
        }
        // The first bytes stay, so the answer can still name the request's call.
        if (static_cast<size_t>(got) > packet.size()) return Received::Oversized;
        packet.resize(static_cast<size_t>(got));
        return Received::Packet;
    }
}
