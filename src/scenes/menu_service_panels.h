#pragma once
// The main menu's service windows, built with the UI kit: the daily reward window and the
// review request.
namespace hop {

class AnaSayfa;
class DailyReward;
class GameObject;
class UiKit;

/// The modal "DailyRewardPanel": five day buttons "Day1Btn" ... "Day5Btn", each with its
/// reward and a cover "Day1Cover" ... over it while it cannot be claimed, and the close
/// button "DailyRewardKapatBtn". Hands the buttons and covers to `reward` and the panel to
/// `screen`.
void buildDailyRewardPanel(const UiKit& kit, GameObject& canvas, AnaSayfa& screen,
                           DailyReward& reward);

/// The review request "ReviewPanel", a board that leaves the menu usable: "ReviewVerBtn"
/// accepts, "ReviewVermeBtn" declines.
void buildReviewPanel(const UiKit& kit, GameObject& canvas, AnaSayfa& screen);

}  // namespace hop
