#pragma once
// A particle system node: emits particles as a ParticleConfig (usually read from a particle
// designer .plist) describes and draws each one as a tinted, spun square of its texture.
//
// Particles live in the parent's space: each is emitted at the node's position at that moment and
// then moves on its own, so moving the system elsewhere leaves the living particles where they
// are and emits the next ones at the new place (moving a system far off screen switches it off
// visibly). The node's own scale and rotation do not apply to its particles.
//
// Every frame (update, via scheduleUpdate): living particles age and move, those past their
// lifespan go, then new ones are emitted at maxParticles / lifespan per second while fewer than
// maxParticles live. A finite duration stops emission when it has passed; what lives is still
// drawn until it dies. Random numbers come from the system's own seeded generator, so a system
// plays the same way every run.
//
// A file that is missing or malformed gives an empty system (logged once by the loader): a valid
// node that emits and draws nothing. Library engine_particles.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

struct Particle {
    Vec2 origin;    // where it was emitted, parent's space (points)
    Vec2 offset;    // from `origin` (points); drawn at origin + offset
    Color4F color;  // 0..1, straight alpha
    Color4F colorPerSecond;
    float size = 0.0f;  // points
    float sizePerSecond = 0.0f;
    float spin = 0.0f;  // degrees clockwise
    float spinPerSecond = 0.0f;
    float timeToLive = 0.0f;  // seconds
    // gravity mode
    Vec2 velocity;  // points / s
    float radialAcceleration = 0.0f;
    float tangentialAcceleration = 0.0f;
    // radius mode
    float angle = 0.0f;           // radians
    float anglePerSecond = 0.0f;  // radians / s
    float radius = 0.0f;          // points
    float radiusPerSecond = 0.0f;

    Vec2 position() const { return origin + offset; }
};

class ParticleSystem : public Node {
  public:
    // From a particle file found through the asset search path. Autoreleased; never null: a
    // missing or malformed file gives an empty system.
    static ParticleSystem* create(const std::string& fileName);
    // From parameters. `texture` (retained) may be null: the config's own texture is used, or,
    // with none, plain squares. Autoreleased.
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture = nullptr);
    bool initWithFile(const std::string& fileName);
    bool initWithConfig(const ParticleConfig& config, Texture* texture);

    const ParticleConfig& config() const { return config_; }
    const std::string& fileName() const { return fileName_; }  // empty when made from a config
    Texture* texture() const { return texture_; }              // null: plain squares
    void setBlendFunc(BlendFunc blend) { config_.blend = blend; }
    BlendFunc blendFunc() const { return config_.blend; }

    bool isActive() const { return active_; }  // still emitting
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float emissionRate() const { return config_.emissionRate(); }  // particles / s
    double elapsed() const { return elapsed_; }                    // seconds since (re)start

    // Once it has stopped emitting and no particle lives, the system takes itself out of its parent
    // (nothing visible changes). Off by default; whoever holds a plain pointer to it must not
    // switch it on.
    void setRemoveWhenDone(bool remove) { removeWhenDone_ = remove; }
    bool removesWhenDone() const { return removeWhenDone_; }

    void stopSystem();   // no more emission; the living go on
    void resetSystem();  // no particles; emission from the start
    // Restarts the random sequence (each system starts with ParticleRandom::kDefaultSeed).
    void setRandomSeed(std::uint32_t seed) { random_.reseed(seed); }

    void update(float dt) override;
    void visit(Renderer& renderer, const Transform& parentToWorld, int parentOpacity) override;
    void draw(Renderer& renderer, const Transform& toWorld, int opacity) override;
    void collectPictures(std::vector<Texture*>& drawn, std::vector<Texture*>& others) const override;
    const char* typeName() const override { return "ParticleSystem"; }

  protected:
    ParticleSystem() = default;
    ~ParticleSystem() override;

  private:
    bool initWith(const ParticleConfig& config, Texture* texture, const std::string& fileName);
    void emit();
    void step(Particle& particle, float dt);
    void setTexture(Texture* texture);

    ParticleConfig config_;
    std::string fileName_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;  // capacity reserved for maxParticles at init
    ParticleRandom random_;
    bool active_ = true;
    bool removeWhenDone_ = false;
    double elapsed_ = 0.0;
    double particlesOwed_ = 0.0;  // emission due but not yet done, in particles
    Transform parentToWorld_;     // set by visit, used by draw
};

}  // namespace engine
