#include "game/ui_kit/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace hop {

namespace {

struct Candidate {
    Button* button;
    Rect rect;  // on the screen
};

Vec2 centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

/// The shown, pressable buttons under `root`, leaving out modal windows (other than
/// `root` itself).
void collect(GameObject& root, bool isTop, std::vector<Candidate>& out) {
    if (!root.activeSelf()) return;
    if (!isTop && root.getComponent<ModalLayer>()) return;
    if (Button* b = root.getComponent<Button>(); b && b->interactable() && b->enabled()) {
        Rect r;
        if (screenRectOf(root, r)) out.push_back({b, r});
    }
    for (const auto& child : root.children()) collect(*child, false, out);
}

/// The window that answers the keys itself, when it is the topmost one.
const ModalLayer* keyWindow(GameObject* modal) {
    const ModalLayer* layer = modal ? modal->getComponent<ModalLayer>() : nullptr;
    return layer && layer->answersKeys() ? layer : nullptr;
}

bool listed(const ModalLayer& layer, const Button* button) {
    return std::any_of(layer.closers.begin(), layer.closers.end(),
                       [&](const Ref<Button>& closer) { return closer.get() == button; });
}

/// `a` comes before `b` in reading order: higher on the screen (y grows downwards), or
/// level with it and further left.
bool readsBefore(const Candidate& a, const Candidate& b) {
    const Vec2 p = centre(a.rect), q = centre(b.rect);
    return p.y < q.y - 1 || (std::abs(p.y - q.y) <= 1 && p.x < q.x);
}

/// The button nearest the top left of the screen.
const Candidate* topLeft(const std::vector<Candidate>& candidates) {
    const Candidate* first = nullptr;
    for (const Candidate& c : candidates)
        if (!first || readsBefore(c, *first)) first = &c;
    return first;
}

/// The button whose centre is nearest `point`; of two as near, the upper, then the left one.
const Candidate* nearest(const std::vector<Candidate>& candidates, Vec2 point) {
    const Candidate* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates) {
        const Vec2 d{centre(c.rect).x - point.x, centre(c.rect).y - point.y};
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        const bool tie = best && std::abs(distance - bestDistance) <= 1;
        if (tie ? readsBefore(c, *best) : distance < bestDistance) {
            best = &c;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

bool backPressed(Engine& engine) {
    if (!engine.input().buttonDown(kCancelButton)) return false;
    UiSystem* ui = UiSystem::of(&engine);
    return !(ui && keyWindow(ui->topModal()));
}

Button* FocusNavigator::focused() const {
    return focused_.get();
}

void FocusNavigator::focus(Button* button) {
    focused_.reset(button);
    placeRing();
}

void FocusNavigator::onFrame() {
    const VirtualInput& input = engine()->input();
    struct Move {
        std::string_view button;
        Vec2 direction;  // on the screen: y down
    };
    const Move moves[] = {{kUiUpButton, {0, -1}},
                          {kUiDownButton, {0, 1}},
                          {kUiLeftButton, {-1, 0}},
                          {kUiRightButton, {1, 0}}};
    const Move* move = nullptr;
    for (const Move& m : moves)
        if (input.buttonDown(m.button)) move = &m;
    const bool submit = input.buttonDown(kSubmitButton);

    UiSystem* ui = UiSystem::of(engine());
    GameObject* modal = ui ? ui->topModal() : nullptr;
    const ModalLayer* keys = keyWindow(modal);
    const bool windowChanged = modal != previousModal_.get() || !modal != previousWithoutModal_;

    if (keys && input.buttonDown(kCancelButton)) {
        // The back key does what the window's X does, with whichever of its closers shows.
        for (const Ref<Button>& closer : keys->closers) {
            Button* b = closer.get();
            if (b && b->gameObject().activeInHierarchy() && b->click()) {
                placeRing();
                return;  // the key is spent; the window goes at the end of the frame
            }
        }
    }
    if (!modal && !navigateWithoutModal) {
        focused_.reset(nullptr);
        covered_.clear();
        previousModal_.reset(nullptr);
        previousWithoutModal_ = true;
        placeRing();
        return;
    }
    std::vector<Candidate> candidates;
    collect(modal ? *modal : gameObject(), true, candidates);
    if (keys)
        std::erase_if(candidates, [&](const Candidate& c) { return !listed(*keys, c.button); });
    auto find = [&](const Button* b) -> const Candidate* {
        for (const Candidate& c : candidates)
            if (b && c.button == b) return &c;
        return nullptr;
    };

    Button* current = focused_.get();
    const Candidate* here = find(current);
    if (windowChanged) {
        GameObject* previous = previousModal_.get();
        const bool closed = !previousWithoutModal_ && (!previous || !previous->activeInHierarchy());
        if (!closed) {
            // A window came over the focus: it comes back when this one is on top again.
            Rect r;
            if (current && !here && screenRectOf(current->gameObject(), r))
                covered_.push_back(
                    {Ref<Button>(current), centre(r), previousModal_, previousWithoutModal_});
        } else {
            const Candidate* back = nullptr;
            while (!covered_.empty()) {
                const Covered& c = covered_.back();
                if (c.withoutModal ? !modal : c.under.get() == modal) {
                    // The button that had the focus or, locked meanwhile, the nearest to it.
                    back = find(c.button.get());
                    if (!back && visible_) back = nearest(candidates, c.at);
                    covered_.pop_back();
                    break;
                }
                GameObject* under = c.under.get();
                if (c.withoutModal || (under && under->activeInHierarchy())) break;
                covered_.pop_back();  // its window has gone too
            }
            if (!back && !here && visible_) back = topLeft(candidates);
            if (back) {
                focused_.reset(back->button);
                current = back->button;
                here = back;
            }
        }
    }
    previousModal_.reset(modal);
    previousWithoutModal_ = !modal;
    // A focus that has gone out of reach (hidden, locked, behind a new window) is dropped.
    if (!here) focused_.reset(nullptr);

    if ((move || submit) && (!visible_ || !here)) {
        visible_ = true;
        if (!here) {
            // The first key shows where the focus is: the button nearest the top left.
            if (const Candidate* first = topLeft(candidates)) focused_.reset(first->button);
            placeRing();
            return;
        }
    } else if (move && here) {
        // The nearest button that lies in the direction, preferring ones in line.
        const Vec2 from = centre(here->rect);
        const Candidate* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (const Candidate& c : candidates) {
            if (c.button == current) continue;
            const Vec2 d{centre(c.rect).x - from.x, centre(c.rect).y - from.y};
            const float along = d.x * move->direction.x + d.y * move->direction.y;
            if (along <= 1) continue;
            const float across = std::abs(d.x * move->direction.y - d.y * move->direction.x);
            const float score = along + 2 * across;
            if (score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (best) focused_.reset(best->button);
    }
    if (submit && focused_.get()) focused_.get()->click();
    placeRing();
}

void FocusNavigator::placeRing() {
    if (!ring) return;
    Button* b = focused_.get();
    Rect r;
    const bool show = visible_ && b && screenRectOf(b->gameObject(), r);
    if (ring->activeSelf() != show) ring->setActive(show);
    if (!show) return;
    // The focused button may be on another canvas than the ring (an ad's): meet on the screen.
    Rect ignored;
    const Canvas* canvas = nullptr;
    if (!canvasRectOf(*ring, ignored, &canvas)) return;
    const Vec2 low = canvas->screenToCanvas({r.x, r.y + r.h});
    const Vec2 high = canvas->screenToCanvas({r.x + r.w, r.y});
    constexpr float kPad = 10;
    if (UiRect* rect = ring->getComponent<UiRect>())
        rect->place({0, 0}, {low.x - kPad, low.y - kPad},
                    {high.x - low.x + 2 * kPad, high.y - low.y + 2 * kPad});
}

}  // namespace hop
