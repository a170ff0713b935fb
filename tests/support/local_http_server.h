#pragma once
// A small HTTP server on 127.0.0.1 for the web tests, on a thread of its own (the test's,
// never the game's). Each path is given a way to answer: a status and body, after a delay,
// never, with bytes that are not HTTP, or with a body of a given size.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hop::testing {

class LocalHttpServer {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        bool never = false;    // hold the connection open, say nothing
        bool garbage = false;  // reply with bytes that are no HTTP at all
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    void answer(const std::string& path, Answer answer);
    void answer(const std::string& path, int status, std::string body) {
        answer(path, Answer{status, std::move(body)});
    }
    /// Paths asked for so far, oldest first (paths with no answer get 404).
    std::vector<std::string> requests() const;
    /// Connections that are open now.
    int openConnections() const { return open_.load(); }

  private:
    void run();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> open_{0};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace hop::testing
