/*
 * Serves HTTP on a loopback port from a background thread and shuts it down in the destructor.
 * Start binds before the thread begins, so the port is already known to Url once Start returns.
 * Handlers from NeverAnswer sleep on the condition variable until the destructor sets the shared
 * flag.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {

LocalHttpServer::LocalHttpServer() = default;

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Waiting handlers are woken before the join: the listening thread ends only after its
    // handlers return, so one still asleep would hang the destructor.
    released_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LocalHttpServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test HTTP server could not bind a port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

httplib::Server::Handler LocalHttpServer::NeverAnswer() {
    return [this](const httplib::Request&, httplib::Response&) {
        std::unique_lock lock(mutex_);
        // The flag is tested under the lock, so a handler that starts after the notify returns at
        // once.
        released_.wait(lock, [this] { return stopping_; });
    };
}

std::string LocalHttpServer::RefusedUrl(const std::string& path) {
    // Take a free port from the system and give it back unused: nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

} // namespace testing_support
