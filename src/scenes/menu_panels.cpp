/*
 * Builds the settings panel, the shop panel and the reset question as modals made with the UI kit.
 * Each builder binds the callbacks it is given to its controls and hands back pointers to the
 * parts that a screen later shows, hides or relabels; the builders keep no state of their own.
 * Repeated controls come from small local tables whose reference members point into the result
 * struct, so a loop can fill its fields. buildMenuShop ties the shop panel to a MenuShop by
 * turning its methods into those callbacks.
 */
#include "scenes/menu_panels.h"

#include "game/menus/menu_shop.h"
#include "game/ui_kit/toggle.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hop {

using namespace ui_style;

// Positions are measured from the board's centre. When optional rows are added, the board grows by
// twice the lift and the usual controls move up by the lift, which keeps their distance from the
// top edge. With reset and device row the lift is 110 + 85 = 195 and the height 1370, so the
// switches sit 340 below the top, just as they do at height 980 with no lift.
SettingsPanel buildSettingsPanel(const UiKit& kit, GameObject& canvas,
                                 const SettingsActions& actions) {
    SettingsPanel out;
    // The reset takes a row of its own at the bottom, the device buttons one beneath it.
    const bool deviceRow = actions.vibrate || actions.rate || actions.review;
    // One device action is enough to claim the whole row; the height doesn't depend on how many
    // buttons it holds.
    const float deviceRowHeight = deviceRow ? 170 : 0;
    const float lift = (actions.reset ? 110 : 0) + deviceRowHeight / 2;
    Modal modal = kit.modal(canvas, "AyarlarPanel", 980 + 2 * lift);
    GameObject& board = *modal.board;
    out.panel = modal.root;
    kit.title(board, "Settings");
    out.close = &kit.iconButton(board, "AyarlarKapatBtn", Tone::Stop, "icon_close", kTopRight,
                                {20, 40}, 130, actions.close);

    // Two switches side by side, each with its name beneath.
    struct Switch {
        const char* name;
        const char* caption;
        const char* onIcon;
        const char* offIcon;
        float x;
        const std::function<void()>& action;
        // Refers to a field of the result, so assigning it in the loop fills the returned struct.
        Button*& slot;
    };
    const Switch switches[] = {
        {"SoundKontrolBtn", "Sound", "icon_sound_on", "icon_sound_off", -180, actions.sound,
         out.sound},
        {"MusicKontrolBtn", "Music", "icon_music_on", "icon_music_off", 180, actions.music,
         out.music},
    };
    for (const Switch& s : switches) {
        Toggle& toggle = kit.toggle(board, s.name, s.onIcon, s.offIcon, kCentre, {s.x, 150 + lift},
                                    200, s.action);
        // The Button shares the toggle's object; the screen is handed this one, not the Toggle.
        s.slot = toggle.gameObject().getComponent<Button>();
        GameObject& caption =
            kit.element(board, std::string(s.name) + "Name", kCentre, {s.x, -10 + lift}, {300, 90});
        kit.label(caption, s.caption, 56);
    }

    // The jump mode: one button naming the mode in use, its picture beside the caption.
    out.jump = &kit.labelledButton(board, "JumpBtn", "Hold Down", Tone::Move, {0, -230 + lift},
                                   actions.jump, {680, 160});
    // Depends on the kit naming a labelled button's caption child "Label".
    out.jumpText = out.jump->gameObject().findChild("Label")->getComponent<Text>();
    GameObject& jump = out.jump->gameObject();
    // Both pictures take the same spot on the button, so only one is meant to be visible at a
    // time.
    out.holdB = &kit.picture(kit.element(jump, "HoldB", kLeft, {30, 0}, {110, 110}), "icon_jump");
    out.pressB = &kit.picture(kit.element(jump, "PressB", kLeft, {30, 0}, {110, 110}), "icon_play");
    // The pictures lie on top of the button and mustn't be touch targets themselves.
    for (Image* mode : {out.holdB, out.pressB}) mode->setRaycastTarget(false);
    GameObject& caption = kit.element(board, "JumpModeName", kCentre, {0, -360 + lift}, {600, 80});
    kit.label(caption, "Jump", 48);
    if (actions.reset)
        kit.labelledButton(board, "ResetBtn", "Reset progress", Tone::Stop, {0, -500 + lift},
                           actions.reset, {600, 140});
    struct DeviceButton {
        const char* name;
        const char* icon;
        const std::function<void()>& action;
    };
    const DeviceButton device[] = {{"TitretBtn", "icon_heart", actions.vibrate},
                                   {"RateUsBtn", "icon_star", actions.rate},
                                   {"ReviewBtn", "icon_check", actions.review}};
    // The row stays centred whichever of the three buttons a screen offers.
    int shown = 0;
    // A std::function counts as true when it holds something to call. The loop below skips by the
    // same test, so the count matches the buttons placed.
    for (const DeviceButton& d : device) shown += d.action ? 1 : 0;
    // Neighbours are 200 apart: three buttons start at -200, two at -100, and a single one sits at
    // 0. With none, the loop places nothing and the value goes unused.
    float x = -100.0f * static_cast<float>(shown - 1);
    for (const DeviceButton& d : device) {
        if (!d.action) continue;
        kit.iconButton(board, d.name, Tone::Plain, d.icon, kBottomCentre, {x, 30}, 130, d.action);
        x += 200;
    }
    return out;
}

