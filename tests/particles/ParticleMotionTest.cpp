// How particles are emitted, move, change and die, stepped frame by frame on the virtual clock.

#include <cmath>
#include <numbers>

#include "ParticleTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace particle_test {
namespace {

using engine::EmitterMode;
using engine::ParticleConfig;
using engine::ParticleSystem;
using engine::Vec2;

// Sixty steps make one second, which the frame counts below rely on.
constexpr float kFrame = 1.0f / 60.0f;

// One particle a second, living `lifespan` seconds, no variance anywhere.
ParticleConfig single(float lifespan = 10.0f) {
    ParticleConfig c;
    // The rate is maxParticles over lifespan, here 1 / 10 a second by default, so the first
    // particle takes about ten seconds to appear. The limit of one keeps it alone while it lives.
    c.maxParticles = 1;
    c.lifespan = lifespan;
    c.startSize = 4.0f;
    return c;
}

void run(ParticleSystem* system, int frames) {
    for (int i = 0; i < frames; ++i) system->update(kFrame);
}

// Steps until the first particle is out, so that later frames count from its emission.
const engine::Particle& firstParticle(ParticleSystem* system) {
    // The limit of 6000 frames, 100 seconds, ends the loop if nothing is emitted; the slowest
    // config here needs about 600.
    for (int i = 0; i < 6000 && system->particleCount() == 0; ++i) system->update(kFrame);
    EXPECT_EQ(system->particleCount(), 1);
    // A reference into the system's own list, so callers see the particle change as they step on.
    // It may be used only as long as that particle lives, so they must run fewer frames than its
    // lifespan.
    return system->particles().front();
}

TEST_F(ParticleTest, GravityModeFliesAtItsSpeedAndFallsWithGravity) {
    ParticleConfig c = single();
    c.speed = 60.0f;
    c.angle = 0.0f;
    c.gravity = {0.0f, -120.0f};
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->setPosition(200.0f, 300.0f);
    const engine::Particle& p = firstParticle(system);
    // Exact equality holds because a particle does not move in the frame that emits it, so the
    // frames run afterwards are its whole flight.
    EXPECT_EQ(p.position(), Vec2(200.0f, 300.0f)) << "emitted at the node's position";
    run(system, 60);
    // One second: 60 points to the right; the fall sums v += g dt, x += v dt over 60 frames.
    EXPECT_NEAR(p.position().x, 260.0f, 0.01f);
    // The speed is changed before the position, so frame n moves by n * g * dt * dt. The sum 1 +
    // ... + 60 is 1830, which gives a fall of 61 points, where the smooth formula would give 60.
    float fall = -120.0f * kFrame * kFrame * 60.0f * 61.0f / 2.0f;
    EXPECT_NEAR(p.position().y, 300.0f + fall, 0.01f);
}

TEST_F(ParticleTest, RadialAccelerationPushesAwayAndTangentialTurnsCounterClockwise) {
    ParticleConfig c = single();
    c.speed = 60.0f;
    c.angle = 0.0f;  // flying right, so "away" is right and counter-clockwise is up
    ParticleConfig radial = c, tangential = c;
    radial.radialAcceleration = 100.0f;
    tangential.tangentialAcceleration = 100.0f;
    ParticleSystem* plain = ParticleSystem::createWithConfig(c);
    ParticleSystem* pushed = ParticleSystem::createWithConfig(radial);
    ParticleSystem* turned = ParticleSystem::createWithConfig(tangential);
    // The three differ in one acceleration only, so after half a second the plain one, some 30
    // points to the right, is the measure for the others.
    for (ParticleSystem* s : {plain, pushed, turned}) {
        firstParticle(s);
        run(s, 30);
    }
    Vec2 a = plain->particles()[0].position(), b = pushed->particles()[0].position(),
         t = turned->particles()[0].position();
    EXPECT_FLOAT_EQ(a.y, 0.0f);
    EXPECT_GT(b.x, a.x + 5.0f);
    EXPECT_FLOAT_EQ(b.y, 0.0f);
    EXPECT_GT(t.y, 5.0f);
    // Once the particle is above the centre line, counter-clockwise also points back to the left,
    // so it lags behind the plain one.
    EXPECT_LT(t.x, a.x);
}

TEST_F(ParticleTest, RadiusModeCirclesOnAShrinkingRadius) {
    // Two seconds of life make the 60 frames below exactly half of it, when the radius is 50.
    ParticleConfig c = single(2.0f);
    c.mode = EmitterMode::Radius;
    c.startRadius = 100.0f;
    c.finishRadius = 0.0f;
    c.angle = 0.0f;
    c.rotatePerSecond = 90.0f;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->setPosition(500.0f, 400.0f);
    const engine::Particle& p = firstParticle(system);
    // Angle 0 starts on the left of the centre, as the designer draws it.
    EXPECT_NEAR(p.position().x, 400.0f, 0.01f);
    EXPECT_NEAR(p.position().y, 400.0f, 0.01f);
    run(system, 60);
    // One second on: half the radius, a quarter turn on (counter-clockwise: from the left to below).
    EXPECT_NEAR(p.radius, 50.0f, 0.01f);
    EXPECT_NEAR(p.position().x, 500.0f, 0.05f);
    EXPECT_NEAR(p.position().y, 350.0f, 0.05f);
}

TEST_F(ParticleTest, ColourSizeAndSpinMoveFromStartToFinishOverTheLifespan) {
    ParticleConfig c = single(1.0f);
    c.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    c.finishColor = {0.0f, 0.0f, 1.0f, 0.0f};
    c.startSize = 10.0f;
    c.finishSize = 30.0f;
    c.startSpin = 0.0f;
    c.finishSpin = 90.0f;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    const engine::Particle& p = firstParticle(system);
    // Thirty frames are half of the one-second lifespan, so each value stands midway: size 10 + 20
    // / 2 = 20, spin 45.
    run(system, 30);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.size, 20.0f, 1e-3f);
    EXPECT_NEAR(p.spin, 45.0f, 1e-3f);
}

