/*
 * Serves the lobby's requests inside the program it started. ConnectIfEmbedded reads the address
 * from the command line, connects and creates the single host, whose socket is watched by the main
 * message loop. OnReadable takes one packet per wake-up, Handle checks it and picks the action by
 * kind, and Answer sends the result the lobby is blocked on. Objects live in m_objects under the
 * numbers the lobby names them by, from Create until a Release request or Close. Events go the
 * other way through a CEventForwarder advised on the object, without waiting.
 */
#include "platform/com/CLocalServerHost.h"

#include "platform/com/CComError.h"
#include "platform/com/CComObject.h"
#include "platform/com/ComClassObjects.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/IDispatch.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/MessageLoop.h"

#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::Diag;

namespace {

// The address follows the "Embedding" switch among the program's own arguments.
std::optional<std::string> EmbeddingAddress()
{
    auto cmdline = platform::ReadWholeFile("/proc/self/cmdline");
    if (!cmdline) return std::nullopt;
    std::vector<std::string_view> args;
    // Arguments are separated by zero bytes: "prog\0-Embedding\0addr\0" gives three entries, and
    // the final zero leaves an empty rest that ends the loop without adding a fourth.
    for (std::string_view rest = *cmdline; !rest.empty();) {
        size_t end = rest.find('\0');
        args.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    // Skips the program name and stops one short of the end, so a switch without a following
    // address is not matched. With three arguments only i = 1 is tried.
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        std::string_view a = args[i];
        if (a.size() > 1 && (a[0] == '-' || a[0] == '/') && platform::EqualsNoCase(a.substr(1), "Embedding"))
            return std::string(args[i + 1]);
    }
    return std::nullopt;
}

// The sink that the host advises on behalf of the lobby: each event becomes one packet.
class CEventForwarder : public CComObjectRoot, public IDispatch {
public:
    struct InterfaceMap {
        static void* Find(CEventForwarder* self, const IID& iid)
        {
            // The event interface is known only at run time, so it is compared with a member. A
            // source asking for it gets the same IDispatch pointer, and its events arrive through
            // Invoke.
            bool known = iid == IUnknown::iid || iid == IDispatch::iid || iid == self->m_eventIid;
            return known ? static_cast<IDispatch*>(self) : nullptr;
        }
    };

    CEventForwarder(std::weak_ptr<CLocalServerChannel> channel, uint32_t object, const IID& eventIid)
        : m_channel(std::move(channel)), m_object(object), m_eventIid(eventIid)
    {
    }
    // Set after construction because the cookie is the result of advising this very object.
    void SetCookie(DWORD cookie) { m_cookie = cookie; }

    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID&, const char* const*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // One way: the events' results are ignored, so the program never waits for the lobby.
    HRESULT Invoke(DISPID id, const IID&, LCID, uint16_t, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // The reference is weak because an event source may hold the forwarder longer than the
        // connection lasts; it must not keep the socket open.
        auto channel = m_channel.lock();
        if (!channel) return RPC_E_DISCONNECTED;
        CWireWriter w;
        // The cookie travels in the callId field. Together with the object number it is the key
        // under which the lobby finds its sink.
        PutHeader(w, {WireKind::Event, m_cookie, m_object, static_cast<uint32_t>(id)});
        if (!PutEventArgs(w, params ? *params : DISPPARAMS{})) {
            Diag("LocalServer: event %d has an argument that cannot cross to the lobby", id);
            return DISP_E_BADPARAMCOUNT;
        }
        // A lobby that reads nothing must not stop the program's main thread: the event is dropped.
        if (channel->Send(w.Bytes(), false)) return S_OK;
        Diag("LocalServer: event %d not delivered to the lobby", id);
        return RPC_E_DISCONNECTED;
    }

private:
    std::weak_ptr<CLocalServerChannel> m_channel;
    uint32_t m_object = 0;
    IID m_eventIid{};
    DWORD m_cookie = 0;
};

// The call a malformed request belongs to, as far as its bytes tell (0 when they do not).
uint32_t CallIdOf(std::string_view packet)
{
    CWireReader r(packet);
    uint32_t kind = 0, callId = 0;
    return r.Get(kind) && r.Get(callId) ? callId : 0;
}

std::unique_ptr<CLocalServerHost>& TheHost()
{
    // Stays empty in a program not started by the lobby. A host still present at process exit is
    // destroyed with this static, without Disconnect.
    static std::unique_ptr<CLocalServerHost> host;
    return host;
}

} // namespace

