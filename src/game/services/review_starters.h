#pragma once
// The two starters of the store's in-app review flow: ask the store for a flow, and when it
// grants a ticket, launch the flow with it. Whether the player wrote a review is never
// known. `MyReviewManager` and `rManager` are the same starter under the names their
// screens know.
#include <optional>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/services/in_app_review.h"

namespace hop {

class ReviewStarter : public Behaviour {
  public:
    /// The client, once a review has been started.
    InAppReview* client() const { return reviewManager; }
    /// The ticket of the flow under way; none before and after.
    const std::optional<ReviewTicket>& ticket() const { return playReviewInfo; }

  protected:
    /// Starts the review routine under `routineName`.
    void begin(std::string_view routineName);

  private:
    Routine review();

    InAppReview* reviewManager = nullptr;
    std::optional<ReviewTicket> playReviewInfo;
};

class MyReviewManager : public Cloneable<MyReviewManager, ReviewStarter> {
  public:
    /// Begins the routine `StartTheReview`.
    void ShowTheReview() { begin("StartTheReview"); }
};

class rManager : public Cloneable<rManager, ReviewStarter> {
  public:
    /// Begins the routine `RequestReviews`.
    void ShowReview() { begin("RequestReviews"); }
};

}  // namespace hop
