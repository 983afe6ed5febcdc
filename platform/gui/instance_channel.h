#pragma once
// The per-user local socket through which a second start talks to the running instance (show,
// reload, close for a replacement start). The running instance listens; a second start connects,
// learns the running process id from the greeting and sends message numbers, one per line.
// A socket left behind by a killed process is detected (nobody answers) and replaced.
// Connections from other users are refused.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;

namespace platform {

// $XDG_RUNTIME_DIR/<name>.sock, or <temp>/<name>-<uid>.sock without a runtime folder.
std::string InstanceSocketPath(const std::string& name);

class InstanceServer {
  public:
    using Receiver = std::function<void(uint32_t message)>;

    InstanceServer();
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    // Starts listening; false when a live instance already listens there (or on error).
    bool Listen(const std::string& path, Receiver receiver);
    bool IsListening() const { return listenFd_ >= 0; }
    // Stops listening and removes the socket file when it is still ours.
    void Close();

  private:
    struct Client;
    void Accept();
    void ReadClient(int fd);
    void DropClient(int fd);

    std::string path_;
    int listenFd_ = -1;
    ino_t inode_ = 0;
    Receiver receiver_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::map<int, std::unique_ptr<Client>> clients_;
};

// The running instance, as a second start sees it.
class InstancePeer {
  public:
    ~InstancePeer();
    InstancePeer(const InstancePeer&) = delete;
    InstancePeer& operator=(const InstancePeer&) = delete;

    // Null when no live instance listens at the path (waits at most timeoutMs for its greeting).
    static std::unique_ptr<InstancePeer> Connect(const std::string& path, int timeoutMs = 2000);

    bool Send(uint32_t message);
    pid_t pid() const { return pid_; }
    // Waits until the running process has ended; false when it still runs after timeoutMs.
    bool WaitForExit(int timeoutMs);

  private:
    InstancePeer(int fd, pid_t pid) : fd_(fd), pid_(pid) {}
    int fd_;
    pid_t pid_;
};

// Sends one message to the running instance; false when none runs.
bool SendToRunningInstance(const std::string& path, uint32_t message);

}  // namespace platform
