/*
 * Holds one request's address, limits, body and result. Get hands the request to NetService, which
 * fills it through AppendBody and closes it with Finish; texture() then decodes the body on first
 * demand.
 */
#include "engine/net/web_request.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/net/internal/net_service.h"
#include "engine/net/picture_signature.h"

#include <cstdio>

namespace engine {

namespace {
NetService& Service() { return Engine::Current().Service<NetService>(); }

bool IsUnreserved(unsigned char c) {
    // The slash is kept so that a path's separators survive the escaping.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}
} // namespace

WebRequest::WebRequest(std::string url, const WebRequestLimits& limits) : url_(std::move(url)), limits_(limits) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, const WebRequestLimits& limits) {
    // Shared with NetService while the transfer runs. If it cannot start, the request is already
    // done, with an error, when Get returns.
    auto request = std::make_shared<WebRequest>(std::move(url), limits);
    Service().Start(request);
    return request;
}

std::string WebRequest::FileUrl(const std::filesystem::path& path) {
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().generic_string();
    std::string url = "file://";
    for (unsigned char c : absolute) {
        if (IsUnreserved(c)) {
            url += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

void WebRequest::AppendBody(const char* data, std::size_t size) {
    body_.insert(body_.end(), reinterpret_cast<const std::uint8_t*>(data),
                 reinterpret_cast<const std::uint8_t*>(data) + size);
}

void WebRequest::Finish(std::string error, long responseCode) {
    error_ = std::move(error);
    responseCode_ = responseCode;
    if (!error_.empty()) {
        body_.clear(); // a failed request has no body to read: an error page is not content
        body_.shrink_to_fit();
    }
    // Set last, once error, status and body are final.
    done_ = true;
}

TexturePtr WebRequest::texture() const {
    // Asking too early is not counted as the one try, so a later call can still decode.
    if (!done_) return nullptr;
    if (textureTried_) return texture_;
    // Marked before the checks, so a refusal is logged once and later calls return the same null.
    textureTried_ = true;
    if (!error_.empty()) return nullptr;
    // Size and signature are checked first, so a refused body never reaches the decoder.
    if (body_.size() > limits_.maxPictureBytes) {
        Log("net", url_ + ": picture refused, " + std::to_string(body_.size()) + " bytes is over the limit");
        return nullptr;
    }
    if (SniffPictureFormat(body_) == PictureFormat::None) {
        Log("net", url_ + ": picture refused, the body is neither PNG nor JPEG");
        return nullptr;
    }
    std::string whyNot;
    texture_ = Texture::FromBytes(body_, &whyNot, url_);
    if (!texture_) Log("net", url_ + ": picture refused, " + whyNot);
    return texture_;
}

namespace Network {
void SetEnabled(bool enabled) { Service().SetEnabled(enabled); }
bool IsEnabled() { return Service().enabled(); }
} // namespace Network

} // namespace engine
