#pragma once
// The stand-in web server of the tests (standin_server.py) run as a child process on
// 127.0.0.1 with a port of the system's choosing. Fixture files are served from a document root
// (a test's own folder, or SitesFolder() / "<name>"); misbehaviours live under "/_standin/"
// (see the script). Every request's target and User-Agent is recorded.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace standin {

// tests/standin/sites in the source tree: the fixture sites of the providers and the maker.
std::filesystem::path SitesFolder();

struct Request {
    std::string method;
    std::string target;  // as sent: path and query ("/a/b?x=1")
    std::string userAgent;
    std::string ifModifiedSince;
    std::string acceptEncoding;
};

class Server {
  public:
    // Starts the server; an empty root serves only the behaviours. Check running().
    explicit Server(const std::filesystem::path& documentRoot = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool running() const { return port_ != 0; }
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    // baseUrl() joined to a path with one "/".
    std::string url(const std::string& path) const;

    // Requests received so far, oldest first.
    std::vector<Request> requests() const;
    // Waits until at least count requests have been recorded; false on timeout.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    // Forgets the requests recorded so far.
    void clearRequests();

  private:
    std::filesystem::path work_;  // port file and request log
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

}  // namespace standin
