// Particle bursts: how many, how long, under pause, and the same effect in every run.
#include <gtest/gtest.h>

#include "platform/render/particles.h"
#include "presentation/presentation_fixture.h"

namespace hop::testing {
namespace {

// Plays particle systems through engine frames and checks counts, positions and colours against
// values worked out by hand. Each test sets the public fields, calls play() and then steps; a step
// is 0.01 s, so frame counts stand for time and step(50) is half a second. Where an exact path or
// count matters, both ends of a range are set equal to take the randomness out.
class ParticlesTest : public PresentationTest {
  protected:
    ParticleSystem& emitter(Vec2 at = {}) {
        GameObject& o = engine.createObject("effect");
        o.transform().setPosition({at.x, at.y, 0});
        return o.addComponent<ParticleSystem>();
    }
};

TEST_F(ParticlesTest, ABurstLivesNoLongerThanTheLongestLifetime) {
    ParticleSystem& p = emitter({2, 3});
    p.burstCount = 25;
    p.startLifetime = {0.2f, 0.5f};
    p.duration = 0.1f;
    EXPECT_FALSE(p.isPlaying());
    p.play();
    EXPECT_TRUE(p.isPlaying());
    // The burst exists as soon as play() returns, before any frame has run.
    ASSERT_EQ(p.particles().size(), 25u);
    for (auto& particle : p.particles()) {
        EXPECT_GE(particle.lifetime, 0.2f);
        EXPECT_LE(particle.lifetime, p.startLifetimeMax());
        EXPECT_EQ(particle.position, (Vec2{2, 3})) << "born at the emitter";
    }
    // 19 frames are 0.19 s, just short of the shortest lifetime of 0.2 s; the 32 after them reach
    // 0.51 s, just past the longest of 0.5 s.
    step(19);
    EXPECT_FALSE(p.particles().empty()) << "none dies before the shortest lifetime";
    step(32);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.isPlaying()) << "a one-shot effect ends once its particles are gone";
}

TEST_F(ParticlesTest, PauseFreezesParticlesInPlace) {
    ParticleSystem& p = emitter();
    p.play();
    step(5);
    // Plain auto makes a copy, so the later frames cannot change what the positions are compared
    // with.
    auto before = p.particles();
    engine.time().setTimeScale(0);
    step();
    step(100);
    ASSERT_EQ(p.particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(p.particles()[i].position, before[i].position);
}

TEST_F(ParticlesTest, SteadyEmissionFollowsTheRateForTheDuration) {
    ParticleSystem& p = emitter();
    p.burstCount = 0;
    p.rate = 100;
    p.duration = 0.5f;
    // Lifetimes of 10 s outlast the 1 s run, so no particle dies and the live count equals the
    // number emitted.
    p.startLifetime = {10, 10};
    p.play();
    step(100);
    // 100 per second over 0.5 s makes 50; the tolerance of 1 allows for rounding at frame
    // boundaries. The run lasts twice the duration, so emission must have stopped by itself.
    EXPECT_NEAR(static_cast<float>(p.particles().size()), 50, 1);
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying()) << "its particles still live";
    p.clear();
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticlesTest, GravityBendsThePathDownward) {
    ParticleSystem& p = emitter();
    p.burstCount = 1;
    p.direction = 90;
    p.spread = 0;
    p.startSpeed = {5, 5};
    p.gravity = {0, -10};
    p.startLifetime = {2, 2};
    p.play();
    step(50);  // the apex at 0.5 s
    // Height is 5t - 5t², which gives 2.5 - 1.25 = 1.25 at 0.5 s and 0 again at 1 s. The tolerance
    // covers the error of moving in frame-sized steps, and the 2 s lifetime keeps particle 0 there
    // to read.
    EXPECT_NEAR(p.particles()[0].position.y, 1.25f, 0.05f);
    step(50);
    EXPECT_NEAR(p.particles()[0].position.y, 0, 0.06f);
    EXPECT_NEAR(p.particles()[0].position.x, 0, 1e-4f);
}

TEST_F(ParticlesTest, TheSameSeedMakesTheSameEffect) {
    ParticleSystem& a = emitter();
    ParticleSystem& b = emitter();
    ParticleSystem& c = emitter();
    // The only setting that differs; the first two emitters keep the same default seed and must
    // match particle by particle.
    c.seed = 7;
    a.play();
    b.play();
    c.play();
    step(10);
    // Sizes must agree first, since the loop indexes both lists by the length of one.
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].lifetime, b.particles()[i].lifetime);
    }
    EXPECT_NE(a.particles()[0].position, c.particles()[0].position);
}

TEST_F(ParticlesTest, FadingParticlesLoseTheirAlphaOverTheirLife) {
    ParticleSystem& p = emitter();
    p.burstCount = 1;
    p.startLifetime = {1, 1};
    p.startColor = {1, 0.5f, 0, 1};
    p.play();
    step(50);
    Color c = p.colorOf(p.particles()[0]);
    // Half of the 1 s lifetime has passed, so an alpha of 1 has dropped to about 0.5 while green
    // keeps its starting value.
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    p.fade = false;
    // No frame runs in between, so colorOf() must work out the fade at the time of the call and
    // not store it in the particle.
    EXPECT_FLOAT_EQ(p.colorOf(p.particles()[0]).a, 1);
}

}  // namespace
}  // namespace hop::testing
