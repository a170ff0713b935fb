/*
 * Keeps lists of the sprites, animators, particle systems and cameras that registered themselves,
 * advances the moving ones and turns the visible ones into quads for the display. A frame walks
 * the cameras by depth: sprites outside the view are dropped, the remaining items are sorted back
 * to front and drawn, and the overlays follow. buildQuads() leaves its result in quads_, which
 * holds only until the next call. Clears are held back one at a time, so flushClear() must run
 * before pixels are drawn over them. The lists hold plain pointers, so components must be removed
 * before they die.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_cells.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"

namespace hop {
namespace {

template <class T>
void eraseFrom(std::vector<T*>& list, T* item) {
    // An item that is not in the list changes nothing, so removing twice is harmless.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
void addTo(std::vector<T*>& list, T* item) {
    // Adding twice must not list an item twice, or it would be updated and drawn twice in a frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

bool overlaps(const Rect& a, const Rect& b) {
    // Edges that only touch count as overlapping, so culling errs on the side of drawing.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

/// True when `outer` holds every pixel of `inner` that lies on the screen.
bool covers(const PixelRect& outer, const PixelRect& inner, const PixelRect& screen) {
    // Only the visible part of `inner` matters: on a 540 wide screen, an inner rectangle from -20
    // to 600 needs an outer one from 0 to 540.
    int x0 = std::max(inner.x, screen.x), y0 = std::max(inner.y, screen.y);
    int x1 = std::min(inner.x + inner.w, screen.x + screen.w);
    int y1 = std::min(inner.y + inner.h, screen.y + screen.h);
    if (x1 <= x0 || y1 <= y0) return true;  // nothing on the screen to keep
    return outer.x <= x0 && outer.y <= y0 && outer.x + outer.w >= x1 && outer.y + outer.h >= y1;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, Display* display)
    : engine_(engine), display_(display ? *display : engine.services().display()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::of(Engine* engine) {
    return engine ? engine->system<RenderSystem>() : nullptr;
}

void RenderSystem::add(SpriteRenderer* r) {
    addTo(sprites_, r);
}
void RenderSystem::remove(SpriteRenderer* r) {
    eraseFrom(sprites_, r);
}
void RenderSystem::add(Animator* a) {
    addTo(animators_, a);
}
void RenderSystem::remove(Animator* a) {
    eraseFrom(animators_, a);
}
void RenderSystem::add(ParticleSystem* p) {
    addTo(particles_, p);
}
void RenderSystem::remove(ParticleSystem* p) {
    eraseFrom(particles_, p);
}
void RenderSystem::add(Camera* c) {
    addTo(cameras_, c);
}
void RenderSystem::remove(Camera* c) {
    eraseFrom(cameras_, c);
}

void RenderSystem::pollInput() {
    if (display_.isOpen()) display_.pumpEvents();
}

void RenderSystem::animate(float dt) {
    // Index loops: an update never adds animators, but a list may shrink under us if a
    // handler destroys a component (destruction is deferred, so in practice it does not).
    for (size_t i = 0; i < animators_.size(); ++i)
        if (animators_[i]->isActiveAndEnabled()) animators_[i]->update(dt);
    for (size_t i = 0; i < particles_.size(); ++i)
        if (particles_[i]->isActiveAndEnabled()) particles_[i]->simulate(dt);
}

void RenderSystem::sceneUnloading() {
    // Clears requested by the old scene must not reach the next scene's first frame. Textures give
    // up their uploads here and make them again when next drawn.
    clears_.clear();
    hasPendingClear_ = false;
    engine_.services().assets().textures.releaseUploads();
}

// A tagged camera wins wherever it stands in the list; the first active one is only remembered in
// case no tag turns up. Returns nullptr when no camera is active.
Camera* RenderSystem::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> RenderSystem::camerasInOrder() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort has to be stable, so that cameras of equal depth keep the order in which they
    // registered.
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

void RenderSystem::render() {
    if (!display_.beginFrame()) {
        // Requests are dropped even when no frame can be drawn, otherwise they would pile up until
        // one can.
        clears_.clear();
        drawnSprites_ = 0;
        return;
    }
    drawnSprites_ = 0;
    // A clear replaces every pixel of its rectangle, so one that a later clear covers whole
    // (the black under a full-screen camera) is skipped: each costs a pass over the screen
    // on the CPU renderer.
    const PixelRect screen{0, 0, display_.screenWidth(), display_.screenHeight()};
    // Queues a clear in place of the pending one, which is carried out first if some visible part
    // of it would remain. On a 540 x 960 screen, a camera at {0, 0, 540, 960} makes the black
    // needless, while one at {0, 100, 540, 760} leaves bars, so the black is made before it.
    auto clear = [&](const PixelRect& rect, Color color) {
        if (hasPendingClear_ && !covers(rect, pendingClear_.rect, screen)) flushClear();
        pendingClear_ = {rect, color};
        hasPendingClear_ = true;
    };
    clear(screen, Color::black());
    for (const ClearRequest& c : clears_) clear(c.rect, c.color);
    clears_.clear();
    for (Camera* camera : camerasInOrder()) {
        PixelRect vp = camera->pixelRect();
        if (vp.w <= 0 || vp.h <= 0) continue;
        if (camera->clearMode() == Camera::ClearMode::SolidColor)
            clear(vp, camera->backgroundColor());
        display_.setViewport(vp);
        drawCamera(*camera);
        for (auto& overlay : overlays_) {
            // Set again for each overlay, because the one before may have changed the viewport.
            display_.setViewport(vp);
            overlay(*camera, display_);
        }
    }
    // drawCamera() makes the waiting clear itself; this one serves a frame in which no camera had
    // a viewport with any area, so the screen still turns black.
    flushClear();
    display_.resetViewport();
    display_.endFrame();
}

void RenderSystem::drawCamera(Camera& camera) {
    using Item = DrawItem;
    // A tool may draw a camera from inside a draw; the outer list must survive that.
    std::vector<Item> items;
    // The list's memory is borrowed by swapping and given back at the end. A nested call finds
    // items_ empty and works on a list of its own.
    items.swap(items_);
    items.clear();
    items.reserve(sprites_.size() + particles_.size());
    Rect view = camera.worldView();
    size_t seq = 0;
    for (const SpriteRenderer* r : sprites_) {
        // Counted before culling, so seq follows registration order whichever items are skipped.
        ++seq;
        if (!r->visible() || r->color().a <= 0) continue;
        Rect b = r->worldBounds();
        // The bounds need the same parallax shift that buildQuads() applies, or layers would be
        // culled by where they are not drawn.
        if (auto* p = r->gameObject().getComponentInParent<ParallaxLayer>()) {
            b.x += p->offsetFor(camera.transform().position().x);
        }
        if (!overlaps(b, view)) continue;
        items.push_back(
            {r->sortingLayer(), r->sortingOrder(), r->transform().position().z, seq, r, nullptr});
    }
    for (const ParticleSystem* p : particles_) {
        ++seq;
        if (!p->isActiveAndEnabled() || p->particles().empty()) continue;
        items.push_back(
            {p->sortingLayer, p->sortingOrder, p->transform().position().z, seq, nullptr, p});
    }
    // Back to front: layer, then order, then the farther (greater z) first.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.seq < b.seq;
    });
    if (hasPendingClear_ && !items.empty() && items.front().sprite &&
        coversViewport(*items.front().sprite, camera))
        hasPendingClear_ = false;  // an opaque picture hides the clear entirely
    flushClear();
    for (const Item& item : items) {
        if (item.sprite) {
            drawSprite(*item.sprite, camera);
            ++drawnSprites_;
        } else {
            drawParticles(*item.particles, camera);
        }
    }
    items_.swap(items);
}

void RenderSystem::flushClear() {
    if (!hasPendingClear_) return;
    // Lowered before drawing, so the clear is made once only.
    hasPendingClear_ = false;
    // The clear goes through the viewport, so the caller's is put back afterwards.
    PixelRect kept = display_.viewport();
    display_.setViewport(pendingClear_.rect);
    display_.clear(pendingClear_.color);
    display_.setViewport(kept);
}

// Answers for the viewport set at the moment of the call and overwrites quads_ and spans_. When in
// doubt it says false, which costs only a needless clear.
bool RenderSystem::coversViewport(const SpriteRenderer& r, const Camera& camera) {
    Texture* texture = r.sprite().texture.get();
    // Opaque is known once the picture was decoded; fading or missing pictures hide nothing.
    if (!texture || !texture->opaque() || r.color().a < 1.0f - 0.5f / 255 ||
        !texture->native(display_))
        return false;
    buildQuads(r, camera);
    const PixelRect vp = display_.viewport();
    // Upright quads land on whole pixels (see Display::drawQuads): each must span the
    // viewport's height, and side by side they must span its width without a gap.
    std::vector<std::pair<float, float>>& spans = spans_;
    spans.clear();
    for (size_t q = 0; q + 3 < quads_.size(); q += 4) {
        const QuadVertex* c = &quads_[q];
        // Corners 0 to 3 run around the quad; sides that are not parallel to the screen's mean a
        // turned sprite, whose edges may leave background showing.
        if (c[0].position.y != c[1].position.y || c[1].position.x != c[2].position.x ||
            c[2].position.y != c[3].position.y || c[3].position.x != c[0].position.x)
            return false;
        float x0 = std::round(c[0].position.x), x1 = std::round(c[2].position.x);
        float y0 = std::round(c[0].position.y), y1 = std::round(c[2].position.y);
        if (std::min(y0, y1) > static_cast<float>(vp.y) ||
            std::max(y0, y1) < static_cast<float>(vp.y + vp.h))
            continue;
        spans.push_back({std::min(x0, x1), std::max(x0, x1)});
    }
    std::sort(spans.begin(), spans.end());
    float reached = static_cast<float>(vp.x);
    // Sweeps the sorted spans from the left. For a viewport from 0 to 540, (0, 300) and (300, 540)
    // reach 540 and cover it; (0, 300) and (310, 540) stop at 300 because of the gap.
    for (auto [from, to] : spans) {
        if (from > reached) break;
        reached = std::max(reached, to);
    }
    return reached >= static_cast<float>(vp.x + vp.w);
}

void RenderSystem::drawSprite(const SpriteRenderer& r, const Camera& camera) {
    buildQuads(r, camera);
    display_.drawQuads(r.sprite().texture.get(), quads_.data(), static_cast<int>(quads_.size() / 4),
                       r.color());
}

void RenderSystem::buildQuads(const SpriteRenderer& r, const Camera& camera) {
    const Sprite& sprite = r.sprite();
    std::vector<SpriteCell>& cells = cells_;
    cells.clear();
    Vec2 size = r.size();
    // The local origin is the pivot: a 2 x 1 sprite with pivot (0.5, 0.5) gets the area from (-1,
    // -0.5) to (1, 0.5).
    Rect area{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
    switch (r.drawMode()) {
        case SpriteRenderer::DrawMode::Simple:
            simpleCells(sprite, cells);
            break;
        case SpriteRenderer::DrawMode::Tiled:
            tiledCells(sprite, area, r.tileSize(), cells);
            break;
        case SpriteRenderer::DrawMode::Sliced:
            // The last factor is world units per picture pixel, 0.01 at 100 pixels per unit.
            slicedCells(sprite, area, 1.0f / sprite.pixelsPerUnit, cells);
            break;
    }
    Affine2 m = r.transform().worldMatrix();
    // Mirrors in the sprite's own space, about its pivot, so flipping does not move the pivot in
    // the world.
    if (r.flipX() || r.flipY())
        m = m * Affine2{r.flipX() ? -1.0f : 1.0f, 0, 0, r.flipY() ? -1.0f : 1.0f, 0, 0};
    // Added to the finished translation, so the shift is in world units and the sprite's own
    // rotation and scale do not affect it.
    if (auto* p = r.gameObject().getComponentInParent<ParallaxLayer>())
        m.tx += p->offsetFor(camera.transform().position().x);
    std::vector<QuadVertex>& quads = quads_;
    quads.clear();
    cellsToQuads(
        cells, [&](Vec2 local) { return camera.worldToScreen(m.apply(local)); }, quads);
}

void RenderSystem::drawParticles(const ParticleSystem& p, const Camera& camera) {
    Texture* texture = p.sprite.valid() ? p.sprite.texture.get() : dot();
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (p.sprite.valid()) spriteUv(p.sprite, uvMin, uvMax);
    // World-space particles already hold world positions. Local ones get the emitter's position
    // only, not its rotation or scale.
    Vec2 origin = p.worldSpace ? Vec2{} : p.transform().position().xy();
    for (const auto& particle : p.particles()) {
        float half = particle.size * 0.5f;
        if (p.shrink && particle.lifetime > 0)
            half *= std::max(0.0f, 1 - particle.age / particle.lifetime);
        if (half <= 0) continue;
        // The half size is multiplied into both terms, so the corners below are turned and scaled
        // in one step. A shrinking particle of size 0.3 has a half size of 0.15 at birth and 0.075
        // at half its life.
        float a = particle.rotation * kDegToRad, ca = std::cos(a) * half, sa = std::sin(a) * half;
        Vec2 c = origin + particle.position;
        auto at = [&](float x, float y) {
            return camera.worldToScreen({c.x + x * ca - y * sa, c.y + x * sa + y * ca});
        };
        // World y points up and picture rows run down, so the upper corners take uvMin.y.
        QuadVertex q[4] = {{at(-1, 1), {uvMin.x, uvMin.y}},
                           {at(1, 1), {uvMax.x, uvMin.y}},
                           {at(1, -1), {uvMax.x, uvMax.y}},
                           {at(-1, -1), {uvMin.x, uvMax.y}}};
        display_.drawQuad(texture, q, p.colorOf(particle));
    }
}

Texture* RenderSystem::dot() {
    // Made on first use and kept. softDot() returns an object even when it fails, so a failure is
    // not tried again each frame.
    if (!dot_) dot_ = Texture::softDot(32);
    return dot_.get();
}

}  // namespace hop
