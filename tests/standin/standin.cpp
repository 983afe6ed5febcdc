#include "tests/standin/standin.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

// Passed to posix_spawnp so that the child gets this process's current environment.
extern char** environ;

namespace standin {

namespace {

std::filesystem::path ScriptPath() {
    return std::filesystem::path(NIMBRELLE_SOURCE_DIR) / "tests" / "standin" / "standin_server.py";
}

std::filesystem::path MakeWorkFolder() {
    // mkdtemp overwrites the trailing XXXXXX in place, so the string must be writable, and
    // afterwards it holds the created folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "standin-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

std::string ReadAll(const std::filesystem::path& path) {
    // A missing or unreadable file gives an empty string rather than an error, and the polling
    // loops treat that as not ready yet.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::filesystem::path SitesFolder() {
    return std::filesystem::path(NIMBRELLE_SOURCE_DIR) / "tests" / "standin" / "sites";
}

Server::Server(const std::filesystem::path& documentRoot) {
    work_ = MakeWorkFolder();
    // Without a work folder there is nowhere to put the port file, so no child is started and
    // running() stays false.
    if (work_.empty()) return;
    const std::string portFile = (work_ / "port").string();
    const std::string log = (work_ / "requests.log").string();
    const std::string script = ScriptPath().string();
    const std::string root = documentRoot.string();
    std::vector<std::string> args = {"python3", script, "--port-file", portFile, "--log", log};
    if (!root.empty()) {
        args.push_back("--root");
        args.push_back(root);
    }
    // posix_spawnp needs a null-terminated array of mutable char pointers, and these point into
    // args, which lives past the spawn call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null, while its standard error stays shared with
    // the test.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // On a failed spawn pid_ stays -1, so the destructor neither signals nor waits.
    if (rc != 0) return;
    pid_ = pid;

    // If 15 seconds pass without a port, the child is left running with port_ 0, and the
    // destructor still stops it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = ReadAll(portFile);
        // The trailing newline marks a complete write. A partly written file, such as "435" of
        // "43517\n", is skipped until a later poll.
        if (!text.empty() && text.back() == '\n') {
            port_ = static_cast<uint16_t>(std::stoi(text));
            return;
        }
        int status = 0;
        // WNOHANG checks without blocking whether the child has already exited, for example on a
        // script error. It is reaped here and pid_ is reset, so the destructor does not signal a
        // dead process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Server::~Server() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting reaps the stopped child, so no zombie process is left behind.
        waitpid(pid_, &status, 0);
    }
    if (!work_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(work_, ignored);
    }
}

std::string Server::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string Server::url(const std::string& path) const {
    // A "/" is added only when the path lacks a leading one. url("a") and url("/a") both give
    // ".../a", and url("") gives ".../".
    return baseUrl() + (path.empty() || path[0] != '/' ? "/" : "") + path;
}

std::vector<Request> Server::requests() const {
    std::vector<Request> list;
    std::istringstream in(ReadAll(work_ / "requests.log"));
    // Lines with fewer than two tabs are skipped, and trailing fields that are missing stay empty.
    // For example, "GET\t/x?y=1\tAgent" gives method "GET", target "/x?y=1" and userAgent "Agent".
    for (std::string line; std::getline(in, line);) {
        Request r;
        const auto a = line.find('\t');
        const auto b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        r.method = line.substr(0, a);
        r.target = line.substr(a + 1, b - a - 1);
        // User-Agent, If-Modified-Since and Accept-Encoding follow, separated by tabs.
        std::vector<std::string*> rest = {&r.userAgent, &r.ifModifiedSince, &r.acceptEncoding};
        size_t from = b + 1;
        for (std::string* field : rest) {
            const auto tab = line.find('\t', from);
            *field = line.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        list.push_back(r);
    }
    return list;
}

bool Server::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The count is checked before the deadline, so one last check happens before false is
        // returned. Each 10 ms poll rereads the whole log.
        if (requests().size() >= count) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Server::clearRequests() {
    // The temporary stream opens with trunc and closes at once. This leaves an empty log, so
    // requests() returns nothing until new lines are written.
    std::ofstream(work_ / "requests.log", std::ios::trunc);
}

}  // namespace standin