TEST_F(ParticleTest, SpinCanFollowTheDirectionOfFlight) {
    ParticleConfig c = single();
    c.speed = 10.0f;
    c.angle = 90.0f;  // straight up: a quarter turn counter-clockwise, so -90 degrees of spin
    c.rotationIsDirection = true;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    EXPECT_NEAR(firstParticle(system).spin, -90.0f, 1e-3f);
}

TEST_F(ParticleTest, EmissionKeepsToMaxParticlesOverLifespanAndNeverExceedsTheMax) {
    ParticleConfig c = single(0.5f);
    c.maxParticles = 30;  // 60 a second
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    EXPECT_FLOAT_EQ(system->emissionRate(), 60.0f);
    run(system, 15);
    // 60 a second at 60 frames a second is one particle per frame.
    EXPECT_EQ(system->particleCount(), 15);
    int most = 0;
    // Two seconds are four lifespans, long enough for the system to fill up and for particles to
    // be replaced many times.
    for (int i = 0; i < 120; ++i) {
        system->update(kFrame);
        most = std::max(most, system->particleCount());
    }
    EXPECT_EQ(most, 30);
    // Owed emission does not pile up while full: a frame twice as long adds two, not a burst.
    c.lifespan = 100.0f;
    // 6000 / 100 is again 60 a second, with the maximum far out of reach, so a single step of a
    // whole second must deliver all 60 that are due.
    c.maxParticles = 6000;
    ParticleSystem* slow = ParticleSystem::createWithConfig(c);
    slow->update(1.0f);
    EXPECT_EQ(slow->particleCount(), 60);
}

TEST_F(ParticleTest, AFiniteDurationEndsEmissionWhileTheLivingPlayOut) {
    ParticleConfig c = single(1.0f);
    c.maxParticles = 60;
    c.duration = 0.5f;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    run(system, 30);
    EXPECT_FALSE(system->isActive());
    int emitted = system->particleCount();
    EXPECT_EQ(emitted, 30);
    run(system, 30);
    EXPECT_EQ(system->particleCount(), emitted) << "none dies before its lifespan, none is added";
    // The last particle came out at about 0.5 seconds and lives one second. These 31 frames reach
    // 1.52 seconds, the odd frame leaving room for rounding.
    run(system, 31);
    EXPECT_EQ(system->particleCount(), 0);
    // Starts the half second of emission afresh; otherwise the system would stay inactive and emit
    // nothing in the three frames below.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(system, 3);
    EXPECT_EQ(system->particleCount(), 3);
}

