#pragma once
// Where and how the play table connects to the game server, as the lobby set it up.

#include <cstdint>
#include <string>

struct ConnectSettings {
    std::string m_strServerIp;
    // Ports arrive as signed 16-bit values, so one above 32767 is stored negative; the
    // connection takes the low 16 bits as the port.
    int32_t m_nServerPort = 0;
    std::string m_strProxyIp;
    int32_t m_nProxyPort = 0;
    int32_t m_bUseProxy = 0;
    int16_t m_nSockType = 0; // the proxy kind
    int32_t m_bProxyPassword = 0;
    std::string m_strProxyUser;
    // Kept for the proxy only; never written to diagnostics.
    std::string m_strProxyPassword;
};
