#include "game/ui_kit/focus_navigator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace hop {

namespace {

struct Candidate {
    Button* button;
    Rect rect;
};

Vec2 centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

/// The root of the topmost open modal under `root`, or null: the last one in drawing order.
GameObject* topModal(GameObject& root) {
    GameObject* top = nullptr;
    for (const auto& child : root.children()) {
        if (!child->activeSelf()) continue;
        if (child->getComponent<ModalLayer>()) top = child.get();
        if (GameObject* inner = topModal(*child)) top = inner;
    }
    return top;
}

/// The shown, pressable buttons under `root`, leaving out modal windows (other than
/// `root` itself).
void collect(GameObject& root, bool isTop, std::vector<Candidate>& out) {
    if (!root.activeSelf()) return;
    if (!isTop && root.getComponent<ModalLayer>()) return;
    if (Button* b = root.getComponent<Button>(); b && b->interactable() && b->enabled()) {
        Rect r;
        if (canvasRectOf(root, r)) out.push_back({b, r});
    }
    for (const auto& child : root.children()) collect(*child, false, out);
}

}  // namespace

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
        Vec2 direction;
    };
    const Move moves[] = {{kUiUpButton, {0, 1}},
                          {kUiDownButton, {0, -1}},
                          {kUiLeftButton, {-1, 0}},
                          {kUiRightButton, {1, 0}}};
    const Move* move = nullptr;
    for (const Move& m : moves)
        if (input.buttonDown(m.button)) move = &m;
    const bool submit = input.buttonDown(kSubmitButton);

    GameObject* modal = topModal(gameObject());
    if (!modal && !navigateWithoutModal) {
        focused_.reset(nullptr);
        placeRing();
        return;
    }
    std::vector<Candidate> candidates;
    if (modal)
        collect(*modal, true, candidates);
    else
        collect(gameObject(), true, candidates);

    // A focus that has gone out of reach (hidden, locked, behind a new window) is dropped.
    Button* current = focused_.get();
    const Candidate* here = nullptr;
    for (const Candidate& c : candidates)
        if (c.button == current) here = &c;
    if (!here) focused_.reset(nullptr);

    if ((move || submit) && !visible_) {
        visible_ = true;
        if (!here && !candidates.empty()) {
            // Start on the button nearest the top left.
            const Candidate* first = &candidates.front();
            for (const Candidate& c : candidates)
                if (centre(c.rect).y > centre(first->rect).y + 1 ||
                    (std::abs(centre(c.rect).y - centre(first->rect).y) <= 1 &&
                     centre(c.rect).x < centre(first->rect).x))
                    first = &c;
            focused_.reset(first->button);
            placeRing();
            return;  // the first key shows where the focus is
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
    } else if (move && !here && !candidates.empty()) {
        focused_.reset(candidates.front().button);
    }
    if (submit && focused_.get()) focused_.get()->click();
    placeRing();
}

void FocusNavigator::placeRing() {
    if (!ring) return;
    Button* b = focused_.get();
    Rect r;
    const bool show = visible_ && b && canvasRectOf(b->gameObject(), r);
    if (ring->activeSelf() != show) ring->setActive(show);
    if (!show) return;
    constexpr float kPad = 10;
    if (UiRect* rect = ring->getComponent<UiRect>())
        rect->place({0, 0}, {r.x - kPad, r.y - kPad}, {r.w + 2 * kPad, r.h + 2 * kPad});
}

}  // namespace hop
