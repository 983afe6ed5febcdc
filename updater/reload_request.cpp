/*
 * Sends a message from the updater to a running program over a Unix stream socket.
 * InstanceChannelPath picks the socket's path. SendToProgram connects, waits for the program's
 * greeting line and then writes the message number as a decimal line. It returns false at the
 * first step that fails, and the Socket owner closes the descriptor.
 */
#include "updater/reload_request.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

std::string InstanceChannelPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        std::string folder = runtime;
        if (folder.back() != '/') folder += '/';
        return folder + "nimbrelle.sock";
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder + "nimbrelle-" + std::to_string(getuid()) + ".sock";
}

namespace {

// Owns a descriptor and closes it on destruction, so each early return in SendToProgram releases
// it.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
    }
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Reads one byte at a time so nothing past the greeting line is consumed. It stops at a newline or
// at 64 bytes, and the whole greeting must arrive within timeoutMs because all polls share one
// deadline.
bool ReadGreeting(int fd, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string greeting;
    while (greeting.find('\n') == std::string::npos && greeting.size() < 64) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        // A signal interrupting poll restarts the wait with the time left.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char c;
        const ssize_t n = recv(fd, &c, 1, 0);
        if (n <= 0) return false;
        greeting += c;
    }
    // Only the program's own channel: a stale or foreign socket gets nothing.
    return greeting.rfind("nimbrelle ", 0) == 0;
}

}  // namespace

bool SendToProgram(const std::string& path, uint32_t message, int timeoutMs) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero copied below.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.fd() < 0) return false;
    if (connect(socket.fd(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return false;
    if (!ReadGreeting(socket.fd(), timeoutMs)) return false;
    // Message 5, for instance, goes out as "5\n".
    const std::string line = std::to_string(message) + "\n";
    size_t done = 0;
    while (done < line.size()) {
        // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE, and a
        // partial send continues from done.
        const ssize_t n = send(socket.fd(), line.data() + done, line.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
