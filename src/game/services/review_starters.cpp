#include "game/services/review_starters.h"

#include <string>

#include "platform/services/services.h"

namespace hop {

void ReviewStarter::begin(std::string_view routineName) {
    startRoutine(std::string(routineName), review());
}

Routine ReviewStarter::review() {
    reviewManager = &services().review();
    auto request = reviewManager->requestReviewFlow();
    while (!request->done()) co_await NextFrame{};
    if (!request->result().ok) co_return;
    playReviewInfo = request->result().ticket;
    auto flow = reviewManager->launchReviewFlow(*playReviewInfo);
    while (!flow->done()) co_await NextFrame{};
    playReviewInfo.reset();
    // The flow's result says nothing about whether a review was written: read, not used.
    (void)flow->result();
}

}  // namespace hop
