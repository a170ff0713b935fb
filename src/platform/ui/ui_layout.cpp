/*
 * Turns nested UiRects into canvas and screen rectangles. The function place does one level for
 * both routes: walk goes down from a canvas over the active objects, while canvasRectOf climbs
 * from one object to its canvas and replays the levels from the top. Each level passes on an
 * unscaled local rectangle and, apart from it, a map holding the scales so far.
 */
#include "platform/ui/ui_layout.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace hop {
namespace {

/// Canvas-space map of an element's own space: p' = s * p + t per axis. An element's local
/// scale stretches it (and its children) about its pivot.
struct ScaleMap {
    Vec2 s{1, 1}, t{0, 0};
    Vec2 apply(Vec2 p) const { return {s.x * p.x + t.x, s.y * p.y + t.y}; }
    Rect apply(const Rect& r) const {
        // A negative scale swaps the corners, so the smaller one is taken as origin and the size
        // stays positive.
        Vec2 a = apply(Vec2{r.x, r.y}), b = apply(Vec2{r.x + r.w, r.y + r.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

/// The element's rectangle in its parent's space, and the map into canvas space for its
/// children.
void place(const GameObject& o, const Rect& parentLocal, const ScaleMap& parentMap, Rect& local,
           ScaleMap& map) {
    local = parentLocal;
    map = parentMap;
    const UiRect* ui = o.getComponent<UiRect>();
    // Without a UiRect the object passes its parent's rectangle and map through, and its own scale
    // is ignored.
    if (!ui) return;
    local = ui->resolve(parentLocal);
    Vec3 scale = o.transform().localScale();
    if (scale.x == 1 && scale.y == 1) return;
    // The pivot stays put under the scale: a rectangle from x 100 to 300 with pivot 0.5 and scale
    // 2 has its pivot at 200, so t is 200 - 2 * 200 = -200 and the edges land on 0 and 400.
    Vec2 pivot{local.x + ui->pivot().x * local.w, local.y + ui->pivot().y * local.h};
    // parentMap * (translate(pivot) * scale * translate(-pivot))
    ScaleMap own{{scale.x, scale.y}, {pivot.x - scale.x * pivot.x, pivot.y - scale.y * pivot.y}};
    map.s = {parentMap.s.x * own.s.x, parentMap.s.y * own.s.y};
    map.t = {parentMap.s.x * own.t.x + parentMap.t.x, parentMap.s.y * own.t.y + parentMap.t.y};
}

void walk(GameObject& o, const Rect& parentLocal, const ScaleMap& parentMap,
          const std::function<void(GameObject&, const Rect&)>& visit) {
    if (!o.activeSelf()) return;
    Rect local;
    ScaleMap map;
    place(o, parentLocal, parentMap, local, map);
    visit(o, map.apply(local));
    for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], local, map, visit);
}

}  // namespace

void layoutCanvas(const Canvas& canvas,
                  const std::function<void(GameObject&, const Rect&)>& visit) {
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    Rect rect = canvas.canvasRect();
    visit(root, rect);
    for (size_t i = 0; i < root.children().size(); ++i) walk(*root.children()[i], rect, {}, visit);
}

bool canvasRectOf(const GameObject& object, Rect& rect, const Canvas** canvasOut) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if ((canvas = o->getComponent<Canvas>())) break;
        chain.push_back(o);
    }
    if (!canvas) return false;
    Rect local = canvas->canvasRect();
    ScaleMap map;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Rect l;
        ScaleMap m;
        place(**it, local, map, l, m);
        local = l;
        map = m;
    }
    rect = map.apply(local);
    if (canvasOut) *canvasOut = canvas;
    return true;
}

bool screenRectOf(const GameObject& object, Rect& rect) {
    Rect r;
    const Canvas* canvas = nullptr;
    if (!canvasRectOf(object, r, &canvas)) return false;
    // Canvas y grows upwards and screen y downwards, so the canvas's top-left corner becomes the
    // origin of the screen rectangle and the size comes out positive.
    Vec2 a = canvas->canvasToScreen({r.x, r.y + r.h}), b = canvas->canvasToScreen({r.x + r.w, r.y});
    rect = {a.x, a.y, b.x - a.x, b.y - a.y};
    return true;
}

}  // namespace hop
