/*
 * Routes pointers to UI elements and paints the canvases. Device and injected events wait in
 * queue_ until dispatchUi hit-tests them and hands them to down and up, which keep one Press
 * record per held pointer; scripted clicks and replays go through the same two functions. The
 * records also decide what the on-screen controls feed into the virtual input. Hit testing and
 * drawing share the canvas order and the layout walk, so the element painted last at a point is
 * the first to be hit there.
 */
#include "platform/ui/ui_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/file_reading.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_cells.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_button.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace hop {
namespace {

// A Press keeps raw object pointers, which may dangle once a handler destroys something; its share
// of this flag stays readable, so it is checked before the pointer is used. A null flag counts as
// dead.
bool alive(const std::shared_ptr<bool>& flag) {
    return flag && *flag;
}

/// Takes pointer down/up: the object holds an enabled PointerEvents, Button or InputButton.
bool receivesPress(const GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<PointerEvents*>(c.get()) || dynamic_cast<Button*>(c.get()) ||
            dynamic_cast<InputButton*>(c.get()))
            return true;
    }
    return false;
}

/// The nearest object, from `o` up, for which `test` holds.
template <class Test>
GameObject* upwards(GameObject* o, Test&& test) {
    // The search includes the starting object itself, and a null start gives null.
    for (; o; o = o->parent())
        if (test(*o)) return o;
    return nullptr;
}

// A disabled Button is passed over in favour of one further up, but one that is merely not
// interactable is still returned: it takes the click and refuses it, so the click does not fall
// through to a button around it.
GameObject* buttonOf(GameObject* o) {
    return upwards(o, [](const GameObject& g) {
        Button* b = g.getComponent<Button>();
        return b && b->enabled();
    });
}

// No handler is needed to be hit: a plain picture with raycastTarget on wins the hit test and so
// shields what lies below it, even if nothing on it or above it in the tree takes the press.
bool hittable(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget())
            return true;
    return false;
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// Draws UI images and labels in an element's rectangle (canvas reference pixels), reusing
/// its scratch lists from one element to the next.
class CanvasPainter {
  public:
    explicit CanvasPainter(Display& display) : display_(display) {}

    void image(const Canvas& canvas, const Image& image, const Rect& r, Color color) {
        const Sprite& s = image.sprite();
        cells_.clear();
        quads_.clear();
        auto toScreen = [&](Vec2 p) { return canvas.canvasToScreen(p); };
        if (!s.valid()) {
            // Without a valid sprite the whole rectangle becomes one untextured quad in the plain
            // colour.
            cells_.push_back({{r.x, r.y}, {r.x + r.w, r.y + r.h}, {0, 0}, {1, 1}});
            cellsToQuads(cells_, toScreen, quads_);
            display_.drawQuads(nullptr, quads_.data(), 1, color);
            return;
        }
        if (image.type() == Image::Type::Sliced && s.sliced()) {
            // Margins are sized as drawn, whatever size the atlas ships the picture at.
            slicedCells(s, r, image.borderScale() / s.pixelScale, cells_);
        } else {
            Rect d = image.preserveAspect() ? fitted(r, s) : r;
            SpriteCell cell{{d.x, d.y}, {d.x + d.w, d.y + d.h}, {}, {}};
            spriteUv(s, cell.uvMin, cell.uvMax);
            cells_.push_back(cell);
        }
        cellsToQuads(cells_, toScreen, quads_);
        display_.drawQuads(s.texture.get(), quads_.data(), static_cast<int>(cells_.size()), color);
    }

