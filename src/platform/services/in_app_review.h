#pragma once
// The app store's in-app review flow: ask for a flow, then launch it with the ticket the
// store returned. Whether the player wrote a review is never reported.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/pending.h"

namespace hop {

struct ReviewTicket {
    std::string id;
};

/// The answer to a review-flow request: a ticket, or the store's error.
struct ReviewFlowRequest {
    bool ok = false;
    ReviewTicket ticket;
    std::string error;
};

class InAppReview {
  public:
    virtual ~InAppReview() = default;
    virtual std::shared_ptr<Pending<ReviewFlowRequest>> requestReviewFlow() = 0;
    /// Completes with the store's error code once the flow is over (0 when none).
    virtual std::shared_ptr<Pending<int>> launchReviewFlow(const ReviewTicket& ticket) = 0;
    /// Once a frame (Services::poll): moves work on and completes what has finished.
    virtual void poll(float /*seconds*/) {}
};

/// A desktop machine has no app store: every request fails at once, saying so.
class NoStoreReview : public InAppReview {
  public:
    std::shared_ptr<Pending<ReviewFlowRequest>> requestReviewFlow() override;
    std::shared_ptr<Pending<int>> launchReviewFlow(const ReviewTicket& ticket) override;
};

/// The desktop's stand-in for the store's flow: a request answers after a while with a
/// ticket, or with the error it was given; a launched flow ends after the same while. Both
/// answers come through poll(), so the game's routines really wait for them.
class LocalStoreReview : public InAppReview {
  public:
    /// `error` empty: requests are granted a ticket.
    LocalStoreReview(float answerSeconds, std::string error);
    std::shared_ptr<Pending<ReviewFlowRequest>> requestReviewFlow() override;
    std::shared_ptr<Pending<int>> launchReviewFlow(const ReviewTicket& ticket) override;
    void poll(float seconds) override;

    int requests() const { return requests_; }
    /// Tickets launched so far, oldest first.
    const std::vector<std::string>& launched() const { return launched_; }

  private:
    struct Waiting {
        float left;
        std::function<void()> answer;
    };
    float answerSeconds_;
    std::string error_;
    int requests_ = 0;
    std::vector<std::string> launched_;
    std::vector<Waiting> waiting_;
};

}  // namespace hop
