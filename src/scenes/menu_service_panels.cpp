/*
 * Builds two windows of the main menu from UI kit widgets and wires them in both directions.
 * Presses go out through lambdas that hold references to the screen and the reward object, so both
 * must outlive the buttons. In return, the builders store pointers to the panels, day buttons and
 * covers in those objects, so the widgets must live as long as those pointers are used.
 */
#include "scenes/menu_service_panels.h"

#include <string>

#include "game/menus/main_menu.h"
#include "game/services/daily_reward.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace hop {

using namespace ui_style;

void buildDailyRewardPanel(const UiKit& kit, GameObject& canvas, AnaSayfa& screen,
                           DailyReward& reward) {
    struct Day {
        const char* gift;
        const char* icon;
        void (DailyReward::*claim)();
    };
    // The index in this table is the day number minus one, and the same index fills gunBtn and
    // engeller below. Keep the entries in day order and add one whenever kDays grows, or the new
    // day would have null texts and a null handler.
    const Day days[DailyReward::kDays] = {
        {"20 coins", "icon_coin", &DailyReward::day1btn},
        {"50 coins", "icon_coin", &DailyReward::day2btn},
        {"grow, stone", "icon_grow", &DailyReward::day3btn},
        {"saviour", "icon_saviour", &DailyReward::day4btn},
        {"grow, saviour", "icon_saviour", &DailyReward::day5btn},
    };
    Modal modal = kit.modal(canvas, "DailyRewardPanel", 1240);
    screen.DailyRewardPanel = modal.root;
    GameObject& board = *modal.board;
    kit.title(board, "Daily Reward");
    kit.iconButton(board, "DailyRewardKapatBtn", Tone::Stop, "icon_close", kTopRight, {20, 40}, 130,
                   [&screen] { screen.DailyRewardPencereKapat(); });
    for (int k = 0; k < DailyReward::kDays; ++k) {
        const Day& day = days[k];
        const std::string n = std::to_string(k + 1);
        // Rows step down by 180 from 320, so the five days sit at 320, 140, -40, -220 and -400;
        // with a height of 150 that leaves 30 between buttons.
        Button& button = kit.labelledButton(
            board, "Day" + n + "Btn", "Day " + n + ": " + day.gift, Tone::Offer,
            {0, 320 - 180.0f * k}, [&reward, claim = day.claim] { (reward.*claim)(); }, {800, 150});
        kit.picture(kit.element(button.gameObject(), "Gift", kLeft, {20, 0}, {110, 110}), day.icon)
            .setRaycastTarget(false);
        // The cover keeps the day's button out of reach while another day is offered.
        GameObject& cover =
            kit.element(button.gameObject(), "Day" + n + "Cover", kRight, {-20, 0}, {110, 110});
        kit.picture(cover, "icon_lock");
        reward.gunBtn[k] = &button;
        reward.engeller[k] = &cover;
    }
}

void buildReviewPanel(const UiKit& kit, GameObject& canvas, AnaSayfa& screen) {
    GameObject& panel = kit.panel(canvas, "ReviewPanel", kBottomCentre, {0, 190}, {1000, 380});
    screen.ReviewPanel = &panel;
    GameObject& question = kit.element(panel, "Question", kTopCentre, {0, -80}, {920, 120});
    kit.label(question, "Enjoying Hopstone? Rate it: 200 coins!", 54);
    kit.labelledButton(panel, "ReviewVerBtn", "Rate", Tone::Go, {-220, -70},
                       [&screen] { screen.ReviewVer(); }, {400, 150});
    kit.labelledButton(panel, "ReviewVermeBtn", "Later", Tone::Stop, {220, -70},
                       [&screen] { screen.ReviewVerme(); }, {400, 150});
}

}  // namespace hop
