/*
 * Emits, moves and ages particles on the CPU; drawing them is left to the render system, which
 * this component joins on attach and leaves on detach. play() resets the emission clock and fires
 * the burst, then each simulate() moves the living, removes the dead and emits what the rate has
 * earned. All running state sits in live_, apart from the settings.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hop {

float ParticleSystem::random01() {
    // xorshift32: cheap, and the same seed gives the same effect in every run.
    if (live_->state == 0) live_->state = seed ? seed : 1;
    live_->state ^= live_->state << 13;
    live_->state ^= live_->state >> 17;
    live_->state ^= live_->state << 5;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, exact in a
    // float.
    return static_cast<float>(live_->state >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::play() {
    live_->emitting = true;
    live_->emitTime = 0;
    live_->emitCarry = 0;
    emit(burstCount);
}

void ParticleSystem::stop() {
    live_->emitting = false;
}

void ParticleSystem::clear() {
    live_->emitting = false;
    live_->particles.clear();
}

// Each random01() call advances the shared state, so changing the order of the draws below changes
// the look of an effect for a given seed.
void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    Vec2 origin = attached() ? transform().position().xy() : Vec2{};
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = (direction + (random01() - 0.5f) * spread) * kDegToRad;
        float speed = randomIn(startSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // A local particle stores its offset from the emitter; drawParticles() adds the emitter's
        // position later.
        p.position = worldSpace ? origin : Vec2{};
        p.lifetime = std::max(0.001f, randomIn(startLifetime));
        p.size = randomIn(startSize);
        p.rotation = random01() * 360;
        p.spin = randomIn(startSpin);
        live_->particles.push_back(p);
    }
}

Color ParticleSystem::colorOf(const Particle& p) const {
    Color c = startColor;
    if (fade && p.lifetime > 0) c.a *= std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : live_->particles) {
        p.age += dt;
        // Velocity changes before position: 4 up under -9.81 for 0.1 s becomes 3.019 and moves the
        // particle 0.3019.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    live_->particles.erase(std::remove_if(live_->particles.begin(), live_->particles.end(),
                                          [](const Particle& p) { return p.age >= p.lifetime; }),
                           live_->particles.end());
    if (!live_->emitting) return;
    live_->emitTime += dt;
    if (rate > 0) {
        // The carry keeps fractions of a particle between frames: a rate of 10 at 0.25 s earns
        // 2.5, emits 2 and keeps 0.5, so the next such frame emits 3. Particles born here first
        // move in the next call.
        live_->emitCarry += rate * dt;
        int n = static_cast<int>(live_->emitCarry);
        live_->emitCarry -= static_cast<float>(n);
        emit(n);
    }
    if (!looping && live_->emitTime >= duration) live_->emitting = false;
}

void ParticleSystem::onAttach() {
    registration_.join(*this);
    if (playOnAwake) play();
}

void ParticleSystem::onDetach() {
    registration_.leave();
}

}  // namespace hop
