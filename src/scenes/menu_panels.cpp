#include "scenes/menu_panels.h"

#include "game/ui_kit/toggle.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop {

using namespace ui_style;

SettingsPanel buildSettingsPanel(const UiKit& kit, GameObject& canvas,
                                 const SettingsActions& actions) {
    SettingsPanel out;
    // The reset takes a row of its own at the bottom.
    const float lift = actions.reset ? 110 : 0;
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
        s.slot = toggle.gameObject().getComponent<Button>();
        GameObject& caption =
            kit.element(board, std::string(s.name) + "Name", kCentre, {s.x, -10}, {300, 90});
        kit.label(caption, s.caption, 56);
    }

    // The jump mode: one button naming the mode in use, its picture beside the caption.
    out.jump = &kit.labelledButton(board, "JumpBtn", "Hold Down", Tone::Move, {0, -230 + lift},
                                   actions.jump, {680, 160});
    out.jumpText = out.jump->gameObject().findChild("Label")->getComponent<Text>();
    GameObject& jump = out.jump->gameObject();
    out.holdB = &kit.picture(kit.element(jump, "HoldB", kLeft, {30, 0}, {110, 110}), "icon_jump");
    out.pressB = &kit.picture(kit.element(jump, "PressB", kLeft, {30, 0}, {110, 110}), "icon_play");
    for (Image* mode : {out.holdB, out.pressB}) mode->setRaycastTarget(false);
    GameObject& caption = kit.element(board, "JumpModeName", kCentre, {0, -360 + lift}, {600, 80});
    kit.label(caption, "Jump", 48);
    if (actions.reset)
        kit.labelledButton(board, "ResetBtn", "Reset progress", Tone::Stop, {0, -500 + lift},
                           actions.reset, {600, 140});
    return out;
}

GameObject& buildResetQuestion(const UiKit& kit, GameObject& canvas, std::function<void()> yes,
                               std::function<void()> no) {
    Modal modal = kit.modal(canvas, "ResetPanel", 900);
    kit.title(*modal.board, "Reset all progress?", 72);
    GameObject& note = kit.element(*modal.board, "Warning", kCentre, {0, 150}, {760, 200});
    // Broken by hand: a wrapped caption's rim is laid out apart from its glyphs.
    kit.label(note, "Coins, items, levels and\ncharacters start over.", 52);
    kit.labelledButton(*modal.board, "ResetNoBtn", "Keep it", Tone::Go, {0, -60}, std::move(no));
    kit.labelledButton(*modal.board, "ResetYesBtn", "Reset", Tone::Stop, {0, -250}, std::move(yes));
    return *modal.root;
}

}  // namespace hop