    void text(const Canvas& canvas, Text& text, const Rect& r, Color color) {
        const float scale = canvas.scaleFactor();
        // Rounded to whole pixels, since the font is opened at an integer size: 60 reference
        // pixels at scale 0.75 give 45.
        int px = static_cast<int>(std::lround(text.fontSize() * scale));
        // A rim that is switched on keeps at least one pixel: width 2 at scale 0.2 is 0.4, which
        // would round to 0 and vanish.
        int outline = text.outlineWidth() > 0
                          ? std::max(1, static_cast<int>(std::lround(text.outlineWidth() * scale)))
                          : 0;
        // Cut down rather than rounded, so that wrapped lines do not gain a pixel over the
        // rectangle. Text::rendered ignores it when wrapping is off.
        int wrap = static_cast<int>(r.w * scale);
        const Text::Rendered& rendered = text.rendered(display_.fonts(), px, wrap, outline);
        if (!rendered.glyphs) return;
        float tw = static_cast<float>(rendered.glyphs->width());
        float th = static_cast<float>(rendered.glyphs->height());
        Vec2 topLeft = canvas.canvasToScreen({r.x, r.y + r.h});
        float bw = r.w * scale, bh = r.h * scale;
        // Relies on the order of TextAlign, three rows of three: the remainder by 3 is the column
        // and the quotient the row. MiddleRight is 5, so column 2 (right) and row 1 (middle).
        // Reordering the enum would misplace labels.
        int a = static_cast<int>(text.alignment());
        // A label larger than its rectangle is not clipped here: the difference turns negative, so
        // a centred one sticks out equally on both sides and a right-aligned one to the left.
        float x = topLeft.x + (a % 3 == 0 ? 0 : a % 3 == 1 ? (bw - tw) / 2 : bw - tw);
        float y = topLeft.y + (a / 3 == 0 ? 0 : a / 3 == 1 ? (bh - th) / 2 : bh - th);
        // Centring can give half pixels; the texture is drawn at its own size, so whole positions
        // keep its texels on screen pixels and the glyphs sharp.
        x = std::round(x);
        y = std::round(y);
        if (rendered.outline) {
            Color oc = text.outlineColor();
            // The rim takes only the label's alpha, so it fades along with it but keeps its own
            // colour under a button's tint.
            oc.a *= color.a;
            // The rim texture is larger by outlinePixels on each side, hence the shift up and
            // left; it goes first so that the glyphs cover its middle.
            drawTexture(*rendered.outline, x - rendered.outlinePixels, y - rendered.outlinePixels,
                        oc);
        }
        drawTexture(*rendered.glyphs, x, y, color);
    }

  private:
    /// The largest rectangle of the sprite's proportions centred in `r`.
    static Rect fitted(Rect r, const Sprite& s) {
        // A sprite without a size has no proportions; leaving early also avoids dividing by zero.
        if (s.rect.w <= 0 || s.rect.h <= 0) return r;
        float aspect = static_cast<float>(s.rect.w) / s.rect.h;
        // A 200 x 100 sprite has aspect 2. In a 300 x 100 rectangle (ratio 3) the height limits
        // it: the width becomes 200 and x moves by 50. In a narrower rectangle the width limits it
        // and the height shrinks instead.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) / 2;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) / 2;
            r.h = h;
        }
        return r;
    }

    /// A whole texture at its own size, top-left corner at (x, y) in screen pixels.
    void drawTexture(Texture& t, float x, float y, Color color) {
        float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
        // Corners run clockwise from the top left as seen on screen, where y grows downwards, so v
        // is 0 at the top edge.
        QuadVertex q[4] = {
            {{x, y}, {0, 0}}, {{x + w, y}, {1, 0}}, {{x + w, y + h}, {1, 1}}, {{x, y + h}, {0, 1}}};
        display_.drawQuad(&t, q, color);
    }

    Display& display_;
    std::vector<SpriteCell> cells_;
    std::vector<QuadVertex> quads_;
};

}  // namespace

UiSystem::UiSystem(Engine& engine, Display* display, RenderSystem* render)
    : engine_(engine), display_(display), render_(render) {
    // All on-screen controls write to the virtual input under this one source, so their values
    // stay apart from those of other sources. Without a display no listener is added, and only
    // injected or scripted pointers arrive.
    source_ = engine_.input().addSource("on-screen controls");
    if (display_)
        listener_ = display_->addEventListener([this](const SDL_Event& e) { handleSdlEvent(e); });
}

UiSystem::~UiSystem() {
    // The listener captured this, so it must not outlive the system.
    if (display_ && listener_ >= 0) display_->removeEventListener(listener_);
}

UiSystem* UiSystem::of(Engine* engine) {
    return engine ? engine->system<UiSystem>() : nullptr;
}

