#pragma once
// The program's side of its connection to the lobby that started it: requests are read and
// answered on the main thread's message loop, objects are made through the class objects
// registered with CoRegisterClassObject, and their events go back to the lobby.

#include "platform/com/CComPtr.h"
#include "platform/com/CLocalServerChannel.h"
#include "platform/com/ComInterfaceMarshaller.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/LocalServerWire.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class CLocalServerHost {
public:
    // Connects to the lobby's address once, when the program was started with
    // "-Embedding <address>"; does nothing otherwise.
    static void ConnectIfEmbedded();
    // Ends the connection (after the last class object was revoked), releasing what the
    // lobby still held.
    static void Disconnect();

    explicit CLocalServerHost(int fd);
    ~CLocalServerHost();
    CLocalServerHost(const CLocalServerHost&) = delete;
    CLocalServerHost& operator=(const CLocalServerHost&) = delete;

private:
    struct Advised {
        CComPtr<IConnectionPoint> point;
        DWORD cookie = 0;
    };
    struct Object {
        CComPtr<IUnknown> unknown;
        const ComInterfaceMarshaller* marshaller = nullptr;
        std::vector<Advised> advised;
    };
    struct Reply {
        HRESULT hr = S_OK;
        uint32_t object = 0;
        uint32_t member = 0;
    };

    void OnReadable();
    void Handle(std::string_view packet);
    Reply Create(CWireReader& body);
    Reply Advise(uint32_t id, Object& object, CWireReader& body);
    Reply Unadvise(Object& object, uint32_t cookie);
    void Answer(uint32_t callId, const Reply& reply);
    void Close();
    static void ReleaseObject(Object& object);

    std::shared_ptr<CLocalServerChannel> m_channel;
    int m_watch = 0;
    std::map<uint32_t, Object> m_objects;
    uint32_t m_nextObject = 1;
};
