/*
 * Stands in for the network: each call becomes one line of text in calls, and a sent packet is
 * also kept in packets with its type and sequence read out. Calls succeed at once and no event is
 * raised, so a connect or incoming data happens only when the test reports it.
 */
#pragma once
// A socket control that records the play table's calls and answers nothing: the test
// plays the server's side by calling the play table as the table window would.

#include "platform/controls/IGameSocket.h"

#include <string>
#include <vector>

class FakeGameSocket final : public IDispatchImpl<IGameSocket> {
public:
    struct Sent {
        uint16_t type = 0;
        uint32_t sequence = 0;
        // A copy of the whole packet, since the sender's buffer need not last beyond the call.
        std::vector<uint8_t> bytes;
    };

    HRESULT QueryInterface(const IID& riid, void** ppv) override
    {
        if (riid != IUnknown::iid && riid != IDispatch::iid && riid != IGameSocket::iid)
            return E_NOINTERFACE;
        *ppv = static_cast<IGameSocket*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    // Only counts. Reaching zero deletes nothing, so the object's lifetime stays with the test
    // that declared it.
    ULONG Release() override { return --m_nRefs; }

    HRESULT Close() override
    {
        calls.push_back("Close");
        return S_OK;
    }
    HRESULT Connect(BSTR host, int32_t port, VARIANT_BOOL* pResult) override
    {
        calls.push_back("Connect " + std::string(host ? host : "") + ":" + std::to_string(port));
        if (pResult)
            *pResult = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT SendData(const uint8_t* pData, int16_t nCount, int16_t, int16_t* pResult) override
    {
        Sent sent;
        sent.bytes.assign(pData, pData + nCount);
        // Both fields are big-endian, the type in bytes 0 and 1 and the sequence in bytes 8 to 11:
        // 0x0B 0xB9 gives 3001. The data must therefore be at least 12 bytes long.
        sent.type = uint16_t(pData[0] << 8 | pData[1]);
        sent.sequence = uint32_t(pData[8]) << 24 | uint32_t(pData[9]) << 16 | uint32_t(pData[10]) << 8 | pData[11];
        sent.bytes.assign(pData, pData + nCount);
        packets.push_back(sent);
        calls.push_back("Send " + std::to_string(sent.type));
        // Reports the full length as sent, so the caller never meets a partial send.
        if (pResult)
            *pResult = nCount;
        return S_OK;
    }
    HRESULT SetProxy(int16_t nKind, BSTR host, int32_t port) override
    {
        calls.push_back("SetProxy " + std::to_string(nKind) + " " + host + ":" + std::to_string(port));
        return S_OK;
    }
    HRESULT SetProxyAuth(int16_t nKind, BSTR host, int32_t port, BSTR user, BSTR password) override
    {
        calls.push_back("SetProxyAuth " + std::to_string(nKind) + " " + host + ":" + std::to_string(port) + " " + user +
                        "/" + password);
        return S_OK;
    }
    HRESULT RequestData(int32_t nCount, VARIANT_BOOL* pResult) override
    {
        calls.push_back("Request " + std::to_string(nCount));
        if (pResult)
            *pResult = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT SetTimeOut(int32_t nMilliseconds) override
    {
        calls.push_back("SetTimeOut " + std::to_string(nMilliseconds));
        return S_OK;
    }

    int Count(const std::string& call) const
    {
        int n = 0;
        // Matches the exact line or the name followed by a blank, so \"Connect\" counts connects
        // to any host, while \"SetProxy\" does not count \"SetProxyAuth\" lines.
        for (const auto& c : calls) n += c == call || c.rfind(call + " ", 0) == 0;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<Sent> packets;

private:
    ULONG m_nRefs = 1;
};
