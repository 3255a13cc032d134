#pragma once
// WebRequest: one GET of an http(s):// or file:// address, progressed by the frame loop (no thread
// of the game waits). A routine `co_await`s it, then reads error(), text(), bytes() or texture().
// TLS is verified, connect and total time are limited, the body is capped, redirects are limited
// (and never lead off the web), and an HTTP status of 400 or more is an error.
#include "engine/core/async_operation.h"
#include "engine/graphics/texture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebRequestLimits {
    long connectTimeoutMs = 10'000;        // reaching the server
    long totalTimeoutMs = 30'000;          // the whole exchange, redirects included
    std::size_t maxBodyBytes = 8 << 20;    // a longer body fails the request
    int maxRedirects = 5;                  // more fail the request
    std::size_t maxPictureBytes = 4 << 20; // texture() refuses larger bodies
};

class WebRequest : public AsyncOperation {
public:
    // Starts a GET of `url` at once; it finishes in a later frame. Only http, https and file
    // addresses are fetched; any other one fails with an error. With the network switched off
    // every request fails as it would without a network.
    static std::shared_ptr<WebRequest> Get(std::string url, const WebRequestLimits& limits = {});
    // The file:// address of a local file, with the characters an address cannot hold escaped.
    static std::string FileUrl(const std::filesystem::path& path);

    bool isDone() const override { return done_; }
    // Empty while running and on success; otherwise one line saying what went wrong.
    const std::string& error() const { return error_; }
    // The body as received (empty until done, and after a failure).
    std::string_view text() const { return {reinterpret_cast<const char*>(body_.data()), body_.size()}; }
    std::span<const std::uint8_t> bytes() const { return body_; }
    // The body decoded as a picture, or nullptr: only a successful body that is PNG or JPEG by its
    // signature and within maxPictureBytes is decoded (an error page never becomes a picture).
    // Decoded once; later calls return the same texture.
    TexturePtr texture() const;
    // The HTTP status of the last response (0 for file:// and when none arrived).
    long responseCode() const { return responseCode_; }
    const std::string& url() const { return url_; }
    const WebRequestLimits& limits() const { return limits_; }

    // Called by the request machinery only.
    WebRequest(std::string url, const WebRequestLimits& limits);
    void AppendBody(const char* data, std::size_t size);
    void Finish(std::string error, long responseCode);

private:
    std::string url_;
    WebRequestLimits limits_;
    std::vector<std::uint8_t> body_;
    std::string error_;
    long responseCode_ = 0;
    bool done_ = false;
    mutable bool textureTried_ = false;
    mutable TexturePtr texture_;
};

namespace Network {
// The switch behind scripts' `network on|off`: off fails every request at once (file:// too)
// and makes the device report no reachability; on restores both. On at start.
void SetEnabled(bool enabled);
bool IsEnabled();
} // namespace Network

} // namespace engine
