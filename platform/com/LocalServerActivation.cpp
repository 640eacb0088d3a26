/*
 * Starts the program registered for a class and returns a proxy for the object it creates. The
 * program gets the path of a one-time socket on its command line and must connect back; its
 * process id and user are checked before the connection is accepted. A Create request with the
 * class and interface ids then goes over that connection, and the object number in the answer is
 * bound to a proxy by the interface's marshaller. The socket's folder disappears when the call
 * returns, while the accepted connection lives on with the proxy.
 */
#include "platform/com/LocalServerActivation.h"

#include "platform/com/CComProxy.h"
#include "platform/com/CLocalServerConnection.h"
#include "platform/com/ComInterfaceMarshaller.h"
#include "platform/com/ComRegistry.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using platform::Diag;

namespace {

// The longest a program may take from its start to registering its class object.
constexpr int kStartTimeoutMs = 30000;

// Sole owner of a descriptor, with -1 for none; release() hands it on and leaves nothing for the
// destructor to close.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

// The folder and the socket in it, removed once the program is connected (or has failed).
class PrivateSocket {
public:
    // Each early return leaves m_listen at -1, which Ready() reports, and the destructor still
    // removes whatever was made by then.
    PrivateSocket()
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // A relative or unset runtime folder is ignored in favour of /tmp.
        std::string base = runtime && runtime[0] == '/' ? runtime : "/tmp";
        std::string pattern = base + "/qorb-com-XXXXXX";
        // Creates the folder with access for the owner only and writes the chosen name over the
        // X's in pattern.
        if (!::mkdtemp(pattern.data())) return;
        m_dir = pattern;
        m_path = m_dir + "/lobby";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must be shorter than the field, so that the zeroed rest of sun_path still ends
        // it.
        if (m_path.size() >= sizeof address.sun_path) return;
        m_path.copy(address.sun_path, m_path.size());
        // SOCK_SEQPACKET keeps the bounds of each message; SOCK_CLOEXEC keeps the started program
        // from inheriting the listening end.
        UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
        if (fd.get() < 0 || ::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
        if (::chmod(m_path.c_str(), 0600) != 0 || ::listen(fd.get(), 4) != 0) return;
        m_listen = fd.release();
    }
    ~PrivateSocket()
    {
        if (m_listen >= 0) ::close(m_listen);
        // The socket file goes first, because rmdir removes only an empty folder.
        if (!m_path.empty()) ::unlink(m_path.c_str());
        if (!m_dir.empty()) ::rmdir(m_dir.c_str());
    }
    PrivateSocket(const PrivateSocket&) = delete;
    PrivateSocket& operator=(const PrivateSocket&) = delete;

    bool Ready() const { return m_listen >= 0; }
    int Fd() const { return m_listen; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_dir;
    std::string m_path;
    int m_listen = -1;
};

// Accepts the connection of the started process itself; any other peer is turned away.
int AcceptProgram(const PrivateSocket& socket, pid_t pid, int pidFd)
{
    for (;;) {
        // The process descriptor becomes readable when the program ends, so an early exit is
        // noticed without waiting for the timeout.
        pollfd fds[2] = {{socket.Fd(), POLLIN, 0}, {pidFd, POLLIN, 0}};
        int ready = ::poll(fds, 2, kStartTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            Diag("LocalServer: the program did not connect within %d ms", kStartTimeoutMs);
            return -1;
        }
        // Looked at before the process descriptor: when both are ready, the waiting connection is
        // handled first.
        if (fds[0].revents & POLLIN) {
            UniqueFd peer(::accept4(socket.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
            ucred credentials{};
            socklen_t size = sizeof credentials;
            if (peer.get() >= 0 && ::getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
                credentials.pid == pid && credentials.uid == ::geteuid())
                return peer.release();
            Diag("LocalServer: a connection from process %d refused", static_cast<int>(credentials.pid));
            continue;
        }
        Diag("LocalServer: the program ended before it served the class");
        return -1;
    }
}

} // namespace

// Expects a non-null ppv, which CoCreateInstance has checked.
HRESULT CreateLocalServerInstance(const CLSID& clsid, const IID& iid, void** ppv)
{
    *ppv = nullptr;
    auto program = platform::ClassesValue("CLSID\\" + platform::FormatGuid(clsid) + "\\LocalServer32");
    if (!program || program->empty()) return REGDB_E_CLASSNOTREG;
    // Looked up before anything is started, so an interface that cannot cross processes costs no
    // program launch.
    const ComInterfaceMarshaller* marshaller = FindInterfaceMarshaller(iid);
    if (!marshaller) return E_NOINTERFACE;

    PrivateSocket socket;
    if (!socket.Ready()) {
        Diag("LocalServer: no private socket for the program: %s", std::strerror(errno));
        return CO_E_SERVER_EXEC_FAILURE;
    }
    std::string path = platform::NativePath(*program);
    std::string embedding = "-Embedding";
    std::string address = socket.Path();
    char* argv[] = {path.data(), embedding.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, hence strerror(rc).
    if (int rc = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
        Diag("LocalServer: cannot start %s: %s", path.c_str(), std::strerror(rc));
        return CO_E_SERVER_EXEC_FAILURE;
    }
    // The child has not been waited for yet, so its pid cannot have passed to another process.
    int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    int fd = pidFd >= 0 ? AcceptProgram(socket, pid, pidFd) : -1;
    if (fd < 0) {
        // A program that cannot serve the class is not left running behind the lobby's back.
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (pidFd >= 0) ::close(pidFd);
        return CO_E_SERVER_EXEC_FAILURE;
    }
    // From here on this function closes neither descriptor and no longer waits for the program;
    // the connection has been given all three.
    auto connection = std::make_shared<CLocalServerConnection>(fd, pid, pidFd);

    CWireWriter body;
    PutGuid(body, clsid);
    PutGuid(body, iid);
    auto answer = connection->Request({WireKind::Create, 0, 0, 0}, body.Bytes());
    if (FAILED(answer.hr)) return answer.hr;
    // The proxy side receives the last local reference to the connection.
    return marshaller->createProxy(std::move(connection), answer.object, ppv);
}

namespace platform {

// Tells a proxy from a local object by asking for IComProxy; a null object or one that does not
// answer it gives a null connection.
std::shared_ptr<CLocalServerConnection> LocalServerConnectionOf(IUnknown* object)
{
    CComPtr<IComProxy> proxy;
    if (!object || FAILED(object->QueryInterface(IComProxy::iid, reinterpret_cast<void**>(&proxy)))) return nullptr;
    return proxy->Connection();
}

} // namespace platform
