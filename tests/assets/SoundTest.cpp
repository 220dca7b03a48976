// The sounds and particle files of the pack.

#include <gtest/gtest.h>

#include <cmath>

#include "Checker.h"
#include "Particles.h"
#include "Sounds.h"
#include "TestFiles.h"

namespace assets {
namespace {

using testing::packDir;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// decode the test goes on with whatever samples there are.
Samples decoded(const std::string& name) {
    Samples samples;
    int rate = 0;
    std::string error;
    EXPECT_TRUE(decodeMp3(packDir() + "/" + name, samples, rate, error)) << name << ": " << error;
    EXPECT_EQ(rate, kSampleRate) << name;
    return samples;
}

// Holds only for samples at kSampleRate, which decoded() checks for the files it reads.
double seconds(const Samples& s) {
    return double(s.size()) / kSampleRate;
}

TEST(Sounds, DecodeToTheirFullLengthWithoutEncoderPadding) {
    struct Sound {
        const char* name;
        double shortest, longest;  // seconds
    };
    const Sound sounds[] = {
        {"BG.mp3", 15.0, 30.0},          {"Button.mp3", 0.03, 0.3}, {"Plybtn.mp3", 0.3, 1.5},
        {"Pimple Burst.mp3", 0.05, 0.5}, {"Dress.mp3", 0.3, 1.5},   {"Twizzer.mp3", 0.1, 0.8},
        {"Scrubber.mp3", 1.0, 4.0},      {"Shower.mp3", 1.0, 4.0},  {"towel rub.mp3", 1.0, 4.0},
    };
    for (const Sound& s : sounds) {
        Samples played = decoded(s.name);
        EXPECT_GE(seconds(played), s.shortest) << s.name;
        EXPECT_LE(seconds(played), s.longest) << s.name;
        // The LAME info frame lets the decoder drop the encoder's delay and padding exactly, so a
        // loop restarts without a gap.
        EXPECT_EQ(played.size(), soundSamples(s.name).size()) << s.name;
    }
}

// The biggest step between neighbouring samples inside a loop, against the step across its end.
void expectSeamless(const Samples& loop, const std::string& what) {
    // Also keeps the division by size() - 1 below away from zero. A failed ASSERT leaves only this
    // helper, so the caller goes on to its next sound.
    ASSERT_GT(loop.size(), 1000u) << what;
    double steps = 0.0;
    for (size_t i = 1; i < loop.size(); ++i) steps += std::pow(loop[i] - loop[i - 1], 2.0);
    // The root mean square of the steps between neighbours, which sets the scale: a noisy loop may
    // have a larger step at its join than a smooth one.
    double typical = std::sqrt(steps / double(loop.size() - 1));
    // Played in a loop, the last sample is followed by the first, so this is the step heard at the
    // join.
    double across = std::fabs(loop.front() - loop.back());
    // With a typical step of 0.01 the join may be up to 0.042. The constant keeps a very quiet
    // loop from failing over a tiny difference.
    EXPECT_LE(across, 4.0 * typical + 0.002) << what << ": a click where the loop joins";
}

TEST(Sounds, LoopsJoinWithoutAClick) {
    for (const char* name : {"BG.mp3", "Scrubber.mp3", "Shower.mp3", "towel rub.mp3"}) {
        // Testing the samples before and after MP3 coding shows whether a click comes from the
        // sound itself or from the encoding.
        expectSeamless(soundSamples(name), std::string(name) + " as made");
        expectSeamless(decoded(name), std::string(name) + " as decoded");
    }
}

TEST(Sounds, EffectsStartAndEndInSilence) {
    for (const char* name :
         {"Button.mp3", "Plybtn.mp3", "Bottoms.mp3", "Purse.mp3", "Bracelet.mp3", "Dress.mp3", "Necklace.mp3",
          "Shoes.mp3", "Hair.mp3", "iball1.mp3", "Blush.mp3", "Eyeshadow.mp3", "eyebrow.mp3", "Lips.mp3",
          "iliner.mp3", "Pimple Burst.mp3", "Twizzer.mp3"}) {
        // These are the samples before encoding, so the limits at both ends judge the sound as
        // made. The end is held closer to zero than the start, which may already be rising.
        Samples s = soundSamples(name);
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_LT(std::fabs(s.front()), 0.05f) << name;
        EXPECT_LT(std::fabs(s.back()), 0.01f) << name;
        float peak = 0.0f;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.5f) << name << " is too quiet";
    }
}

// Reads the number that follows a key. The key's opening and closing tags take 5 and 6 characters,
// so at + key.size() + 11 is just past them; the next tag is the value's, and its text up to the
// following tag is parsed. The value's tag is not looked at, so integers and reals both work.
double number(const std::string& plist, const std::string& key) {
    size_t at = plist.find("<key>" + key + "</key>");
    EXPECT_NE(at, std::string::npos) << key;
    size_t open = plist.find('>', plist.find('<', at + key.size() + 11)) + 1;
    return std::stod(plist.substr(open, plist.find('<', open) - open));
}

TEST(Particles, BurstEndsByItselfSprayFallsAndSteamRises) {
    std::string star = particlePlist("star_1.plist"), water = particlePlist("Water_Shwer.plist"),
                smoke = particlePlist("Smoke.plist");
    EXPECT_GT(number(star, "duration"), 0.0);
    // Duration plus the longest lifespan is the latest moment a particle can still be alive, so
    // the whole burst is over within two seconds.
    EXPECT_LT(number(star, "duration") + number(star, "particleLifespan") +
                  number(star, "particleLifespanVariance"),
              2.0);
    // A duration of -1 marks an emitter that does not stop by itself, unlike the burst above.
    // Angles are in degrees with y up, so 270 points down and 90 points up.
    EXPECT_EQ(number(water, "duration"), -1.0);
    EXPECT_EQ(number(water, "angle"), 270.0);
    EXPECT_LT(number(water, "gravityy"), 0.0);
    EXPECT_EQ(number(smoke, "duration"), -1.0);
    EXPECT_EQ(number(smoke, "angle"), 90.0);
    EXPECT_GT(number(smoke, "finishParticleSize"), number(smoke, "startParticleSize"));
    EXPECT_EQ(number(smoke, "finishColorAlpha"), 0.0);
    // Links the text checked here to the pack, whose file must be the same byte for byte.
    EXPECT_EQ(testing::readBytes(packDir() + "/Smoke.plist"), smoke);
}

}  // namespace
}  // namespace assets
