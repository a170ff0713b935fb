#pragma once
// Web GET requests awaited from timed routines (the daily reward's reachability probe and
// world-time query).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/pending.h"

namespace hop {

struct WebReply {
    /// The request never got an HTTP answer (no network, unknown host, refused, timed out).
    /// Any HTTP status, 404 included, is an answer.
    bool networkError = false;
    int status = 0;
    std::string body;
    /// What went wrong, for the log, when networkError is set.
    std::string error;
};

class WebClient {
  public:
    virtual ~WebClient() = default;
    /// Starts a GET of `url`; the reply completes later (or at once).
    virtual std::shared_ptr<Pending<WebReply>> get(std::string_view url) = 0;
    /// Once a frame (Services::poll): moves work on and completes what has finished.
    virtual void poll(float /*seconds*/) {}
};

/// Answers from a table of served addresses and reports every other address as a network
/// error, at once. The desktop build's client until a real one is wired in, and the one
/// tests feed replies through.
class LocalWebClient : public WebClient {
  public:
    std::shared_ptr<Pending<WebReply>> get(std::string_view url) override;
    /// From now on a GET of `url` answers `status` with `body`.
    void serve(std::string url, std::string body, int status = 200);
    /// Addresses asked for so far, oldest first.
    const std::vector<std::string>& requested() const { return requested_; }

  private:
    std::map<std::string, WebReply, std::less<>> served_;
    std::vector<std::string> requested_;
};

}  // namespace hop