TEST_F(ParticleTest, ForEverKeepsEmittingAndStopSystemStopsIt) {
    ParticleConfig c = single(0.25f);
    c.maxParticles = 15;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    // Ten seconds are forty lifespans, and the count holds at 60 * 0.25 = 15.
    run(system, 600);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->particleCount(), 15);
    system->stopSystem();
    // Sixteen frames are just over the quarter second that the youngest particle has left.
    run(system, 16);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleTest, LivingParticlesStayPutWhenTheSystemMovesAway) {
    ParticleConfig c = single(1.0f);
    c.maxParticles = 60;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->setPosition(100.0f, 100.0f);
    run(system, 10);
    system->setPosition(10000.0f, 10000.0f);
    run(system, 10);
    int near = 0, far = 0;
    for (const engine::Particle& p : system->particles()) {
        // The config sets no speed, so a particle stays exactly where the node stood when it was
        // emitted, and anything else belongs to the second place.
        if (p.position() == Vec2(100.0f, 100.0f)) {
            ++near;
        } else {
            ++far;
            EXPECT_EQ(p.position(), Vec2(10000.0f, 10000.0f));
        }
    }
    EXPECT_EQ(near, 10);
    EXPECT_EQ(far, 10);
}

TEST_F(ParticleTest, VariancesSpreadParticlesButTheSameSeedRepeatsThem) {
    ParticleConfig c = single(1.0f);
    c.maxParticles = 20;
    c.speed = 50.0f;
    c.speedVariance = 40.0f;
    c.angleVariance = 180.0f;
    c.startSizeVariance = 3.0f;
    c.positionVariance = {10.0f, 10.0f};
    ParticleSystem* first = ParticleSystem::createWithConfig(c);
    ParticleSystem* second = ParticleSystem::createWithConfig(c);
    ParticleSystem* reseeded = ParticleSystem::createWithConfig(c);
    reseeded->setRandomSeed(7);
    // The systems run one after another, not in step, so `first` and `second` can agree only if
    // each has its own random sequence with the same starting seed.
    for (ParticleSystem* s : {first, second, reseeded}) run(s, 20);
    ASSERT_EQ(first->particleCount(), second->particleCount());
    bool allSame = true, anyDiffersFromReseeded = false, spread = false;
    for (int i = 0; i < first->particleCount(); ++i) {
        const engine::Particle &a = first->particles()[i], &b = second->particles()[i];
        allSame = allSame && a.position() == b.position() && a.size == b.size;
        anyDiffersFromReseeded =
            anyDiffersFromReseeded || !(a.position() == reseeded->particles()[i].position());
        spread = spread || std::fabs(a.size - first->particles()[0].size) > 0.1f;
        // The furthest reach is 10 from the position variance plus the top speed, 50 + 40 = 90,
        // over 20 frames: 10 + 30 = 40, with a little for rounding.
        EXPECT_LE(std::fabs(a.origin.x + a.offset.x), 10.0f + 90.0f * 20.0f * kFrame + 0.01f);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDiffersFromReseeded);
    EXPECT_TRUE(spread);
}

TEST_F(ParticleTest, EachParticleIsOneTintedQuadInTheParentsSpace) {
    ParticleConfig c = single(10.0f);
    c.startSize = 10.0f;
    c.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    c.finishColor = c.startColor;
    c.blend = engine::BlendFunc::additive();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(1000.0f, 0.0f);  // the parent's place moves the picture, not the particles
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->setPosition(50.0f, 60.0f);
    system->setScale(3.0f);  // the system's own scale does not apply to its particles
    parent->addChild(system);
    firstParticle(system);
    engine::Renderer renderer;
    // The system is fully opaque, so the alpha of 128 checked below comes from the opacity passed
    // to visit().
    system->setOpacity(255);
    parent->visit(renderer, engine::Transform::identity(), 128);
    ASSERT_EQ(renderer.commands().size(), 1u);
    const engine::RenderCommand& quad = renderer.commands()[0];
    EXPECT_EQ(quad.texture, nullptr);
    EXPECT_EQ(quad.blend, engine::BlendFunc::additive());
    // The centre is 1000 + 50 = 1050 and half the size is 5, giving 1045 to 1055. Had the scale of
    // 3 applied, the left edge would be at 1035.
    EXPECT_FLOAT_EQ(quad.quad[0].x, 1045.0f);
    EXPECT_FLOAT_EQ(quad.quad[0].y, 55.0f);
    EXPECT_FLOAT_EQ(quad.quad[3].x, 1055.0f);
    EXPECT_FLOAT_EQ(quad.quad[3].y, 65.0f);
    // The green of 0.5 is 127.5 of 255 and is rounded up to 128.
    EXPECT_EQ(quad.quad[0].color, (engine::Color4B{255, 128, 0, 128}));
    EXPECT_FLOAT_EQ(quad.quad[0].v, 1.0f) << "lower corners take the picture's bottom row";
    renderer.discard();
}

}  // namespace
}  // namespace particle_test
