/*
 * Runs a per-user Unix stream socket between instances. Listen claims the socket file under a lock
 * file, replaces a file no process answers on, and then accepts connections through Qt socket
 * notifiers. Each same-user client first gets a greeting line holding the server's process id,
 * then sends decimal message numbers one per line, and each number goes to the receiver. On the
 * other side, Connect reads that greeting, Send writes numbers, and WaitForExit waits until the
 * connection closes and the process is gone.
 */
#include "platform/gui/instance_channel.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace platform {

namespace {

constexpr size_t kMaxLine = 32;

// Fails when the path is empty or too long to fit in sun_path together with its terminating NUL.
bool MakeAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address->sun_path)) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Returns a connected blocking descriptor, or -1 when the path is unusable or nobody accepts on
// it.
int ConnectTo(const std::string& path) {
    sockaddr_un address;
    if (!MakeAddress(path, &address)) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Loops because send may write only part of the text. MSG_NOSIGNAL turns a closed peer into an
// error return instead of SIGPIPE.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// True while the process exists and is not a zombie waiting for its parent.
bool ProcessAlive(pid_t pid) {
    if (pid <= 0) return false;
    // Only ESRCH counts as gone; EPERM still means the process exists.
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content;
    if (!std::getline(stat, content)) return false;
    const auto paren = content.rfind(')');
    // The state letter follows the last ')' and one space, because the command name may itself
    // hold parentheses. For "42 (a) b) S ..." the state is S. A line of unexpected shape is taken
    // as alive.
    if (paren == std::string::npos || paren + 2 >= content.size()) return true;
    const char state = content[paren + 2];
    return state != 'Z' && state != 'X';
}

// Time left until the deadline, clamped at 0 so poll returns at once once it has passed.
int Milliseconds(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Holds <socket path>.lock while a start claims the socket: the check for a live owner, the
// removal of a dead one's file, bind and listen are one step for concurrent starts. A lock that
// stays taken longer than the wait is ignored, as a lock that cannot be opened is.
class ClaimLock {
  public:
    // Retries every 10 ms for up to 3 seconds. On timeout or any other error it closes the file
    // and goes on without the lock.
    explicit ClaimLock(const std::string& socketPath) {
        fd_ = open((socketPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= deadline) {
                close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ClaimLock() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock; the file stays for the next start
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace

// With XDG_RUNTIME_DIR=/run/user/1000 and name "app" this gives /run/user/1000/app.sock. With
// neither variable set and uid 1000 it gives /tmp/app-1000.sock; the uid keeps users apart in a
// shared folder.
std::string InstanceSocketPath(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        std::string folder = runtime;
        if (folder.back() != '/') folder += '/';
        return folder + name + ".sock";
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder + name + "-" + std::to_string(getuid()) + ".sock";
}

// Holds a partial line between reads and the notifier that triggers ReadClient for this
// descriptor.
struct InstanceServer::Client {
    std::unique_ptr<QSocketNotifier> notifier;
    std::string buffer;
};

InstanceServer::InstanceServer() = default;
InstanceServer::~InstanceServer() {
    Close();
}

bool InstanceServer::Listen(const std::string& path, Receiver receiver) {
    // Drops any earlier socket and clients first, so Listen may be called again.
    Close();
    sockaddr_un address;
    if (!MakeAddress(path, &address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // Held until Listen returns, so the liveness probe, unlink and bind below are not interleaved
    // with another start.
    const ClaimLock claim(path);
    // Mask 0077 makes bind create the socket file readable and writable by its owner only; the old
    // mask is restored on every path.
    const mode_t oldMask = umask(0077);
    int rc = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    if (rc != 0 && errno == EADDRINUSE) {
        // Somebody's socket file: alive when it answers, left behind by a dead process when not.
        const int probe = ConnectTo(path);
        // Something answered, so a live instance owns the socket and this one must not take it
        // over.
        if (probe >= 0) {
            close(probe);
            umask(oldMask);
            close(fd);
            return false;
        }
        struct stat info;
        // lstat does not follow links, so only an actual socket file is removed.
        if (lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) unlink(path.c_str());
        rc = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    umask(oldMask);
    if (rc != 0 || listen(fd, 8) != 0) {
        close(fd);
        return false;
    }
    struct stat info;
    // The inode lets Close tell whether the file at the path is still the one bound here.
    inode_ = stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    path_ = path;
    listenFd_ = fd;
    receiver_ = std::move(receiver);
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Accept(); });
    return true;
}

void InstanceServer::Close() {
    notifier_.reset();
    if (listenFd_ >= 0) {
        // Remove the file only while it is ours: a replacing instance may have bound anew.
        struct stat info;
        if (!path_.empty() && stat(path_.c_str(), &info) == 0 && info.st_ino == inode_)
            unlink(path_.c_str());
        close(listenFd_);
        listenFd_ = -1;
    }
    while (!clients_.empty()) DropClient(clients_.begin()->first);
}

void InstanceServer::Accept() {
    for (;;) {
        // Takes every pending connection; the socket is non-blocking, so accept4 fails once none
        // is left.
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        ucred credentials{};
        socklen_t length = sizeof(credentials);
        // Drops any peer whose credentials cannot be read or whose uid differs from this
        // process's.
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
            credentials.uid != getuid()) {
            close(fd);
            continue;
        }
        // The greeting is written before the client is registered; Connect reads it to learn this
        // process id.
        WriteAll(fd, "nimbrelle " + std::to_string(getpid()) + "\n");
        auto client = std::make_unique<Client>();
        client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(client->notifier.get(), &QSocketNotifier::activated,
                         [this, fd] { ReadClient(fd); });
        clients_[fd] = std::move(client);
    }
}

void InstanceServer::ReadClient(int fd) {
    auto it = clients_.find(fd);
    if (it == clients_.end()) return;
    char chunk[64];
    const ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
    // Nothing to read yet; keep the client and wait for the next notification.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
        DropClient(fd);
        return;
    }
    std::string& buffer = it->second->buffer;
    buffer.append(chunk, static_cast<size_t>(n));
    size_t newline;
    while ((newline = buffer.find('\n')) != std::string::npos) {
        const std::string line = buffer.substr(0, newline);
        buffer.erase(0, newline + 1);
        char* end = nullptr;
        const unsigned long message = std::strtoul(line.c_str(), &end, 10);
        // Each line must be all decimal digits and fit 32 bits: "7" delivers 7, while "7x" or an
        // empty line drops the client.
        if (line.empty() || *end != '\0' || message > 0xFFFFFFFFul) {
            DropClient(fd);  // not our protocol
            return;
        }
        if (receiver_) receiver_(static_cast<uint32_t>(message));
        // The receiver may drop this client, for example by calling Close, which frees the buffer;
        // stop as soon as it is gone.
        if (clients_.find(fd) == clients_.end()) return;
    }
    // Left-over text beyond 32 bytes with no newline drops the client, so one peer cannot grow the
    // buffer without limit.
    if (buffer.size() > kMaxLine) DropClient(fd);
}

void InstanceServer::DropClient(int fd) {
    auto it = clients_.find(fd);
    if (it == clients_.end()) return;
    // The notifier is destroyed before the descriptor is closed, so it never watches a closed
    // descriptor.
    it->second->notifier.reset();
    clients_.erase(it);
    close(fd);
}

InstancePeer::~InstancePeer() {
    if (fd_ >= 0) close(fd_);
}

std::unique_ptr<InstancePeer> InstancePeer::Connect(const std::string& path, int timeoutMs) {
    const int fd = ConnectTo(path);
    if (fd < 0) return nullptr;
    // The greeting names the running process.
    std::string greeting;
    // Reads one byte at a time so nothing after the greeting line is consumed. It stops at a
    // newline, at 64 bytes, or when the deadline passes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (greeting.find('\n') == std::string::npos && greeting.size() < 64) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, Milliseconds(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char c;
        const ssize_t n = recv(fd, &c, 1, 0);
        if (n <= 0) break;
        greeting += c;
    }
    pid_t pid = 0;
    if (greeting.rfind("nimbrelle ", 0) == 0)
        pid = static_cast<pid_t>(std::atoi(greeting.c_str() + 10));
    if (pid <= 0) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstancePeer>(new InstancePeer(fd, pid));
}

bool InstancePeer::Send(uint32_t message) {
    return fd_ >= 0 && WriteAll(fd_, std::to_string(message) + "\n");
}

bool InstancePeer::WaitForExit(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The connection ends when the running instance shuts its channel or dies.
    while (fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, Milliseconds(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[64];
        const ssize_t n = recv(fd_, chunk, sizeof(chunk), 0);
        if (n <= 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    // The socket can close before the process has fully ended, so its liveness is checked every 20
    // ms until the same deadline.
    while (ProcessAlive(pid_)) {
        if (Milliseconds(deadline) == 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool SendToRunningInstance(const std::string& path, uint32_t message) {
    auto peer = InstancePeer::Connect(path);
    return peer && peer->Send(message);
}

}  // namespace platform
