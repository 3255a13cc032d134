/*
 * Runs web requests on one libcurl multi handle without blocking the frame. Start builds an easy
 * handle and adds it, OnPoll moves all of them on, and a transfer leaves through Complete when
 * curl is done with it or through Drop when it is cut short. Both take the handle out of the multi
 * handle, free it, erase the entry and only then call Finish on the request.
 */
#include "engine/net/internal/net_service.h"

#include "engine/base/log.h"
#include "engine/net/internal/curl_library.h"
#include "engine/net/web_request.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace engine {

// Held by unique_ptr because curl keeps raw pointers to it and to errorText; its address must not
// move when transfers_ grows.
struct NetService::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// Collects the body, refusing to grow it past the request's limit (curl then ends the transfer).
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<NetService::Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending: with a limit of 1000 and 900 bytes held, a chunk of 200 is refused
    // whole. Returning fewer bytes than were offered makes curl abort with a write error.
    if (transfer->request->bytes().size() + n > transfer->request->limits().maxBodyBytes) {
        transfer->overLimit = true;
        return 0;
    }
    transfer->request->AppendBody(data, n);
    return n;
}

std::string DescribeFailure(const CurlLibrary& curl, const NetService::Transfer& t, CURLcode code) {
    // The limit comes first, since curl itself would report the refusal in OnBody only as a failed
    // write. After that the transfer's own error text is preferred to the general text for the
    // code.
    if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return "the body is larger than the limit of " + std::to_string(t.request->limits().maxBodyBytes) + " bytes";
    if (t.errorText[0] != '\0') return t.errorText;
    return curl.easy_strerror(code);
}

} // namespace

NetService::NetService() {
    const char* whyNot = nullptr;
    curl_ = OpenCurlLibrary(whyNot);
    if (!curl_) {
        unavailable_ = whyNot;
        Log("net", unavailable_ + "; web requests fail");
        return;
    }
    multi_ = curl_->multi_init();
}

NetService::~NetService() {
    // The easy handles have to leave the multi handle before it is cleaned up. Each Drop shortens
    // the list, and taking the last entry moves no others.
    while (!transfers_.empty())
        Drop(transfers_.size() - 1, "the engine stopped");
    if (multi_) curl_->multi_cleanup(Multi(multi_));
}

// Every early return finishes the request, so a caller waiting for it to be done is not left
// hanging.
void NetService::Start(const std::shared_ptr<WebRequest>& request) {
    if (!enabled_) {
        request->Finish("no network: the network is switched off", 0);
        return;
    }
    if (!curl_) {
        request->Finish("could not start a web request: " + unavailable_, 0);
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    CURL* easy = curl_->easy_init();
    if (!easy || !multi_) {
        if (easy) curl_->easy_cleanup(easy);
        request->Finish("could not start a web request", 0);
        return;
    }
    transfer->easy = easy;
    const WebRequestLimits& limits = request->limits();
    curl_->easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    // Lets OnPoll get from a finished easy handle back to its Transfer.
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The file scheme is allowed here for addresses such as those WebRequest::FileUrl builds.
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A redirect may only move between web addresses, never onto a local file.
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Stops a transfer early when the size is announced; OnBody covers bodies whose size is not
    // known beforehand or grows on decoding.
    curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // decoded bytes count against the limit
    curl_->easy_setopt(easy, CURLOPT_USERAGENT, "HeroDrive/1.0");
    // The entry joins transfers_ only once curl has accepted the handle, so Complete and Drop can
    // rely on every entry being in the multi handle.
    if (curl_->multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_->easy_cleanup(easy);
        request->Finish("could not start a web request", 0);
        return;
    }
    transfers_.push_back(std::move(transfer));
}

void NetService::OnPoll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_->multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        // The result is passed by value because the message does not outlive the removal of its
        // handle in Complete.
        if (transfer) Complete(*transfer, message->data.result);
    }
}

void NetService::Complete(Transfer& transfer, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Stays 0 when there is no HTTP response, as with a file address, so such a transfer passes
    // the status check below.
    curl_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    if (code != CURLE_OK)
        error = DescribeFailure(*curl_, transfer, code);
    else if (status >= 400)
        error = "HTTP " + std::to_string(status);
    if (!error.empty()) Log("net", transfer.request->url() + ": " + error);
    // Keeps the request alive past the erase, which destroys the Transfer. The error text was
    // built earlier for the same reason: it reads that Transfer's buffer.
    std::shared_ptr<WebRequest> request = transfer.request;
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t.get() == &transfer; });
    curl_->multi_remove_handle(Multi(multi_), transfer.easy);
    curl_->easy_cleanup(transfer.easy);
    transfers_.erase(it);
    request->Finish(std::move(error), status);
}

void NetService::Drop(std::size_t index, const char* why) {
    Transfer& transfer = *transfers_[index];
    curl_->multi_remove_handle(Multi(multi_), transfer.easy);
    curl_->easy_cleanup(transfer.easy);
    std::shared_ptr<WebRequest> request = std::move(transfer.request);
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
    request->Finish(why, 0);
}

void NetService::SetEnabled(bool enabled) {
    // Set before the running transfers are dropped, so that Start already refuses new ones.
    enabled_ = enabled;
    if (enabled) return;
    while (!transfers_.empty())
        Drop(transfers_.size() - 1, "no network: the network is switched off");
}

} // namespace engine
