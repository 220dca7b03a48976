// Reading particle designer files: lenient numbers, clamped colours, blend factors, malformed files,
// each file read once for a search path.

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "ParticleTestSupport.h"
#include "engine/base/AssetFiles.h"
#include "engine/base/AssetPaths.h"
#include "engine/particles/ParticleLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PlistReader.h"
#include "engine/render/PictureHeaderTable.h"

namespace particle_test {
namespace {

using engine::EmitterMode;
using engine::ParticleConfig;

// Turns the entries into plist text and parses that directly, with no file and no system involved.
// The name "test.plist" matters only for the lines the parser logs. A failed parse is reported
// with EXPECT because ASSERT cannot be used in a function that returns a value; the config is then
// returned as the parser left it.
ParticleConfig parsed(const std::vector<PlistEntry>& entries) {
    ParticleConfig config;
    std::string fault;
    EXPECT_TRUE(engine::parseParticleConfig("test.plist", plist(entries), config, fault)) << fault;
    return config;
}

struct NumberCase {
    const char* value;  // the value element as an exporter wrote it
    float expected;     // what lifespan becomes (the default is 0)
};

class NumberForms : public ParticleTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberForms, AnyNumberFormIsRead) {
    ParticleConfig config = parsed({{"particleLifespan", GetParam().value}});
    EXPECT_FLOAT_EQ(config.lifespan, GetParam().expected) << GetParam().value;
}

// GoogleTest accepts only letters, digits and underscores in the names of parameterised tests, so
// every other character becomes an underscore: "<real/>" turns into "_real__". The cast is needed
// because isalnum is undefined for negative char values.
std::string caseName(const char* text) {
    std::string name;
    for (const char* c = text; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Exporters, NumberForms,
    ::testing::Values(NumberCase{"<real>1.5</real>", 1.5f}, NumberCase{"<integer>3</integer>", 3.0f},
                      NumberCase{"<real>2</real>", 2.0f}, NumberCase{"<integer>2.25</integer>", 2.25f},
                      NumberCase{"<string> 4.5 </string>", 4.5f}, NumberCase{"<real>-1e1</real>", -10.0f},
                      NumberCase{"<real>+0.5</real>", 0.5f}, NumberCase{"<true/>", 1.0f},
                      // Empty or unreadable values keep the default.
                      NumberCase{"<real></real>", 0.0f}, NumberCase{"<real/>", 0.0f},
                      NumberCase{"<string>soon</string>", 0.0f}, NumberCase{"<real>nan</real>", 0.0f}),
    [](const ::testing::TestParamInfo<NumberCase>& param) {
        // Names within a suite must be unique, and different values can flatten to the same text
        // ("+1" and "-1" both give "_1"), so the index is added.
        return caseName(param.param.value) + "_" + std::to_string(param.index);
    });

// Several keys fill a field of another name: maxRadius goes to startRadius, minRadius to
// finishRadius, rotationStart to startSpin. A new parameter needs a line in the list and a
// matching check below.
TEST_F(ParticleTest, EveryParameterLandsInItsField) {
    ParticleConfig c = parsed({
        {"emitterType", integer(1)},
        {"maxParticles", real(50.0)},
        {"duration", real(2.5)},
        {"sourcePositionVariancex", real(3)},
        {"sourcePositionVariancey", real(4)},
        {"particleLifespanVariance", real(0.25)},
        {"angle", real(90)},
        {"angleVariance", real(10)},
        {"speed", real(120)},
        {"speedVariance", real(6)},
        {"gravityx", real(-5)},
        {"gravityy", real(-98)},
        {"radialAcceleration", real(7)},
        {"radialAccelVariance", real(1)},
        {"tangentialAcceleration", real(8)},
        {"tangentialAccelVariance", real(2)},
        {"maxRadius", real(100)},
        {"maxRadiusVariance", real(5)},
        {"minRadius", real(10)},
        {"minRadiusVariance", real(1)},
        {"rotatePerSecond", real(45)},
        {"rotatePerSecondVariance", real(3)},
        {"startParticleSize", real(32)},
        {"startParticleSizeVariance", real(4)},
        // The classic exporter's capital F: keys are matched without regard to case.
        {"finishParticleSize", real(16)},
        {"FinishParticleSizeVariance", real(2)},
        {"rotationStart", real(30)},
        {"rotationEndVariance", real(9)},
        {"startColorGreen", real(0.5)},
        {"finishColorVarianceBlue", real(0.125)},
        {"blendFuncSource", integer(770)},
        {"blendFuncDestination", integer(1)},
        {"textureFileName", string("spark.png")},
    });
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    // Written as a real in the file, yet it lands in a whole-number field.
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    // The file gives x and y under separate keys, which are joined into one vector.
    EXPECT_EQ(c.positionVariance, engine::Vec2(3, 4));
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.25f);
    EXPECT_FLOAT_EQ(c.angle, 90.0f);
    EXPECT_FLOAT_EQ(c.angleVariance, 10.0f);
    EXPECT_FLOAT_EQ(c.speed, 120.0f);
    EXPECT_FLOAT_EQ(c.speedVariance, 6.0f);
    EXPECT_EQ(c.gravity, engine::Vec2(-5, -98));
    EXPECT_FLOAT_EQ(c.radialAcceleration, 7.0f);
    EXPECT_FLOAT_EQ(c.radialAccelerationVariance, 1.0f);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration, 8.0f);
    EXPECT_FLOAT_EQ(c.tangentialAccelerationVariance, 2.0f);
    EXPECT_FLOAT_EQ(c.startRadius, 100.0f);
    EXPECT_FLOAT_EQ(c.startRadiusVariance, 5.0f);
    EXPECT_FLOAT_EQ(c.finishRadius, 10.0f);
    EXPECT_FLOAT_EQ(c.finishRadiusVariance, 1.0f);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 45.0f);
    EXPECT_FLOAT_EQ(c.rotatePerSecondVariance, 3.0f);
    EXPECT_FLOAT_EQ(c.startSize, 32.0f);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 4.0f);
    EXPECT_FLOAT_EQ(c.finishSize, 16.0f);
    EXPECT_FLOAT_EQ(c.finishSizeVariance, 2.0f);
    EXPECT_FLOAT_EQ(c.startSpin, 30.0f);
    EXPECT_FLOAT_EQ(c.finishSpinVariance, 9.0f);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.finishColorVariance.b, 0.125f);
    // The two factors are read from separate keys, 770 for the source and 1 for the destination,
    // and must together equal the additive pair.
    EXPECT_EQ(c.blend, engine::BlendFunc::additive());
    EXPECT_EQ(c.textureFileName, "spark.png");
    // The rate is maxParticles divided by lifespan. With a lifespan of 0 it has to come out as 0
    // instead of dividing 50 by zero.
    EXPECT_FLOAT_EQ(c.emissionRate(), 0.0f) << "no lifespan given: nothing to emit";
}

