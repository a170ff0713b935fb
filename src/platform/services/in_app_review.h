#pragma once
// The app store's in-app review flow: ask for a flow, then launch it with the ticket the
// store returned. Whether the player wrote a review is never reported.
#include <memory>
#include <string>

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
};

/// A desktop machine has no app store: every request fails at once, saying so.
class NoStoreReview : public InAppReview {
  public:
    std::shared_ptr<Pending<ReviewFlowRequest>> requestReviewFlow() override;
    std::shared_ptr<Pending<int>> launchReviewFlow(const ReviewTicket& ticket) override;
};

}  // namespace hop
