#pragma once
// Advances animators and particles and draws every camera's picture each frame.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/render/display.h"
#include "platform/render/sprite_cells.h"

namespace hop {

class Animator;
class Camera;
class Engine;
class ParticleSystem;
class SpriteRenderer;
class Texture;

class RenderSystem : public EngineSystem {
  public:
    /// Draws into `display` (the process display by default); the engine's textures give
    /// back their scaled copies when a scene unloads.
    explicit RenderSystem(Engine& engine, Display* display = nullptr);
    ~RenderSystem() override;

    /// The render system `engine` holds, or nullptr.
    static RenderSystem* of(Engine* engine);

    /// Reads the display's events (window, keyboard, mouse, touch) for every listener.
    void pollInput() override;
    void animate(float dt) override;
    void render() override;
    void sceneUnloading() override;

    /// The main camera: the active camera tagged "MainCamera", else the first active one.
    Camera* mainCamera() const;
    /// Active cameras in drawing order (increasing depth, then creation order).
    std::vector<Camera*> camerasInOrder() const;

    /// Drawn after the sprites of each camera, inside its viewport (the UI canvas).
    using Overlay = std::function<void(Camera&, Display&)>;
    void addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

    /// A clear of one pixel rectangle, made by Camera::clear in this frame.
    struct ClearRequest {
        PixelRect rect;
        Color color;
    };
    void requestClear(const PixelRect& rect, Color color) { clears_.push_back({rect, color}); }

    /// Sprites drawn in the last frame (culled ones not counted).
    int drawnSprites() const { return drawnSprites_; }
    /// Draws one camera's sprites now (the frame's clears and overlays aside); for tools.
    void drawCamera(Camera& camera);

    // Registration by the components themselves.
    void add(SpriteRenderer* r);
    void remove(SpriteRenderer* r);
    void add(Animator* a);
    void remove(Animator* a);
    void add(ParticleSystem* p);
    void remove(ParticleSystem* p);
    void add(Camera* c);
    void remove(Camera* c);

  private:
    void drawSprite(const SpriteRenderer& r, const Camera& camera);
    /// The sprite's screen quads into quads_.
    void buildQuads(const SpriteRenderer& r, const Camera& camera);
    /// True when the sprite, drawn now, hides every pixel of the current viewport.
    bool coversViewport(const SpriteRenderer& r, const Camera& camera);
    /// Makes the clear still waiting (see render()).
    void flushClear();
    void drawParticles(const ParticleSystem& p, const Camera& camera);
    /// The soft round dot drawn for particles without a sprite.
    Texture* dot();

    /// One sprite or particle system waiting its turn in a camera's back-to-front order.
    struct DrawItem {
        int layer, order;
        float z;
        size_t seq;
        const SpriteRenderer* sprite;
        const ParticleSystem* particles;
    };

    Engine& engine_;
    Display& display_;
    std::shared_ptr<Texture> dot_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Camera*> cameras_;
    std::vector<Overlay> overlays_;
    std::vector<ClearRequest> clears_;
    int drawnSprites_ = 0;
    // Kept between frames so that drawing a frame allocates nothing once they have grown.
    std::vector<DrawItem> items_;
    std::vector<SpriteCell> cells_;
    std::vector<QuadVertex> quads_;
    std::vector<std::pair<float, float>> spans_;
    // A clear waits until something is drawn: a later clear or an opaque picture covering
    // it whole makes it needless.
    ClearRequest pendingClear_;
    bool hasPendingClear_ = false;
};

}  // namespace hop