void CLocalServerHost::ConnectIfEmbedded()
{
    // A repeated call keeps the existing connection and the objects behind it.
    if (TheHost()) return;
    auto address = EmbeddingAddress();
    if (!address) return;
    sockaddr_un peer{};
    peer.sun_family = AF_UNIX;
    // Equal length is refused too, because the path needs room for its terminating zero: with
    // Linux's 108-byte sun_path, 107 characters is the longest address.
    if (address->size() >= sizeof peer.sun_path) {
        Diag("LocalServer: lobby address of %zu bytes is too long", address->size());
        return;
    }
    // copy writes no terminator; the zero comes from the value-initialised peer.
    address->copy(peer.sun_path, address->size());
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        Diag("LocalServer: cannot reach the lobby at %s", address->c_str());
        if (fd >= 0) ::close(fd);
        return;
    }
    TheHost() = std::make_unique<CLocalServerHost>(fd);
}

CLocalServerHost::CLocalServerHost(int fd) : m_channel(std::make_shared<CLocalServerChannel>(fd))
{
    // The callback captures this, so Disconnect calls Close, which removes the watch, before
    // destroying the host.
    m_watch = platform::MessageLoop::Main().WatchFd(fd, true, false, [this](bool, bool) { OnReadable(); });
}

// Only reached at the end of the run when no one revoked the class objects: the message
// loop may be gone already, so only the objects are released.
CLocalServerHost::~CLocalServerHost()
{
    for (auto& [id, object] : m_objects) ReleaseObject(object);
}

void CLocalServerHost::Disconnect()
{
    if (!TheHost()) return;
    // Close has to come before the reset, because the destructor releases objects but leaves the
    // watch in place.
    TheHost()->Close();
    TheHost().reset();
}

void CLocalServerHost::OnReadable()
{
    std::string packet;
    // Does not wait: a wake-up with nothing to read must not stall the main thread.
    switch (m_channel->Receive(packet, false)) {
    case CLocalServerChannel::Received::Packet: Handle(packet); break;
    case CLocalServerChannel::Received::Oversized:
        Diag("LocalServer: request over %zu bytes refused", kWireMaxPacket);
        // Even a refused request is answered, since the lobby blocks until a reply with its call
        // number arrives.
        Answer(CallIdOf(packet), {RPC_E_INVALID_DATAPACKET});
        break;
    case CLocalServerChannel::Received::Closed: Close(); break;
    case CLocalServerChannel::Received::Nothing: break;
    }
}

void CLocalServerHost::Handle(std::string_view packet)
{
    CWireReader r(packet);
    auto header = GetHeader(r);
    if (!header) {
        Diag("LocalServer: request of %zu bytes is shorter than its header", packet.size());
        Answer(CallIdOf(packet), {RPC_E_INVALID_DATAPACKET});
        return;
    }
    // Handled before the lookup because a Create request names no existing object.
    if (header->kind == WireKind::Create) {
        Answer(header->callId, Create(r));
        return;
    }
    auto it = m_objects.find(header->object);
    // This range check relies on the order of the WireKind values. It lets the default branch of
    // the switch below treat what remains as Unadvise.
    if (it == m_objects.end() || header->kind < WireKind::Call || header->kind > WireKind::Unadvise) {
        Diag("LocalServer: request kind %u for object %u refused", static_cast<unsigned>(header->kind), header->object);
        Answer(header->callId, {it == m_objects.end() ? CO_E_OBJNOTCONNECTED : RPC_E_INVALID_DATAPACKET});
        return;
    }
    Object& object = it->second;
    Reply reply;
    switch (header->kind) {
    case WireKind::Call:
        // A wrapper's COM error inside the call still gets its answer to the lobby.
        try {
            // The marshaller reads the arguments from r, already past the header, and makes the
            // call. It was chosen in Create for the same interface the pointer was requested as.
            reply.hr = object.marshaller->invoke(object.unknown, header->member, r);
        } catch (const CComError& e) {
            Diag("LocalServer: method %u raised %s", header->member, e.what());
            reply.hr = e.Error();
        }
        if (reply.hr == RPC_E_INVALID_DATAPACKET || reply.hr == DISP_E_MEMBERNOTFOUND)
            Diag("LocalServer: call of method %u with %zu bytes of arguments refused", header->member, r.Left());
        break;
    case WireKind::Release:
        // A Release with extra bytes is refused and leaves the object usable.
        if (r.AtEnd()) {
            // The reference points into the map entry, so the object is released before the entry
            // is erased.
            ReleaseObject(object);
            m_objects.erase(it);
        } else {
            reply.hr = RPC_E_INVALID_DATAPACKET;
        }
        break;
    case WireKind::Advise: reply = Advise(it->first, object, r); break;
    default: reply = r.AtEnd() ? Unadvise(object, header->member) : Reply{RPC_E_INVALID_DATAPACKET}; break;
    }
    Answer(header->callId, reply);
}

