/*
 * Simulates a particle emitter on the CPU and hands the renderer one textured quad per visible
 * particle. The creation paths all end in initWith, which stores the config, settles the texture,
 * restarts emission and schedules update. Each frame update ages the living through step and then
 * lets emit add what is due; draw later reads the same list. Particles are kept in the parent's
 * space, so visit has to record the parent's transform before draw runs.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particles/ParticleLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Reserving more than this up front would cost memory for files that never fill up.
constexpr int kReservedParticles = 1024;

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Braces fix the order of the draws as r, g, b, a. Clamping follows the variation: base 0.9 with
// variance 0.3 can reach 1.2 and ends as 1.
Color4F variedColor(ParticleRandom& random, const Color4F& base, const Color4F& variance) {
    return {clamp01(random.vary(base.r, variance.r)), clamp01(random.vary(base.g, variance.g)),
            clamp01(random.vary(base.b, variance.b)), clamp01(random.vary(base.a, variance.a))};
}

// Rounds to nearest, so 0.5 becomes 128; clamping first keeps the cast within a byte.
unsigned char channel(float value) {
    return static_cast<unsigned char>(std::lround(clamp01(value) * 255.0f));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& fileName) {
    auto* system = new ParticleSystem;
    system->initWithFile(fileName);
    return autoreleased(system);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    auto* system = new ParticleSystem;
    system->initWithConfig(config, texture);
    return autoreleased(system);
}

bool ParticleSystem::initWithFile(const std::string& fileName) {
    ParticleConfig config;
    // A bad file is logged by the loader and leaves the defaults, which emit nothing.
    loadParticleConfig(fileName, config);
    return initWith(config, nullptr, fileName);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
    return initWith(config, texture, "");
}

bool ParticleSystem::initWith(const ParticleConfig& config, Texture* texture, const std::string& fileName) {
    if (!Node::init()) return false;
    config_ = config;
    fileName_ = fileName;
    particles_.clear();
    // The inner max stops a negative count from turning into a huge size_t. With 5000 particles
    // allowed, 1024 are reserved and the vector grows if more live.
    particles_.reserve(std::size_t(std::min(std::max(config_.maxParticles, 0), kReservedParticles)));
    // A texture from the caller wins, then the embedded picture, then the file name; a picture of
    // zero width counts as none.
    if (!texture && config_.embeddedTexture && config_.embeddedTexture->width > 0) {
        // From a file: one texture per file, shared by every system made from it. Named for the
        // log lines of the render device, should the upload fail.
        const DecodedImage& picture = *config_.embeddedTexture;
        const std::string& name = config_.textureFileName.empty() ? fileName_ : config_.textureFileName;
        if (!fileName_.empty()) {
            // The key is built from the particle file's name, so two files embedding different
            // pictures under one texture name stay apart.
            texture = TextureCache::instance().pixels(fileName_ + " (embedded picture)", name, picture.width,
                                                      picture.height, picture.rgba);
        } else {
            // Without a file name there is nothing to key a shared texture by, so this system gets
            // its own.
            texture = Texture::createPixels(name, picture.width, picture.height, picture.rgba);
        }
    } else if (!texture && !config_.textureFileName.empty()) {
        texture = TextureCache::instance().picture(config_.textureFileName);
    }
    setTexture(texture);
    resetSystem();
    scheduleUpdate();
    return true;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture;
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

// The random generator is not reseeded, so a restart carries on the sequence; call setRandomSeed
// as well for an exact repeat.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0.0;
    particlesOwed_ = 0.0;
}

// The living are moved before new ones are emitted, so a new particle is first drawn where it was
// born and takes its first step next frame.
void ParticleSystem::update(float dt) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive <= 0.0f) {
            // Order does not matter for additive sparkles and costs a move per death to keep.
            particle = particles_.back();
            particles_.pop_back();
            // The index stays put because the particle just moved in from the back has not been
            // aged yet this frame.
            continue;
        }
        step(particle, dt);
        ++i;
    }

    if (!active_) {
        // The Director holds the node for this frame, so leaving the parent here is safe.
        if (removeWhenDone_ && particles_.empty() && parent()) removeFromParent();
        return;
    }
    float rate = emissionRate();
    if (rate > 0.0f && particleCount() < config_.maxParticles) {
        // Owed particles only build up while there is room, so a full system does not burst later.
        // Counted in particles rather than seconds so that whole numbers stay exact.
        particlesOwed_ += double(dt) * double(rate);
        // At 30 particles per second and 60 frames per second each frame owes 0.5, so one is
        // emitted every second frame. The count is checked again each time so that a long frame
        // stops at maxParticles.
        while (particleCount() < config_.maxParticles && particlesOwed_ >= 1.0) {
            emit();
            // Paid even when emit adds nothing because the life came out as zero; otherwise this
            // loop might not end.
            particlesOwed_ -= 1.0;
        }
    }
    elapsed_ += dt;
    // Tested after emission, so the frame that crosses the duration still emits its share.
    if (!config_.emitsForEver() && elapsed_ >= config_.duration) stopSystem();
}

// The order of the random draws is part of the result: moving, adding or dropping one changes how
// every later particle looks for the same seed.
void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    p.origin = position();
    p.timeToLive = std::max(0.0f, random_.vary(c.lifespan, c.lifespanVariance));
    // The rates below divide by the life, so a zero must not get past here. Lifespan 1 with
    // variance 2 and a draw of -0.75 gives -0.5, raised to 0: no particle.
    if (p.timeToLive <= 0.0f) return;
    float life = p.timeToLive;

    p.color = variedColor(random_, c.startColor, c.startColorVariance);
    Color4F finish = variedColor(random_, c.finishColor, c.finishColorVariance);
    // Red going from 1 to 0.25 over 3 seconds gives -0.25 per second.
    p.colorPerSecond = {(finish.r - p.color.r) / life, (finish.g - p.color.g) / life,
                        (finish.b - p.color.b) / life, (finish.a - p.color.a) / life};

    p.size = std::max(0.0f, random_.vary(c.startSize, c.startSizeVariance));
    // A finish size of exactly -1 means the particle keeps its own varied start size, and no
    // random number is drawn.
    float finishSize =
        c.finishSize == -1.0f ? p.size : std::max(0.0f, random_.vary(c.finishSize, c.finishSizeVariance));
    p.sizePerSecond = (finishSize - p.size) / life;

    p.spin = random_.vary(c.startSpin, c.startSpinVariance);
    p.spinPerSecond = (random_.vary(c.finishSpin, c.finishSpinVariance) - p.spin) / life;

    float angle = random_.vary(c.angle, c.angleVariance) * kRadiansPerDegree;
    if (c.mode == EmitterMode::Gravity) {
        p.offset = {random_.vary(0.0f, c.positionVariance.x), random_.vary(0.0f, c.positionVariance.y)};
        float speed = random_.vary(c.speed, c.speedVariance);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAcceleration = random_.vary(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAcceleration = random_.vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
        // Negated because atan2 counts anticlockwise and spin clockwise: flying straight up is 90
        // degrees, hence spin -90. It is set at birth only; step does not repeat it when the
        // velocity changes.
        if (c.rotationIsDirection) p.spin = -std::atan2(p.velocity.y, p.velocity.x) / kRadiansPerDegree;
    } else {
        p.radius = random_.vary(c.startRadius, c.startRadiusVariance);
        float finishRadius =
            c.finishRadius == -1.0f ? p.radius : random_.vary(c.finishRadius, c.finishRadiusVariance);
        p.radiusPerSecond = (finishRadius - p.radius) / life;
        p.angle = angle;
        p.anglePerSecond = random_.vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kRadiansPerDegree;
        // The designer's convention: angle 0 puts the particle on the left of the emission point.
        p.offset = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) {
    if (config_.mode == EmitterMode::Gravity) {
        float distance = p.offset.length();
        // At its origin a particle has no outward direction; the zero vector avoids a division by
        // zero and leaves gravity alone to act.
        Vec2 radial = distance > 0.0f ? p.offset * (1.0f / distance) : Vec2();
        // The outward direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
        // Velocity changes first and the move uses the new value: from rest, gravity -100 and dt
        // 0.1 give velocity -10 and a move of -1.
        p.velocity = p.velocity + acceleration * dt;
        p.offset = p.offset + p.velocity * dt;
    } else {
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.offset = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    // Particles are stepped only while life remains, so the clamp mainly absorbs rounding near the
    // end values.
    p.color = {clamp01(p.color.r + p.colorPerSecond.r * dt), clamp01(p.color.g + p.colorPerSecond.g * dt),
               clamp01(p.color.b + p.colorPerSecond.b * dt), clamp01(p.color.a + p.colorPerSecond.a * dt)};
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.spin += p.spinPerSecond * dt;
}

void ParticleSystem::visit(Renderer& renderer, const Transform& parentToWorld, int parentOpacity) {
    parentToWorld_ = parentToWorld;
    Node::visit(renderer, parentToWorld, parentOpacity);
}

// `toWorld` is left unused: each origin already contains the node's position, which would
// otherwise count twice.
void ParticleSystem::draw(Renderer& renderer, const Transform& toWorld, int opacity) {
    float nodeAlpha = float(opacity) / 255.0f;
    for (const Particle& p : particles_) {
        if (p.size <= 0.0f) continue;
        float half = p.size / 2.0f;
        // Spin is clockwise, so the corners turn by minus the angle.
        float turn = -p.spin * kRadiansPerDegree;
        float cosine = std::cos(turn), sine = std::sin(turn);
        Vec2 centre = p.position();
        Color4B tint{channel(p.color.r), channel(p.color.g), channel(p.color.b),
                     channel(p.color.a * nodeAlpha)};
        // Lower left, lower right, upper left, upper right; us and vs follow the same order and
        // must change with it.
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        // v = 0 is the picture's top row, so the lower corners take v = 1.
        const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        const float vs[4] = {1.0f, 1.0f, 0.0f, 0.0f};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            // Turned about the centre before the parent's transform applies. With spin 90 the
            // cosine is 0 and the sine -1, so the upper right corner lands at the lower right.
            Vec2 local{centre.x + corners[i].x * cosine - corners[i].y * sine,
                       centre.y + corners[i].x * sine + corners[i].y * cosine};
            Vec2 world = parentToWorld_.apply(local);
            quad[i] = Vertex{world.x, world.y, us[i], vs[i], tint};
        }
        renderer.addQuad(texture_, config_.blend, quad);
    }
}

// Its particles fly about its position; the look-ahead takes their one picture as drawn there.
void ParticleSystem::collectPictures(std::vector<Texture*>& drawn, std::vector<Texture*>&) const {
    // Listed even while no particle lives; plain squares have no picture to list.
    if (texture_) drawn.push_back(texture_);
}

}  // namespace engine