// Channels are held between 0 and 1, so 1.7 becomes 1 and -0.3 becomes 0. The variances are held
// to the same upper end, 2 becoming 1.
TEST_F(ParticleTest, ColoursOutOfRangeAreClamped) {
    ParticleConfig c = parsed({{"startColorRed", real(1.7)},
                               {"startColorGreen", real(-0.3)},
                               {"finishColorAlpha", integer(255)},
                               {"startColorVarianceBlue", real(2)}});
    EXPECT_FLOAT_EQ(c.startColor.r, 1.0f);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.0f);
    EXPECT_FLOAT_EQ(c.finishColor.a, 1.0f);
    EXPECT_FLOAT_EQ(c.startColorVariance.b, 1.0f);
}

TEST_F(ParticleTest, DefaultsStandWhereTheFileIsSilentAndRateFollowsLifespan) {
    ParticleConfig c = parsed({{"maxParticles", integer(30)}, {"particleLifespan", real(0.5)}});
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_TRUE(c.emitsForEver());
    // A finish size left out stays at -1, which can be told from a size of 0 written in the file.
    EXPECT_FLOAT_EQ(c.finishSize, -1.0f);
    EXPECT_EQ(c.blend, engine::BlendFunc::alphaStraight());
    // 30 particles over half a second of life: 30 / 0.5 = 60 a second.
    EXPECT_FLOAT_EQ(c.emissionRate(), 60.0f);
}

