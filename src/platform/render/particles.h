#pragma once
// A small particle emitter: bursts and steady emission of sprites that fly, fall and fade.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reset_on_copy.h"
#include "platform/engine/system_registration.h"
#include "platform/render/sprite.h"

namespace hop {

class RenderSystem;

struct FloatRange {
    float min = 0, max = 0;
};

class ParticleSystem : public Cloneable<ParticleSystem, Component> {
  public:
    struct Particle {
        Vec2 position;  // world units
        Vec2 velocity;  // units per second
        float age = 0, lifetime = 1;
        float size = 0.2f;
        float rotation = 0, spin = 0;  // degrees, degrees per second
    };

    ParticleSystem() = default;
    /// Copies carry the settings; a copy holds no particles and is not emitting.
    ParticleSystem(const ParticleSystem&) = default;

    /// Starts emitting: the burst is emitted at once, then `rate` particles per second for
    /// `duration` seconds (forever when looping).
    void play();
    /// Stops emitting; living particles finish their lives.
    void stop();
    /// Stops and removes every particle.
    void clear();
    /// Emitting, or particles still alive.
    bool isPlaying() const { return live_->emitting || !live_->particles.empty(); }
    bool isEmitting() const { return live_->emitting; }
    /// Emits `count` particles now, whether playing or not.
    void emit(int count);

    // --- Settings (public fields of the effect) ------------------------------------------
    int burstCount = 12;
    float rate = 0;  // particles per second after the burst
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    FloatRange startLifetime{0.4f, 0.8f};
    FloatRange startSpeed{2, 4};
    FloatRange startSize{0.15f, 0.3f};
    FloatRange startSpin{-180, 180};
    /// Launch directions: an arc centred on `direction` degrees (90 = up), `spread` wide.
    float direction = 90;
    float spread = 360;
    /// Units per second squared, added to velocity (negative y falls).
    Vec2 gravity{0, -9.81f};
    /// Colour at birth; with `fade` the alpha falls to 0 over each particle's life.
    Color startColor = Color::white();
    bool fade = true;
    /// Shrinks to 0 over the life.
    bool shrink = false;
    /// Particles stay where they were born when the emitter moves (world simulation).
    bool worldSpace = true;
    Sprite sprite;  // an invalid sprite draws soft squares of startColor
    int sortingLayer = 3;
    int sortingOrder = 0;
    uint32_t seed = 1;

    /// The longest a particle lives (the game waits that long before destroying an effect).
    float startLifetimeMax() const { return startLifetime.max; }
    const std::vector<Particle>& particles() const { return live_->particles; }
    Color colorOf(const Particle& p) const;

    /// Advances by scaled time; the render system calls it each frame.
    void simulate(float dt);

    void onAttach() override;
    void onDetach() override;

  private:
    float random01();
    float randomIn(FloatRange r) { return r.min + (r.max - r.min) * random01(); }

    struct Live {
        std::vector<Particle> particles;
        bool emitting = false;
        float emitTime = 0;
        float emitCarry = 0;
        uint32_t state = 0;  // of the random generator; 0 until first drawn from the seed
    };
    ResetOnCopy<Live> live_;
    SystemRegistration<RenderSystem, ParticleSystem> registration_;
};

}  // namespace hop
