#pragma once
// The result of a device operation that completes later (a web reply, a review ticket). A
// timed routine waits for it frame by frame:
//   auto reply = web.get(url);
//   while (!reply->done()) co_await NextFrame{};
// Whoever serves the operation completes it once, on the main thread.
#include <memory>
#include <optional>
#include <utility>

namespace hop {

template <class T>
class Pending {
  public:
    /// One that is already complete (local services answer at once).
    static std::shared_ptr<Pending> completed(T value) {
        auto p = std::make_shared<Pending>();
        p->complete(std::move(value));
        return p;
    }

    bool done() const { return value_.has_value(); }
    /// The outcome; only valid once done().
    const T& result() const { return *value_; }
    /// The first completion wins: a late second answer (a timeout racing the reply) is dropped.
    void complete(T value) {
        if (!value_) value_ = std::move(value);
    }

  private:
    std::optional<T> value_;
};

}  // namespace hop