// 1.5 must not be rounded or cut to 1, which is an accepted factor, as the test of all parameters
// shows. Each factor is refused on its own key and leaves its default standing.
TEST_F(ParticleTest, BlendFactorsThatGlRefusesKeepTheDefault) {
    ParticleConfig c = parsed({{"blendFuncSource", integer(12345)}, {"blendFuncDestination", real(1.5)}});
    EXPECT_EQ(c.blend, engine::BlendFunc::alphaStraight());
}

TEST_F(ParticleTest, TooManyParticlesAreLoweredAndLogged) {
    ParticleConfig c = parsed({{"maxParticles", real(1e9)}});
    EXPECT_EQ(c.maxParticles, engine::kMaxParticlesPerSystem);
    // Counted before the next parse, which uses the same file name and could otherwise add to the
    // number.
    EXPECT_EQ(loggedLinesWith("test.plist: maxParticles"), 1);
    // A negative count is raised to 0, so code further on need not expect less than none.
    EXPECT_EQ(parsed({{"maxParticles", integer(-4)}}).maxParticles, 0);
}

// The inner dict has a "speed" of its own, which must not be taken for the emitter's. After the
// dict and after the array the reader has to find its place again, which the keys following them,
// speed and angle, confirm.
TEST_F(ParticleTest, NestedValuesAndStrayElementsAreSkipped) {
    ParticleConfig c = parsed({{"metadata", "<dict><key>speed</key><real>9</real></dict>"},
                               {"speed", real(3)},
                               {"frames", "<array><real>1</real></array>"},
                               {"angle", real(45)}});
    EXPECT_FLOAT_EQ(c.speed, 3.0f);
    EXPECT_FLOAT_EQ(c.angle, 45.0f);
}

struct MalformedCase {
    const char* label;
    std::string text;
    const char* fault;  // part of the logged reason
};

class MalformedFiles : public ParticleTest, public ::testing::WithParamInterface<MalformedCase> {};

// A file that cannot be parsed still gives a usable system, so callers need not check for null.
// The thirty updates, half a second, show that it emits nothing and that the reason is logged
// once, not every frame.
TEST_P(MalformedFiles, LogOneLineAndGiveAnEmptySystem) {
    writeAsset("broken.plist", GetParam().text);
    auto* system = engine::ParticleSystem::create("broken.plist");
    ASSERT_NE(system, nullptr);
    for (int i = 0; i < 30; ++i) system->update(1.0f / 60.0f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FLOAT_EQ(system->emissionRate(), 0.0f);
    // The count has to hold before logLines[0] is read below, so this check ends the test if it
    // fails.
    ASSERT_EQ(logLines.size(), 1u) << GetParam().label;
    EXPECT_EQ(logLines[0].rfind("broken.plist: ", 0), 0u) << logLines[0];
    EXPECT_NE(logLines[0].find(GetParam().fault), std::string::npos) << logLines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedFiles,
    ::testing::Values(
        MalformedCase{"truncated", plist(plainEmitter(10, 1.0)).substr(0, 200), "XML error"},
        MalformedCase{"wrong closing tag", "<plist><dict><key>speed</key><real>1</integer></dict></plist>",
                      "XML error at line 1"},
        MalformedCase{"error on a later line",
                      "<plist>\n<dict>\n<key>a</key>\n<real>1</rea>\n</dict></plist>", "XML error at line 4"},
        MalformedCase{"not a plist", "<html><body>particles</body></html>", "no <dict> element"},
        MalformedCase{"empty file", "", "no <dict> element"},
        MalformedCase{"binary plist", std::string("bplist00\xd1\x01\x02", 11), "binary property list"}),
    [](const ::testing::TestParamInfo<MalformedCase>& param) { return caseName(param.param.label); });

// A missing file has a reason of its own, distinct from the parse errors above, but ends in the
// same empty system.
TEST_F(ParticleTest, MissingFileLogsItsNameOnceAndGivesAnEmptySystem) {
    auto* system = engine::ParticleSystem::create("nowhere.plist");
    system->update(0.5f);
    EXPECT_EQ(system->particleCount(), 0);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "nowhere.plist: no such particle file");
}

