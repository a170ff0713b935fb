#include "platform/services/in_app_review.h"

namespace hop {

std::shared_ptr<Pending<ReviewFlowRequest>> NoStoreReview::requestReviewFlow() {
    ReviewFlowRequest answer;
    answer.error = "no app store to review in on this build";
    return Pending<ReviewFlowRequest>::completed(std::move(answer));
}

std::shared_ptr<Pending<int>> NoStoreReview::launchReviewFlow(const ReviewTicket& /*ticket*/) {
    // No ticket can have come from here; a foreign one has nothing to launch.
    constexpr int kNoStore = 1;
    return Pending<int>::completed(kNoStore);
}

}  // namespace hop
