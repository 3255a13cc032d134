#pragma once
// NetService: the engine's one libcurl multi handle. Requests are added when they start and
// progressed without blocking in every frame's poll step; finished ones are handed their result.
#include "engine/core/internal/subsystem.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequest;
struct CurlLibrary;

class NetService : public Subsystem {
public:
    NetService();
    ~NetService() override;
    NetService(const NetService&) = delete;
    NetService& operator=(const NetService&) = delete;

    // Starts the transfer of `request` (or fails it at once when it cannot start).
    void Start(const std::shared_ptr<WebRequest>& request);
    // Step 7: moves every running transfer on without waiting and finishes the completed ones.
    void OnPoll() override;

    // Off fails every running transfer and every later one, as without a network.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    std::size_t runningCount() const { return transfers_.size(); }

    struct Transfer; // one running transfer: its curl handle and its request

private:
    void Complete(Transfer& transfer, int curlCode);
    void Drop(std::size_t index, const char* why);

    const CurlLibrary* curl_ = nullptr; // nullptr when libcurl could not be opened
    std::string unavailable_;           // why it could not
    void* multi_ = nullptr;             // CURLM*, owned
    std::vector<std::unique_ptr<Transfer>> transfers_;
    bool enabled_ = true;
};

} // namespace engine
