#pragma once
// Every parameter of a particle system, as particle designer files (.plist) describe it, with the
// value a file that leaves it out gets. Angles are degrees (0 points right, counter-clockwise
// positive), distances points, times seconds, colours 0..1 straight alpha. A variance v means
// "plus or minus v", drawn evenly for each particle.
//
// Read from a file by loadParticleConfig (ParticleLoader.h); played by ParticleSystem.

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

enum class EmitterMode {
    Gravity = 0,  // particles fly off at a speed and are pulled by gravity and accelerations
    Radius = 1,   // particles circle the emission point on a shrinking or growing radius
};

struct ParticleConfig {
    // --- emitter ---
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;    // alive at once; the emission rate is maxParticles / lifespan
    float duration = -1.0f;  // seconds of emission; -1 (any negative) for ever
    Vec2 positionVariance;   // {0, 0}: emitted at the emission point exactly

    // --- every particle ---
    float lifespan = 0.0f;  // seconds
    float lifespanVariance = 0.0f;
    float angle = 0.0f;  // direction of emission (gravity) or start angle (radius)
    float angleVariance = 0.0f;
    Color4F startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color4F startColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F finishColor{1.0f, 1.0f, 1.0f, 0.0f};
    Color4F finishColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    float startSize = 0.0f;  // points, edge of the square
    float startSizeVariance = 0.0f;
    float finishSize = -1.0f;  // -1: keep the start size
    float finishSizeVariance = 0.0f;
    float startSpin = 0.0f;  // degrees clockwise
    float startSpinVariance = 0.0f;
    float finishSpin = 0.0f;
    float finishSpinVariance = 0.0f;

    // --- gravity mode ---
    Vec2 gravity;        // points / s^2, {0, 0}
    float speed = 0.0f;  // points / s
    float speedVariance = 0.0f;
    float radialAcceleration = 0.0f;  // points / s^2, away from the emission point
    float radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f;  // points / s^2, counter-clockwise around the emission point
    float tangentialAccelerationVariance = 0.0f;
    bool rotationIsDirection = false;  // spin follows the direction of flight

    // --- radius mode ---
    float startRadius = 0.0f;  // points ("maxRadius" in the file)
    float startRadiusVariance = 0.0f;
    float finishRadius = -1.0f;  // -1: keep the start radius ("minRadius" in the file)
    float finishRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f;  // degrees / s, counter-clockwise
    float rotatePerSecondVariance = 0.0f;

    // --- drawing ---
    BlendFunc blend = BlendFunc::alphaStraight();  // from blendFuncSource / blendFuncDestination
    std::string textureFileName;                   // picture name, looked up through the asset search path
    // Decoded "textureImageData", null if none; shared by every config copied from one file.
    std::shared_ptr<const DecodedImage> embeddedTexture;

    // Particles emitted per second: maxParticles / lifespan, 0 when either is not positive (a
    // particle that lives no time shows nothing).
    float emissionRate() const {
        return (maxParticles > 0 && lifespan > 0.0f) ? float(maxParticles) / lifespan : 0.0f;
    }
    bool emitsForEver() const { return duration < 0.0f; }
};

}  // namespace engine
