/*
 * Answers review requests and launches on a desktop, either at once with a failure or after a
 * delay. The delayed kind queues a callback with its remaining seconds, hands the caller a pending
 * result, and completes it from poll(). The caller has to keep that result, since the queue refers
 * to it only weakly.
 */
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

LocalStoreReview::LocalStoreReview(float answerSeconds, std::string error)
    : answerSeconds_(answerSeconds), error_(std::move(error)) {}

std::shared_ptr<Pending<ReviewFlowRequest>> LocalStoreReview::requestReviewFlow() {
    auto pending = std::make_shared<Pending<ReviewFlowRequest>>();
    // Captured by value, so a ticket names its own request even when others are made before it is
    // answered: the second request gets "local-review-2".
    const int number = ++requests_;
    std::weak_ptr<Pending<ReviewFlowRequest>> weak = pending;
    waiting_.push_back({answerSeconds_, [this, weak, number] {
                            auto p = weak.lock();
                            if (!p) return;
                            ReviewFlowRequest answer;
                            answer.ok = error_.empty();
                            answer.error = error_;
                            if (answer.ok)
                                answer.ticket.id = "local-review-" + std::to_string(number);
                            p->complete(std::move(answer));
                        }});
    return pending;
}

std::shared_ptr<Pending<int>> LocalStoreReview::launchReviewFlow(const ReviewTicket& ticket) {
    auto pending = std::make_shared<Pending<int>>();
    launched_.push_back(ticket.id);
    std::weak_ptr<Pending<int>> weak = pending;
    waiting_.push_back({answerSeconds_, [weak] {
                            if (auto p = weak.lock()) p->complete(0);
                        }});
    return pending;
}

void LocalStoreReview::poll(float seconds) {
    std::vector<std::function<void()>> due;
    for (Waiting& w : waiting_) {
        // With 0.5 seconds to wait and frames of 0.2, the remainder goes 0.3, 0.1, -0.1, so the
        // third poll answers.
        w.left -= seconds;
        if (w.left <= 0) due.push_back(std::move(w.answer));
    }
    // Same test as the one that moved the answers out, and done before they run, so none is called
    // twice.
    std::erase_if(waiting_, [](const Waiting& w) { return w.left <= 0; });
    for (auto& answer : due) answer();
}

}  // namespace hop