TEST_F(ParticleTest, AGoodFileFromTheAssetFolderEmits) {
    writeAsset("good.plist", plist(plainEmitter(10, 1.0)));
    auto* system = engine::ParticleSystem::create("good.plist");
    EXPECT_EQ(system->fileName(), "good.plist");
    EXPECT_FLOAT_EQ(system->emissionRate(), 10.0f);
    // Twelve frames are 0.2 seconds, and at 10 a second that makes 2 particles.
    for (int i = 0; i < 12; ++i) system->update(1.0f / 60.0f);
    EXPECT_EQ(system->particleCount(), 2);
    EXPECT_TRUE(logLines.empty());
}

// The folder source, counting whole-file reads, with files that may be still on their way.
class CountingSource : public engine::FolderAssetSource {
  public:
    // Mutable because read() is const in the interface it overrides.
    mutable int reads = 0;
    // One switch for all names: while it is false each file counts as still coming and reading it
    // fails.
    bool arrived = true;
    bool isComing(const std::string&) const override { return !arrived; }
    bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
              std::size_t maxBytes) const override {
        // Counted before the check on arrival, so refused attempts count as well.
        ++reads;
        // The failure looks just like that of a missing file; only isComing() tells the two apart.
        if (!arrived) {
            fault = "not found";
            return false;
        }
        return engine::FolderAssetSource::read(name, bytes, fault, maxBytes);
    }
};

TEST_F(ParticleTest, AFileIsReadOnceForASearchPathAnotherPathReadsItsOwnAndOneStillComingIsReadOnceCome) {
    auto counting = std::make_unique<CountingSource>();
    // Taken before the pointer is moved away, since afterwards `counting` is empty. The reference
    // is good only while the source stays installed.
    CountingSource& source = *counting;
    engine::AssetFiles::install(std::move(counting));
    writeAsset("good.plist", plist(plainEmitter(10, 1.0)));
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(engine::ParticleSystem::create("good.plist")->emissionRate(), 10.0f);
    // Three systems were created, but only the first made the source read the file.
    EXPECT_EQ(source.reads, 1) << "read once, then shared";

    support::TempFolder other{"other-particles"};
    {
        // Written by hand because writeAsset() serves the fixture's own folder. The inner block
        // closes the stream, so the text is on disk before the file is loaded.
        std::ofstream out(other.path() / "good.plist", std::ios::binary);
        out << plist(plainEmitter(40, 1.0));
    }
    // The new folder comes first, so its good.plist, with a rate of 40, hides the one of the same
    // name in the asset folder. A cache keyed by the name alone would still answer 10.
    engine::AssetPaths::set({other.path().string(), assetFolder()});
    EXPECT_FLOAT_EQ(engine::ParticleSystem::create("good.plist")->emissionRate(), 40.0f)
        << "the new path's file";
    EXPECT_EQ(source.reads, 2);
    engine::AssetPaths::set({assetFolder()});
    // Back on the first path the answer must be 10 again, not the 40 read last.
    EXPECT_FLOAT_EQ(engine::ParticleSystem::create("good.plist")->emissionRate(), 10.0f);

    source.arrived = false;
    // The file is on disk already; only the source holds it back.
    writeAsset("late.plist", plist(plainEmitter(20, 1.0)));
    EXPECT_EQ(engine::ParticleSystem::create("late.plist")->particleCount(), 0);
    // Asked for twice while it is still coming: neither failure may be remembered as the file's
    // content, or the request after its arrival would give 0 as well.
    EXPECT_FLOAT_EQ(engine::ParticleSystem::create("late.plist")->emissionRate(), 0.0f) << "not there yet";
    source.arrived = true;
    EXPECT_FLOAT_EQ(engine::ParticleSystem::create("late.plist")->emissionRate(), 20.0f)
        << "read once it came";
    // `source` must not be used past this line, as the object it refers to has been replaced.
    engine::AssetFiles::install(nullptr);
}