void UiSystem::add(Canvas* c) {
    // Adding a canvas twice has no effect. The order of joining matters: it decides which of two
    // canvases with equal sorting order lies on top.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::remove(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

void UiSystem::canvasesInOrder(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable by sorting order: an insertion sort needs none of stable_sort's scratch room,
    // and the canvases are few.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder() < out[j - 1]->sortingOrder(); --j)
            std::swap(out[j], out[j - 1]);
}

// --- Device events -------------------------------------------------------------------------

void UiSystem::handleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Mouse events come in window coordinates, which differ from pixels on a high-density
            // screen; everything after the queue works in screen pixels.
            Vec2 p = display_->windowToPixels(e.button.x, e.button.y);
            queue_.push_back(
                {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                 kMouse, p});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, from 0 to 1, so they are
            // scaled by the screen size instead.
            Vec2 p{e.tfinger.x * display_->screenWidth(), e.tfinger.y * display_->screenHeight()};
            // Finger ids are small non-negative numbers on every platform SDL supports.
            int64_t id = std::max<int64_t>(0, static_cast<int64_t>(e.tfinger.fingerId));
            queue_.push_back(
                {e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up, id,
                 p});
            break;
        }
        default:
            break;
    }
}

void UiSystem::injectPointerDown(int64_t pointer, Vec2 screen) {
    queue_.push_back({PointerEvent::Type::Down, pointer, screen});
}
void UiSystem::injectPointerUp(int64_t pointer, Vec2 screen) {
    queue_.push_back({PointerEvent::Type::Up, pointer, screen});
}
void UiSystem::injectPointerMove(int64_t pointer, Vec2 screen) {
    queue_.push_back({PointerEvent::Type::Move, pointer, screen});
}

// --- Hit testing ---------------------------------------------------------------------------

GameObject* UiSystem::hitTest(Vec2 screen) const {
    // There is no early exit: each later hit replaces the one before, across canvases too, so the
    // last in drawing order remains. Null means that nothing hittable lies at the point.
    GameObject* top = nullptr;
    canvasesInOrder(hitOrder_);
    for (Canvas* canvas : hitOrder_) {
        Vec2 p = canvas->screenToCanvas(screen);
        layoutCanvas(*canvas, [&](GameObject& o, const Rect& r) {
            if (r.contains(p) && hittable(o)) top = &o;  // later in drawing order is on top
        });
    }
    return top;
}

// --- Pointer delivery ----------------------------------------------------------------------

bool UiSystem::sendDown(GameObject& target) {
    // Over a copy of the pointers: a handler may add components.
    std::vector<Component*> list;
    for (auto& c : target.components()) list.push_back(c.get());
    bool acted = false;
    for (Component* c : list) {
        // Checked just before each component's turn, so a handler that disables a later component
        // or hides the object keeps the press from it.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* pe = dynamic_cast<PointerEvents*>(c)) {
            pe->pointerDown();
            acted = true;
        } else if (auto* b = dynamic_cast<Button*>(c)) {
            // A button that is not interactable neither shows the press nor counts as having
            // acted.
            if (b->interactable()) {
                b->pressBegan();
                acted = true;
            }
        } else if (auto* ib = dynamic_cast<InputButton*>(c)) {
            ib->pressBegan();
            acted = true;
        }
    }
    return acted;
}

// Mirrors sendDown, but a Button is released by what was recorded at the press and not by its
// present state: one that stopped being interactable while held still needs its pressEnded to
// bring its press count back down.
bool UiSystem::sendUp(GameObject& target, bool buttonWasPressed) {
    std::vector<Component*> list;
    for (auto& c : target.components()) list.push_back(c.get());
    bool acted = false;
    for (Component* c : list) {
        if (auto* pe = dynamic_cast<PointerEvents*>(c)) {
            if (pe->isActiveAndEnabled()) {
                pe->pointerUp();
                acted = true;
            }
        } else if (auto* b = dynamic_cast<Button*>(c)) {
            if (buttonWasPressed) {
                b->pressEnded();
                acted = true;
            }
        } else if (auto* ib = dynamic_cast<InputButton*>(c)) {
            // Read before pressEnded, because the last holder's release would already make held()
            // false.
            acted = acted || ib->held();
            ib->pressEnded();
        }
    }
    return acted;
}

