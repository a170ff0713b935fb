#pragma once
// Builds the screens' UI from a few kinds of piece, all in one look (ui_style.h): panels,
// modal windows, captioned and icon buttons, counters, switches and paged windows. The
// level's HUD and panels, the menus, the shop and the settings are all made with it:
//
//   UiKit kit(engine);
//   Modal pause = kit.modal(canvas, "PausePanel", 760);
//   kit.title(pause.board, "Paused");
//   kit.labelledButton(pause.board, "ResumeBtn", "Resume", Tone::Go, {0, 0}, [&] { ... });
//
// Every piece is a plain scene object with a UiRect; the names given are the object names
// that replays and tests click. Anything a finger presses is at least kMinTouch on each side.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui_kit/ui_style.h"
#include "platform/engine/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"

namespace hop {

class Button;
class Engine;
class FocusNavigator;
class GameObject;
class Image;
class PagedWindow;
class Toggle;

/// A full-screen window over the rest of its canvas: a dimmed veil that keeps touches off
/// what lies beneath, with a board in the middle.
struct Modal {
    GameObject* root = nullptr;
    GameObject* board = nullptr;
};

/// The size and proportions of a counter (an icon with a number beside it).
struct CounterLook {
    Vec2 size{220, 110};
    float iconSize = 90;
    Vec2 numberSize{110, 100};
    /// Gap between the counter's left and right edges and the icon and number.
    float inset = 10;
    float textSize = ui_style::kCounterTextSize;
    /// Drawn on a small HUD board; without one it sits straight on its parent.
    bool board = true;
};

class UiKit {
  public:
    using Handler = std::function<void()>;

    explicit UiKit(Engine& engine) : engine_(engine) {}

    Engine& engine() const { return engine_; }

    /// A sprite of the UI atlas of `engine`'s game.
    static Sprite sprite(const Engine& engine, std::string_view name);

    // --- Layout ------------------------------------------------------------------------------
    /// An empty element: its pivot and anchors at `anchor`, `position` from there, `size`.
    GameObject& element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                        Vec2 size) const;
    /// An empty element that fills `parent`, inset by `margin`.
    GameObject& fill(GameObject& parent, std::string name, float margin = 0) const;
    /// Shows a UI sprite on `object`: 9-sliced (boards, wide faces) or keeping its proportions.
    Image& picture(GameObject& object, std::string_view spriteName, bool sliced = false) const;
    /// A caption in the kit's font and colours on `object`.
    Text& label(GameObject& object, std::string text, float size,
                TextAlign align = TextAlign::MiddleCenter) const;
    /// A caption in its own child "Label" that fills `parent`.
    Text& caption(GameObject& parent, std::string text, float size,
                  TextAlign align = TextAlign::MiddleCenter) const;
    /// A picture in its own child "Icon" that fills `parent` inset by `margin`; pointers go
    /// through it to the button beneath.
    Image& icon(GameObject& parent, std::string_view spriteName, float margin) const;

    // --- Boards and windows --------------------------------------------------------------------
    /// A board (the panel art) placed in `parent`.
    GameObject& panel(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                      Vec2 size) const;
    /// A modal window named `name` over the whole of `parent`, its board "Board" 880 wide.
    Modal modal(GameObject& parent, std::string name, float boardHeight) const;
    /// The title line "Title" near the top of a board.
    Text& title(GameObject& board, std::string text, float size = ui_style::kTitleSize) const;
    /// A window that shows one of its pages at a time, with a back and a next button
    /// ("BackBtn", "NextBtn") at its lower corners; add pages with addPage.
    PagedWindow& pagedWindow(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                             Vec2 size, Handler onTurn = {}) const;
    /// A page of `window` (stretched over it, beneath the two paging buttons).
    GameObject& addPage(PagedWindow& window, std::string name) const;

    // --- Controls -------------------------------------------------------------------------
    /// A wide captioned button (600 x 150 unless told) in the tone's colour.
    Button& labelledButton(GameObject& parent, std::string name, std::string text,
                           ui_style::Tone tone, Vec2 position, Handler onClick,
                           Vec2 size = {600, 150}, Vec2 anchor = ui_style::kCentre) const;
    /// A round button `width` wide with an icon on it, and no pointer handling: the caller
    /// adds a Button, an InputButton or PointerEvents.
    GameObject& iconFace(GameObject& parent, std::string name, ui_style::Tone tone,
                         std::string_view iconSprite, Vec2 anchor, Vec2 position,
                         float width) const;
    /// A round icon button that runs `onClick`.
    Button& iconButton(GameObject& parent, std::string name, ui_style::Tone tone,
                       std::string_view iconSprite, Vec2 anchor, Vec2 position, float width,
                       Handler onClick) const;
    /// A round on/off switch: its face greys and its icon changes while off. Starts on.
    Toggle& toggle(GameObject& parent, std::string name, std::string_view onIcon,
                   std::string_view offIcon, Vec2 anchor, Vec2 position, float width,
                   Handler onClick) const;
    /// An icon with a number beside it; returns the number's label (child "Count").
    Text& counter(GameObject& parent, std::string name, std::string_view iconSprite, Vec2 anchor,
                  Vec2 position, const CounterLook& look = {}) const;

    /// Keyboard and controller navigation of the canvas `canvas` with the focus ring, which
    /// lies on a canvas of its own ("FocusRingCanvas") over every other, the ads' included.
    FocusNavigator& focusNavigation(GameObject& canvas, bool withoutModal) const;

    /// `size` grown where needed so that each side is at least kMinTouch.
    static Vec2 touchSize(Vec2 size);

  private:
    Engine& engine_;
};

}  // namespace hop