// The folder source, noting the threads that read whole files.
class ThreadNotingSource : public engine::FolderAssetSource {
  public:
    bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
              std::size_t maxBytes) const override {
        {
            // Files may be read on several threads at once, so the map is changed under the lock.
            // The lock is released before the actual read, so slow reads do not wait for one
            // another.
            std::lock_guard<std::mutex> lock(mutex);
            readers[name].insert(std::this_thread::get_id());
        }
        return engine::FolderAssetSource::read(name, bytes, fault, maxBytes);
    }
    mutable std::mutex mutex;
    // Guarded by `mutex`, in the test as well as in read(). The sets hold threads, not reads: two
    // reads by one thread leave one entry.
    mutable std::map<std::string, std::set<std::thread::id>> readers;
};

TEST_F(ParticleTest, FilesReadAheadAreParsedOffTheMainThreadAndTheirLinesLoggedWhenFirstAskedFor) {
    auto noting = std::make_unique<ThreadNotingSource>();
    ThreadNotingSource& source = *noting;
    engine::AssetFiles::install(std::move(noting));
    writeAsset("good.plist", plist(plainEmitter(10, 1.0)));
    // 20000 is above the limit for one system, so parsing this file produces a log line, though
    // the file is good.
    writeAsset("many.plist", plist(plainEmitter(20000, 1.0)));
    writeAsset("broken.plist", "not a property list");
    engine::PictureHeaderTable& ahead = engine::PictureHeaderTable::instance();
    ahead.start();
    // Everything below depends on this wait: without it the background reading could still be
    // under way when the log and the map are examined.
    ahead.waitUntilRead();
    EXPECT_TRUE(logLines.empty()) << "nothing logged before a file is asked for";
    {
        std::lock_guard<std::mutex> lock(source.mutex);
        for (const char* name : {"good.plist", "many.plist", "broken.plist"}) {
            // Indexing adds an empty set for a name that was not read, so such a file shows up as
            // size 0 and fails here, before begin() is dereferenced.
            ASSERT_EQ(source.readers[name].size(), 1u) << name;
            EXPECT_NE(*source.readers[name].begin(), std::this_thread::get_id()) << name;
        }
        // Emptied so that what is noted from here on comes from the create() calls alone.
        source.readers.clear();
    }
    // The second round shows that neither the lowered count nor the parse error is logged again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(engine::ParticleSystem::create("good.plist")->emissionRate(), 10.0f);
        EXPECT_EQ(engine::ParticleSystem::create("many.plist")->config().maxParticles,
                  engine::kMaxParticlesPerSystem);
        EXPECT_EQ(engine::ParticleSystem::create("broken.plist")->emissionRate(), 0.0f);
    }
    EXPECT_EQ(loggedLinesWith("many.plist: maxParticles 20000 is more than"), 1) << "once, when asked for";
    EXPECT_EQ(loggedLinesWith("broken.plist: "), 1);
    EXPECT_EQ(logLines.size(), 2u);
    {
        std::lock_guard<std::mutex> lock(source.mutex);
        // count() is used here because indexing would add the very names that must be absent.
        EXPECT_EQ(source.readers.count("good.plist") + source.readers.count("many.plist"), 0u)
            << "read ahead: not read again";
        EXPECT_EQ(source.readers.count("broken.plist"), 1u) << "a bad file is read when asked for, as before";
    }
    // The table is shared through instance(), so what it read ahead is dropped here instead of
    // being left for the tests that follow.
    ahead.clear();
    engine::AssetFiles::install(nullptr);
}

}  // namespace
}  // namespace particle_test