namespace {

/// One row of the items tab: the item's icon and name, its price, and the buy button.
Button& itemRow(const UiKit& kit, GameObject& tab, const char* button, const char* icon,
                const char* name, float y, Text*& priceLabel, const std::function<void()>& buy) {
    // The row's name is the button's name plus "Row"; buildShopPanel finds the buy buttons again
    // by that pattern.
    GameObject& row = kit.panel(tab, std::string(button) + "Row", kCentre, {0, y}, {860, 230});
    kit.picture(kit.element(row, "Icon", kLeft, {30, 0}, {150, 150}), icon);
    GameObject& title = kit.element(row, "Name", kLeft, {200, 30}, {360, 90});
    kit.label(title, name, 56, TextAlign::MiddleLeft);
    GameObject& price = kit.element(row, "Price", kLeft, {200, -45}, {360, 70});
    // Starts blank. The reference parameter puts the label into the shop view, through which the
    // price can be written later.
    priceLabel = &kit.label(price, "", 46, TextAlign::MiddleLeft);
    return kit.labelledButton(row, button, "Buy", Tone::Go, {-30, 0}, buy, {240, 150}, kRight);
}

}  // namespace

// Lays out both tabs on one board and gathers their parts in the view. It doesn't choose which
// tab, buy group or choose group is visible; that is left to whoever holds the view. The item
// price labels start empty, while the hero prices are written on their buttons here.
ShopPanel buildShopPanel(const UiKit& kit, GameObject& canvas, const ShopPrices& prices,
                         const ShopActions& actions) {
    ShopPanel out;
    ShopView& v = out.view;
    Modal modal = kit.modal(canvas, "MarketPanel", 1320);
    GameObject& board = *modal.board;
    v.panel = modal.root;
    kit.title(board, "Shop");
    out.close = &kit.iconButton(board, "MarketKapatBtn", Tone::Stop, "icon_close", kTopRight,
                                {20, 40}, 130, actions.close);
    out.itemsTab = &kit.labelledButton(board, "ItemsBtn", "Items", Tone::Move, {-200, 415},
                                       actions.items, {360, 130});
    out.charsTab = &kit.labelledButton(board, "CharsBtn", "Heroes", Tone::Move, {200, 415},
                                       actions.chars, {360, 130});

    // The player's coins and items, always in view.
    struct Slot {
        const char* name;
        const char* icon;
        Text*& text;
    };
    const Slot slots[] = {{"CoinMarket", "icon_coin", v.coins},
                          {"BuyutucuMarket", "icon_grow", v.growItems},
                          {"KurtariciMarket", "icon_saviour", v.saviours},
                          {"TasMarket", "icon_stone", v.stones}};
    const CounterLook small{{200, 100}, 80, {100, 90}, 8, 52, true};
    // Four counters 210 apart, at -315, -105, 105 and 315, are centred on the board. A fifth would
    // need a new start or step.
    float x = -315;
    for (const Slot& s : slots) {
        s.text = &kit.counter(board, s.name, s.icon, kCentre, {x, 285}, small);
        x += 210;
    }

    v.items = &kit.fill(board, "Items");
    // The rows are 245 apart and 230 high, which leaves a gap of 15 between them.
    itemRow(kit, *v.items, "TasAlBtn", "icon_stone", "10 stones", 95, v.stonesPrice,
            actions.buyStones);
    itemRow(kit, *v.items, "BuyutucuAlBtn", "icon_grow", "Grow item", -150, v.growItemPrice,
            actions.buyGrowItem);
    itemRow(kit, *v.items, "KurtariciAlBtn", "icon_saviour", "Saviour", -395, v.saviourPrice,
            actions.buySaviour);
    // The path repeats the names passed to itemRow, so a renamed button has to be changed in both
    // places.
    v.buyStones = v.items->findChild("TasAlBtnRow")->findChild("TasAlBtn")->getComponent<Button>();
    v.buyGrowItem =
        v.items->findChild("BuyutucuAlBtnRow")->findChild("BuyutucuAlBtn")->getComponent<Button>();
    v.buySaviour = v.items->findChild("KurtariciAlBtnRow")
                       ->findChild("KurtariciAlBtn")
                       ->getComponent<Button>();

    // The wardrobe: three portraits, each with its choose button; the second and third are
    // bought first.
    v.chars = &kit.fill(board, "Chars");
    // Indexed like the heroes. The first entry only keeps the numbering, since the loop moves on
    // from hero 1 before it reads a price.
    const int price[] = {0, prices.character2, prices.character3};
    for (int i = 0; i < 3; ++i) {
        // Gives -290, 0 and 290; with frames 270 wide, 20 units remain between them.
        const float cx = (i - 1) * 290.0f;
        const std::string n = std::to_string(i + 1);
        GameObject& frame = kit.panel(*v.chars, "Hero" + n, kCentre, {cx, -20}, {270, 420});
        GameObject& portrait =
            kit.element(frame, "Char" + n + "Resim", kCentre, {0, 20}, {230, 340});
        Image& picture = portrait.addComponent<Image>(
            kit.engine().services().assets().sprites.get("hero" + n, "hero" + n + "_idle_0"));
        picture.setPreserveAspect(true);
        picture.setRaycastTarget(false);
        v.portraits[static_cast<size_t>(i)] = &picture;
        // The callback is copied because the button outlives this call and `actions` may not. The
        // number is copied as well, counted from 1. Calling an empty std::function throws, hence
        // the test.
        auto choose = [action = actions.choose, k = i + 1] {
            if (action) action(k);
        };
        // Hero 1 is never bought, so its choose button sits directly on the tab, without a group
        // to switch.
        if (i == 0) {
            out.choose[0] = &kit.labelledButton(*v.chars, "Char1Sec", "Choose", Tone::Go,
                                                {cx, -350}, choose, {260, 140});
            continue;
        }
        GameObject& buy = kit.fill(*v.chars, "Char" + n + "al");
        GameObject& sel = kit.fill(*v.chars, "Char" + n + "Sec");
        // The buy and choose arrays leave out hero 1 and so run one behind: hero 2 (i = 1) uses
        // slot 0, hero 3 slot 1. The portraits and out.choose have three entries and use i itself.
        v.buyGroup[static_cast<size_t>(i - 1)] = &buy;
        v.chooseGroup[static_cast<size_t>(i - 1)] = &sel;
        auto buyIt = [action = actions.buyCharacter, k = i + 1] {
            if (action) action(k);
        };
        // The buy button takes the same place as the hero's choose button below, so the two groups
        // would overlap if both were shown.
        v.buyCharacter[static_cast<size_t>(i - 1)] =
            &kit.labelledButton(buy, "Char" + n + "alBtn", std::to_string(price[i]), Tone::Offer,
                                {cx, -350}, buyIt, {260, 140});
        // The price with a coin before it.
        GameObject& face = v.buyCharacter[static_cast<size_t>(i - 1)]->gameObject();
        kit.picture(kit.element(face, "CoinIcon", kLeft, {14, 0}, {66, 66}), "icon_coin")
            .setRaycastTarget(false);
        // Makes room for the coin. With a centred pivot, taking 72 off the width and moving the
        // label 36 to the right frees 72 units on the left and leaves the right edge where it was.
        if (auto* rect = face.findChild("Label")->getComponent<UiRect>()) {
            rect->setAnchoredPosition({36, 0});
            rect->setSizeDelta({-72, 0});
        }
        out.choose[i] = &kit.labelledButton(sel, "Char" + n + "SecBtn", "Choose", Tone::Go,
                                            {cx, -350}, choose, {260, 140});
    }
    return out;
}