bool UiSystem::down(int64_t pointer, GameObject* hit) {
    // The null hit makes this a release away from everything, so the old press ends without a
    // click.
    if (isDown(pointer)) up(pointer, nullptr, false);  // never down twice: end the old press
    if (!hit || !hit->activeInHierarchy()) return false;
    // The two targets can differ. For a label with PointerEvents inside a Button, the label takes
    // down and up, while the button further up takes the click.
    GameObject* pressTarget = upwards(hit, receivesPress);
    GameObject* clickTarget = buttonOf(hit);
    if (!pressTarget && !clickTarget) return false;
    Press press;
    press.pointer = pointer;
    press.pressTarget = pressTarget;
    press.clickTarget = clickTarget;
    if (pressTarget) press.pressAlive = pressTarget->aliveFlag();
    if (clickTarget) press.clickAlive = clickTarget->aliveFlag();
    if (pressTarget) {
        Button* b = pressTarget->getComponent<Button>();
        // The same condition under which sendDown calls pressBegan, kept so that the release knows
        // whether a pressEnded is due.
        press.buttonPressed = b && b->isActiveAndEnabled() && b->interactable();
    }
    // Recorded before any handler runs, so a handler already finds the pointer down, and
    // applyInputButtons below can count the new press.
    presses_.push_back(press);
    bool acted = false;
    if (pressTarget) {
        acted = sendDown(*pressTarget);
        if (observer_) observer_("down", *pressTarget);
    }
    applyInputButtons();  // an on-screen control acts in the frame of the touch
    return acted;
}

bool UiSystem::isDown(int64_t pointer) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.pointer == pointer; });
}

// Ends the pointer's press: first the up for the press target, then perhaps a click. The click
// needs hitNow to lead to the same button as the press did, unless clickWherever waives that. A
// pointer that is not down gives false.
bool UiSystem::up(int64_t pointer, GameObject* hitNow, bool clickWherever) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointer == pointer; });
    if (it == presses_.end()) return false;
    // Copied and removed before any handler runs: a handler may press or release pointers itself,
    // which would invalidate the iterator, and a nested release of this pointer must not find the
    // press again.
    Press press = *it;
    presses_.erase(it);
    bool acted = false;
    if (press.pressTarget && alive(press.pressAlive)) {
        if (press.pressTarget->activeInHierarchy()) {
            acted = sendUp(*press.pressTarget, press.buttonPressed);
            if (observer_) observer_("up", *press.pressTarget);
        } else if (press.buttonPressed) {
            // The element was hidden during the press: its handlers stay silent, but the button's
            // press count is still balanced, or it would show as pressed when it returns. An
            // InputButton drops its holders by itself when hidden.
            if (Button* b = press.pressTarget->getComponent<Button>()) b->pressEnded();
        }
    }
    // A release over the element that was pressed clicks it.
    if (press.clickTarget && alive(press.clickAlive) && press.clickTarget->activeInHierarchy() &&
        (clickWherever || (hitNow && buttonOf(hitNow) == press.clickTarget))) {
        // The up handlers have run by now and may have destroyed or hidden the button, which is
        // why it was checked afresh above. A button no longer interactable refuses in click(), and
        // no click is reported.
        if (Button* b = press.clickTarget->getComponent<Button>(); b && b->click()) {
            if (observer_) observer_("click", *press.clickTarget);
            acted = true;
        }
    }
    // The press is gone from presses_, so an axis or button it alone held falls back in this same
    // call.
    applyInputButtons();
    return acted;
}

// Events are hit-tested at their turn and not when queued, so a window opened by one event already
// catches the next event of the same batch.
void UiSystem::deliver(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down:
            down(e.pointer, hitTest(e.screen));
            break;
        case PointerEvent::Type::Up:
            up(e.pointer, hitTest(e.screen), false);
            break;
        case PointerEvent::Type::Move:
            break;  // no hover states: phones have none
    }
}

// --- As if the user did it -------------------------------------------------------------------

int64_t UiSystem::scriptedPointerFor(const GameObject& object) {
    // An object keeps its pointer id, so a later pointerUp finds the press that pointerDown began,
    // and several objects can be held at once.
    for (auto& [obj, id] : scripted_)
        if (obj == &object) return id;
    // Ids count downwards: the first object gets kScripted - 16, the second kScripted - 17, so no
    // two objects in the table share one.
    int64_t id = kScripted - 16 - static_cast<int64_t>(scripted_.size());
    scripted_.emplace_back(&object, id);
    return id;
}

bool UiSystem::click(GameObject& object, std::string* why) {
    if (!object.activeInHierarchy()) return false;
    Vec2 spot;
    if (!pointerSpot(object, spot, why)) return false;
    const int64_t id = scriptedPointerFor(object);
    // The result is joined with the release's on the right of the ||, so that up is called
    // whatever the press did; the other way round, a press that acted would skip the release and
    // leave the pointer down.
    const bool acted = down(id, hitTest(spot));
    // Released where it went down: a window its press opened there takes the release.
    return up(id, hitTest(spot), false) || acted;
}

