#pragma once
// A real HTTP server on 127.0.0.1 for tests of web requests: routes are added to `server()`
// before Start(); it listens on a free port in its own thread until destroyed.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // Binds a free port and serves in the background; returns once it accepts connections.
    void Start();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(const std::string& path) const;
    // A handler that never answers until the server goes away (for time-limit tests).
    httplib::Server::Handler NeverAnswer();
    // An address on 127.0.0.1 where nothing listens, so a connection is refused.
    static std::string RefusedUrl(const std::string& path = "/");

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

} // namespace testing_support
