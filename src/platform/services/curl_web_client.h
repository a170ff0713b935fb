#pragma once
// The real web client: GETs over http and https run by libcurl's multi interface, moved on
// once a frame by Services::poll on the main thread, so no thread is started and nothing
// ever waits. Every transfer has a connect timeout, a total timeout and a cap on the body;
// a reply that breaks one is a network error. A transfer whose reply nobody holds any more
// (its routine ended, its scene unloaded) is dropped at the next poll.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/web_client.h"

namespace hop {

struct WebLimits {
    int connectTimeoutMs = 5000;
    int totalTimeoutMs = 10000;
    long maxBodyBytes = 64 * 1024;
};

class CurlWebClient : public WebClient {
  public:
    explicit CurlWebClient(WebLimits limits = {});
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    /// Only http:// and https:// addresses are fetched; any other is a network error at once.
    std::shared_ptr<Pending<WebReply>> get(std::string_view url) override;
    void poll(float seconds) override;

    /// Transfers still under way.
    int inFlight() const { return static_cast<int>(transfers_.size()); }

  private:
    struct Transfer;
    void finish(Transfer& transfer, int curlCode);

    WebLimits limits_;
    void* multi_ = nullptr;  // CURLM
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace hop