CLocalServerHost::Reply CLocalServerHost::Create(CWireReader& body)
{
    CLSID clsid{};
    IID iid{};
    if (!GetGuid(body, clsid) || !GetGuid(body, iid) || !body.AtEnd()) return {RPC_E_INVALID_DATAPACKET};
    // Looked up before anything is created, so an interface that cannot be marshalled costs no
    // object.
    const ComInterfaceMarshaller* marshaller = FindInterfaceMarshaller(iid);
    if (!marshaller) return {E_NOINTERFACE};
    CComPtr<IClassFactory> factory;
    HRESULT hr = GetRegisteredClassObject(clsid, IClassFactory::iid, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return {hr};
    CComPtr<IUnknown> object;
    // Although held as IUnknown, the pointer is the one returned for iid, which is what the
    // marshaller expects to be given.
    hr = factory->CreateInstance(nullptr, iid, reinterpret_cast<void**>(&object));
    if (FAILED(hr)) return {hr};
    // The counter only moves up, so short of wrapping, a stale number finds no object rather than
    // a newer one.
    uint32_t id = m_nextObject++;
    m_objects[id] = Object{std::move(object), marshaller, {}};
    return {S_OK, id, 0};
}

CLocalServerHost::Reply CLocalServerHost::Advise(uint32_t id, Object& object, CWireReader& body)
{
    IID eventIid{};
    if (!GetGuid(body, eventIid) || !body.AtEnd()) return {RPC_E_INVALID_DATAPACKET};
    CComPtr<IConnectionPointContainer> container;
    HRESULT hr = object.unknown->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container));
    CComPtr<IConnectionPoint> point;
    if (SUCCEEDED(hr)) hr = container->FindConnectionPoint(eventIid, &point);
    if (FAILED(hr)) return {hr};
    // The raw pointer is kept for SetCookie, which IDispatch lacks; it stays valid because sink
    // holds a reference until the function returns.
    auto* forwarder = new CComObject<CEventForwarder>(nullptr, m_channel, id, eventIid);
    CComPtr<IDispatch> sink(forwarder);
    DWORD cookie = 0;
    hr = point->Advise(sink, &cookie);
    if (FAILED(hr)) return {hr};
    forwarder->SetCookie(cookie);
    // The point is stored with its cookie because unadvising needs both, whether on request or
    // when the object is released.
    object.advised.push_back({std::move(point), cookie});
    return {S_OK, 0, cookie};
}

CLocalServerHost::Reply CLocalServerHost::Unadvise(Object& object, uint32_t cookie)
{
    for (auto it = object.advised.begin(); it != object.advised.end(); ++it) {
        if (it->cookie != cookie) continue;
        // Moved out and erased before the call, so nothing the object does inside Unadvise can
        // invalidate an iterator still in use.
        CComPtr<IConnectionPoint> point = std::move(it->point);
        object.advised.erase(it);
        return {point->Unadvise(cookie)};
    }
    return {CONNECT_E_NOCONNECTION};
}

void CLocalServerHost::Answer(uint32_t callId, const Reply& reply)
{
    CWireWriter w;
    PutHeader(w, {WireKind::Answer, callId, reply.object, reply.member});
    // The HRESULT is the whole body; the lobby drops an answer with anything after it.
    w.Put(reply.hr);
    // Unlike an event, an answer is sent waiting for buffer space, because dropping it would leave
    // the lobby blocked.
    m_channel->Send(w.Bytes());
}

void CLocalServerHost::ReleaseObject(Object& object)
{
    // Unadvised while the object is still referenced, so its connection points are told to let go
    // of the forwarders first.
    for (Advised& a : object.advised) a.point->Unadvise(a.cookie);
    object.advised.clear();
    object.unknown.Release();
}

// The lobby went away: its references go with it, as the original's rundown releases them.
void CLocalServerHost::Close()
{
    // Zeroing m_watch makes a second Close harmless, as when Disconnect follows a lobby that has
    // already gone.
    if (m_watch) platform::MessageLoop::Main().UnwatchFd(std::exchange(m_watch, 0));
    // Moved to a local first: if releasing an object leads back into Close, the nested call finds
    // an empty map and releases nothing twice.
    auto objects = std::move(m_objects);
    // A moved-from map has an unspecified state, so it is emptied explicitly.
    m_objects.clear();
    for (auto& [id, object] : objects) ReleaseObject(object);
}