bool UiSystem::pointerDown(GameObject& object, std::string* why) {
    if (!object.activeInHierarchy()) return false;
    Vec2 spot;
    if (!pointerSpot(object, spot, why)) return false;
    return down(scriptedPointerFor(object), hitTest(spot));
}

bool UiSystem::pointerUp(GameObject& object, std::string* why) {
    const int64_t id = scriptedPointerFor(object);
    Vec2 spot;
    if (isDown(id)) {
        // A held pointer is released even if its object is now hidden or covered. The null hit
        // then ends the press without a click.
        const bool reached = object.activeInHierarchy() && pointerSpot(object, spot);
        return up(id, reached ? hitTest(spot) : nullptr, false);
    }
    // Never pressed: still tell the element, as a finger sliding onto it and lifting would.
    if (!object.activeInHierarchy()) return false;
    GameObject* target = upwards(&object, receivesPress);
    if (!target || !pointerSpot(object, spot, why)) return false;
    // No press came before, so there is no pressBegan to balance and the Button part must be left
    // alone.
    bool acted = sendUp(*target, false);
    if (observer_) observer_("up", *target);
    return acted;
}

namespace {

/// "Canvas/FinishPanel/Board": the object's names from its scene root, for messages.
std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

}  // namespace

// Looks for a screen point where a pointer would reach the same press and click targets as the
// object itself, so that scripted input works only where a finger could. On failure spot is left
// untouched and why, if given, receives the reason.
bool UiSystem::pointerSpot(GameObject& object, Vec2& spot, std::string* why) const {
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    Rect r;
    if (!screenRectOf(object, r)) return refuse("it is not on a canvas");
    GameObject* pressTarget = upwards(&object, receivesPress);
    GameObject* clickTarget = buttonOf(&object);
    const float width = static_cast<float>(Screen::width(&engine_));
    const float height = static_cast<float>(Screen::height(&engine_));
    // The centre first, then a grid over the rectangle: a window may cover only part of it.
    constexpr int kGrid = 5;
    GameObject* cover = nullptr;
    bool onScreen = false;
    for (int i = -1; i < kGrid * kGrid; ++i) {
        // The value -1 stands for the centre, where u and v skip these two. Of the 25 grid points,
        // i = 7 is column 2, row 1, so u = 0.5 and v = 0.3: the middle of its cell, never on the
        // rectangle's edge.
        const int column = i % kGrid, row = i / kGrid;
        const float u = i < 0 ? 0.5f : (static_cast<float>(column) + 0.5f) / kGrid;
        const float v = i < 0 ? 0.5f : (static_cast<float>(row) + 0.5f) / kGrid;
        const Vec2 p{r.x + u * r.w, r.y + v * r.h};
        // Only the point is skipped, so an element partly off the screen can still be pressed on
        // its visible part.
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) continue;
        onScreen = true;
        GameObject* hit = hitTest(p);
        // Compares the receivers and not the hit object, so a child picture or label of the same
        // button is as good as the button's own graphic.
        if (hit && upwards(hit, receivesPress) == pressTarget && buttonOf(hit) == clickTarget) {
            spot = p;
            return true;
        }
        // Keeps the first object found in the way, which is the one at the centre if there is any,
        // for the message.
        if (!cover) cover = hit;
    }
    if (!onScreen) return refuse("it lies off the screen");
    if (!cover) return refuse("nothing of it takes a pointer");
    return refuse("it is covered by " + quotedForMessage(pathOf(*cover), 120));
}

GameObject* UiSystem::topModal() const {
    GameObject* top = nullptr;
    // Parents come before children, and later canvases after earlier ones, so the last layer found
    // is the topmost. Checking activeSelf is enough, because the walk starts at an active root and
    // stops at each inactive object. It is a std::function so that the lambda can call itself.
    const std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeSelf()) return;
        if (o.getComponent<ModalLayer>()) top = &o;
        for (const auto& child : o.children()) walk(*child);
    };
    canvasesInOrder(modalOrder_);
    for (Canvas* canvas : modalOrder_)
        if (canvas->gameObject().activeInHierarchy()) walk(canvas->gameObject());
    return top;
}

bool UiSystem::clickByName(std::string_view name, std::string* why) {
    // An unknown name gives false and leaves why as it was; the other two lookups by name do the
    // same.
    GameObject* o = engine_.find(name);
    return o && click(*o, why);
}
bool UiSystem::pointerDownByName(std::string_view name, std::string* why) {
    GameObject* o = engine_.find(name);
    return o && pointerDown(*o, why);
}
bool UiSystem::pointerUpByName(std::string_view name, std::string* why) {
    GameObject* o = engine_.find(name);
    return o && pointerUp(*o, why);
}