// The screen's shopPrices must already be set. The callbacks keep a plain pointer to the screen,
// so it has to outlive the panel. They are matched by position, and the order differs from the
// rows on the board: grow item, saviour, then stones.
void buildMenuShop(const UiKit& kit, GameObject& canvas, MenuShop& screen) {
    MenuShop* s = &screen;
    ShopPanel panel = buildShopPanel(
        kit, canvas, screen.shopPrices,
        {[s] { s->MarketKapat(); }, [s] { s->ItemsBtnAc(); }, [s] { s->CharsBtnAc(); },
         [s] { s->buyutucuAl(); }, [s] { s->kurtariciAl(); }, [s] { s->tasAl(); },
         [s](int k) {
             if (k == 1) s->Char1Secim();
             if (k == 2) s->Char2Secim();
             if (k == 3) s->Char3Secim();
         },
         [s](int k) {
             // There is no case for 1, because the panel makes no buy button for the first hero.
             if (k == 2) s->Char2Alma();
             if (k == 3) s->Char3Alma();
         }});
    // Only the view is kept. The close, tab and choose buttons need no pointer here, as their
    // callbacks are already bound.
    screen.shopView = panel.view;
}

GameObject& buildResetQuestion(const UiKit& kit, GameObject& canvas, std::function<void()> yes,
                               std::function<void()> no) {
    Modal modal = kit.modal(canvas, "ResetPanel", 900);
    kit.title(*modal.board, "Reset all progress?", 72);
    GameObject& note = kit.element(*modal.board, "Warning", kCentre, {0, 150}, {760, 200});
    kit.label(note, "Coins, items, levels and characters start over.", 52).setWrap(true);
    kit.labelledButton(*modal.board, "ResetNoBtn", "Keep it", Tone::Go, {0, -60}, std::move(no));
    kit.labelledButton(*modal.board, "ResetYesBtn", "Reset", Tone::Stop, {0, -250}, std::move(yes));
    // Hands back the modal's root, the same part the other builders give out as their panel, and
    // not the board inside it.
    return *modal.root;
}

}  // namespace hop
