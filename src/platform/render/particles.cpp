#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hop {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem, Component>(other),
      burstCount(other.burstCount),
      rate(other.rate),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startSpin(other.startSpin),
      direction(other.direction),
      spread(other.spread),
      gravity(other.gravity),
      startColor(other.startColor),
      fade(other.fade),
      shrink(other.shrink),
      worldSpace(other.worldSpace),
      sprite(other.sprite),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      seed(other.seed) {}

float ParticleSystem::random01() {
    // xorshift32: cheap, and the same seed gives the same effect in every run.
    if (state_ == 0) state_ = seed ? seed : 1;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::play() {
    emitting_ = true;
    emitTime_ = 0;
    emitCarry_ = 0;
    emit(burstCount);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    Vec2 origin = attached() ? transform().position().xy() : Vec2{};
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = (direction + (random01() - 0.5f) * spread) * kDegToRad;
        float speed = randomIn(startSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.position = worldSpace ? origin : Vec2{};
        p.lifetime = std::max(0.001f, randomIn(startLifetime));
        p.size = randomIn(startSize);
        p.rotation = random01() * 360;
        p.spin = randomIn(startSpin);
        particles_.push_back(p);
    }
}

Color ParticleSystem::colorOf(const Particle& p) const {
    Color c = startColor;
    if (fade && p.lifetime > 0) c.a *= std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_) return;
    emitTime_ += dt;
    if (rate > 0) {
        emitCarry_ += rate * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
    }
    if (!looping && emitTime_ >= duration) emitting_ = false;
}

void ParticleSystem::onAttach() {
    registration_.join(*this);
    if (playOnAwake) play();
}

void ParticleSystem::onDetach() {
    registration_.leave();
}

}  // namespace hop