bool UiSystem::replay(const ReplayEvent& event, std::string* why) {
    switch (event.kind) {
        case ReplayEvent::Kind::Click:
            return clickByName(event.objectName, why);
        case ReplayEvent::Kind::Down:
            return pointerDownByName(event.objectName, why);
        case ReplayEvent::Kind::Up:
            return pointerUpByName(event.objectName, why);
    }
    return false;
}

// --- The frame -------------------------------------------------------------------------------

void UiSystem::applyInputButtons() {
    // What the held on-screen controls want now; every name once written is rewritten each
    // frame, so a release (or a hidden control) takes its wish back.
    std::map<std::string, float> axes;
    std::map<std::string, bool> buttons;
    for (auto& f : fed_) {
        if (f.axis)
            axes[f.name] = 0;
        else
            buttons[f.name] = false;
    }
    for (const Press& p : presses_) {
        // Wishes come from the live presses, not from InputButton::held(), so a hidden control
        // stops feeding its name although its press is still on record.
        if (!p.pressTarget || !alive(p.pressAlive) || !p.pressTarget->activeInHierarchy()) continue;
        for (InputButton* ib : p.pressTarget->getComponents<InputButton>()) {
            if (!ib->isActiveAndEnabled()) continue;
            if (ib->kind() == InputButton::Kind::Axis)
                axes[ib->name()] += ib->value();
            else
                buttons[ib->name()] = true;
        }
    }
    // Entries are told apart by name and kind, so an axis and a button may share a name, and a
    // name is listed once per kind however often it is written.
    auto remember = [this](const std::string& name, bool axis) {
        if (std::none_of(fed_.begin(), fed_.end(),
                         [&](const Fed& f) { return f.axis == axis && f.name == name; }))
            fed_.push_back({name, axis});
    };
    VirtualInput& in = engine_.input();
    for (const auto& [name, v] : axes) {
        in.setAxis(source_, name, v);
        remember(name, true);
    }
    for (const auto& [name, held] : buttons) {
        in.setButton(source_, name, held);
        remember(name, false);
    }
}

void UiSystem::dispatchUi() {
    std::vector<PointerEvent> events;
    // Taking the whole queue first keeps the loop valid when a handler injects pointers; those
    // events wait for the next dispatch.
    events.swap(queue_);
    for (const PointerEvent& e : events) deliver(e);
    // Presses whose elements all died end here; a hidden one still gets its release later
    // (and a hidden button never clicks).
    presses_.erase(
        std::remove_if(presses_.begin(), presses_.end(),
                       [](const Press& p) { return !alive(p.pressAlive) && !alive(p.clickAlive); }),
        presses_.end());
    // Needed even without events, since a held control may have been hidden, disabled or destroyed
    // since the last call.
    applyInputButtons();
}

void UiSystem::sceneUnloading() {
    // The records go first: with no press left, the call at the end writes 0 or false to each name
    // in fed_, which is kept for that. The old elements get no up and no click.
    presses_.clear();
    queue_.clear();
    // The table is keyed by object address, which an object of the next scene could reuse.
    scripted_.clear();
    applyInputButtons();  // releases whatever the old scene's controls held
}

// --- Drawing ---------------------------------------------------------------------------------

void UiSystem::drawCanvases(Camera& camera, Display& display) {
    Camera* main = render_ ? render_->mainCamera() : nullptr;
    CanvasPainter painter(display);
    canvasesInOrder(drawOrder_);
    for (Canvas* canvas : drawOrder_) {
        Camera* target = canvas->camera() ? canvas->camera() : main;
        // Each camera's pass paints only its own canvases. Those without a camera belong to the
        // main one; with no render system there is none, and they are not drawn.
        if (target != &camera) continue;
        layoutCanvas(*canvas, [&](GameObject& o, const Rect& r) {
            for (auto& c : o.components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->enabled()) continue;
                Color color = times(g->color(), g->tint());
                // Only the painting is skipped: hittable does not look at alpha, so a fully
                // transparent image still takes pointers.
                if (color.a <= 0) continue;
                if (auto* image = dynamic_cast<Image*>(g))
                    painter.image(*canvas, *image, r, color);
                else if (auto* text = dynamic_cast<Text*>(g))
                    painter.text(*canvas, *text, r, color);
            }
        });
    }
}

}  // namespace hop
