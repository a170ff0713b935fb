#pragma once
// Delivers mouse and touch pointers to the UI, runs clicks at any time scale, feeds the
// on-screen controls into the virtual input and draws every canvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/input/replay_script.h"
#include "platform/render/display.h"

namespace hop {

class Camera;
class Canvas;
class Engine;
class GameObject;
class PointerEvents;
class RenderSystem;

class UiSystem : public EngineSystem {
  public:
    /// Pointer ids: the mouse is kMouse, touch fingers use their SDL finger ids (>= 0).
    static constexpr int64_t kMouse = -1;
    /// click()/pointerDown()/pointerUp() press with ids below this one, one per object, so
    /// that scripted presses of different objects overlap like several fingers.
    static constexpr int64_t kScripted = -2;

    /// Listens to `display` for mouse and finger events and draws on `render`'s cameras
    /// (either may be null: no device input, no drawing).
    UiSystem(Engine& engine, Display* display, RenderSystem* render);
    ~UiSystem() override;

    static UiSystem* of(Engine* engine);

    void dispatchUi() override;
    void sceneUnloading() override;

    // --- As if the user did it (replays, tests). They act at once, at a point of the
    // object a finger could touch (see pointerSpot), and respect the interactable flag and
    // the active state; false when nothing was there to act on, and then `why`, when
    // given, says what stopped it if the object is there but out of a finger's reach. ---
    /// Pointer down and up on the object: its down/up handlers, then its button's click.
    bool click(GameObject& object, std::string* why = nullptr);
    bool pointerDown(GameObject& object, std::string* why = nullptr);
    /// Ends the object's scripted press wherever it is (a finger lifts even from under a
    /// window that opened meanwhile, and then clicks nothing); never pressed, it is a
    /// finger sliding onto the object and lifting.
    bool pointerUp(GameObject& object, std::string* why = nullptr);
    /// The same on the first active object of that name.
    bool clickByName(std::string_view name, std::string* why = nullptr);
    bool pointerDownByName(std::string_view name, std::string* why = nullptr);
    bool pointerUpByName(std::string_view name, std::string* why = nullptr);
    /// A replay's UI event, by its object's name: exactly what a finger would do there.
    bool replay(const ReplayEvent& event, std::string* why = nullptr);

    /// Where a finger presses `object`: a point of its rectangle on the screen at which the
    /// pointer's hit test reaches the same element and button as pressing `object` itself.
    /// False when there is none (covered by a window, off the screen, not on a canvas),
    /// with the reason in `why` ("it is covered by Canvas/FinishPanel").
    bool pointerSpot(GameObject& object, Vec2& spot, std::string* why = nullptr) const;

    /// The root of the topmost open window (ModalLayer) on any canvas: the last one in
    /// drawing order, so an ad over a level's panel wins. Null when none is open.
    GameObject* topModal() const;

    // --- Raw pointers in screen pixels (top-left origin); queued and delivered in the next
    // dispatchUi, exactly like device events. ---
    void injectPointerDown(int64_t pointer, Vec2 screen);
    void injectPointerUp(int64_t pointer, Vec2 screen);
    void injectPointerMove(int64_t pointer, Vec2 screen);

    /// The top-most element a pointer at `screen` hits (children over parents, later
    /// siblings over earlier ones, higher canvases over lower), or nullptr.
    GameObject* hitTest(Vec2 screen) const;

    /// Seen by replay recorders: "down", "up" or "click" and the element that got it.
    using Observer = std::function<void(std::string_view kind, GameObject& target)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    /// Draws the canvases that belong to `camera` (the render system calls it).
    void drawCanvases(Camera& camera, Display& display);

    void add(Canvas* c);
    void remove(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

  private:
    struct PointerEvent {
        enum class Type { Down, Up, Move } type;
        int64_t pointer;
        Vec2 screen;
    };
    struct Press {
        int64_t pointer = 0;
        GameObject* pressTarget = nullptr;  // got the down; gets the up
        GameObject* clickTarget = nullptr;  // holds the Button a release over it clicks
        std::shared_ptr<bool> pressAlive, clickAlive;
        bool buttonPressed = false;  // the press target's button showed the press
    };
    struct Fed {
        std::string name;
        bool axis;
    };

    void handleSdlEvent(const SDL_Event& event);
    void deliver(const PointerEvent& e);
    bool down(int64_t pointer, GameObject* hit);
    bool isDown(int64_t pointer) const;
    bool up(int64_t pointer, GameObject* hitNow, bool clickWherever);
    bool sendDown(GameObject& target);
    bool sendUp(GameObject& target, bool buttonWasPressed);
    int64_t scriptedPointerFor(const GameObject& object);
    void applyInputButtons();
    /// The shown canvases in drawing order, written into `out`. Asked every frame (the
    /// topmost window, the drawing), so each asker keeps its own list and its room.
    void canvasesInOrder(std::vector<Canvas*>& out) const;

    Engine& engine_;
    Display* display_;
    RenderSystem* render_;
    int listener_ = -1;
    int source_ = 0;  // our writer id in the virtual input
    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> hitOrder_, modalOrder_, drawOrder_;  // canvasesInOrder()'s
    std::vector<PointerEvent> queue_;
    std::vector<Press> presses_;
    std::vector<std::pair<const GameObject*, int64_t>> scripted_;
    Observer observer_;
    // Every name the on-screen controls ever wrote: rewritten each frame so releases count.
    std::vector<Fed> fed_;
};

}  // namespace hop
