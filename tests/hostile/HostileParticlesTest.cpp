// Hostile particle files delivered as the dress-up room's sparkle ("star_1.plist"): nested past
// any sense, a picture bomb inside, numbers beyond every type, too large, not XML. Each opens the
// room, picks a dress several times under a bound on the address space, and checks that the room
// goes on with an empty sparkle, that the file is named in one log line, and that a good file is
// read once and its picture shared.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "src/shell/GameState.h"
#include "tests/hostile/HostileFiles.h"
#include "tools/run/GameStage.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
           "</dict>\n</plist>\n";
}

// A sparkle that emits: 20 particles living half a second, for a fifth of a second.
std::string emitter() {
    return "<key>maxParticles</key><integer>20</integer>\n<key>particleLifespan</key><real>0.5</real>\n"
           "<key>duration</key><real>0.2</real>\n<key>startParticleSize</key><real>8</real>\n";
}

struct HostileSparkle {
    const char* name;
    std::function<std::string()> make;
    bool emits;         // the sparkle still shows particles
    const char* fault;  // the one log line after "star_1.plist: ", or null for none
};

void PrintTo(const HostileSparkle& sparkle, std::ostream* out) {
    *out << sparkle.name;
}

const HostileSparkle kSparkles[] = {
    {"nested_100000_deep",
     [] {
         std::string text = "<plist><dict>";
         for (int i = 0; i < 100000; ++i) text += "<key>k</key><dict>";
         return text;  // never closed: the parser must not even start
     },
     false, "elements nested more than 32 deep"},
    {"embedded_picture_bomb",
     [] {
         return plist(emitter() + "<key>textureImageData</key><string>" +
                      base64(gzipped(solidPng(8192, 8192, 0xffffffff))) + "</string>\n");
     },
     true, "embedded image: 8192x8192 pixels, more than 16777216 pixels in all; no texture file name either"},
    {"numbers_beyond_every_type",
     [] {
         return plist(emitter() +
                      "<key>blendFuncSource</key><real>1e39</real>\n<key>blendFuncDestination</"
                      "key><real>-1e39</real>\n"
                      "<key>emitterType</key><real>1e300</real>\n<key>speed</key><real>1e300</real>\n"
                      "<key>gravityx</key><real>-1e300</real>\n<key>startColorRed</key><real>1e300</real>\n"
                      "<key>angle</key><string>nan</string>\n");
     },
     true, nullptr},
    {"max_particles_beyond_int",
     [] { return plist(emitter() + "<key>maxParticles</key><real>-1e300</real>\n"); }, false, nullptr},
    {"larger_than_a_particle_file", [] { return plist(emitter() + std::string(5u << 20, ' ')); }, false,
     "larger than 4194304 bytes"},
    {"not_xml", [] { return std::string("\x01\x02<<<>>>&&& not a property list"); }, false, "XML error"},
};

class HostileSparkleTest : public ::testing::TestWithParam<HostileSparkle> {
  protected:
    fs::path folder = tempFolder("hostile-" + std::string(GetParam().name));
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        unboundAddressSpace();
        fs::remove_all(folder);
    }
};

// To the dress-up room with its dresses shown.
void openDressUp(runner::GameStage& game) {
    for (const char* node : {"playButton", "nameSprites[1]", "dressUpSpot", "dressTab"}) {
        game.stage().advance(0.1);
        ASSERT_TRUE(game.tapNode(node)) << node;
        game.stage().advance(1.1);
    }
    ASSERT_EQ(game.screenName(), "DressUp_View");
}

TEST_P(HostileSparkleTest, TheRoomGoesOnAndTheFileIsNamedOnce) {
    const HostileSparkle& sparkle = GetParam();
    std::ofstream(folder / "star_1.plist", std::ios::binary) << sparkle.make();
    runner::GameStageOptions options;
    options.assets = folder.string();
    runner::GameStage game(options);
    openDressUp(game);
    // 256 MB: the room's own pictures and sparkles need a few MB; the bomb would take 512 MB.
    bool bounded = boundAddressSpace(256u << 20);
    for (int pick = 0; pick < 5; ++pick) {
        ASSERT_TRUE(game.tapNode("dressButtons[2]"));
        game.stage().advance(0.1);
    }
    auto* shown = dynamic_cast<engine::ParticleSystem*>(game.stage().find("sparkle"));
    int particles = shown ? shown->particleCount() : -1;
    unboundAddressSpace();
    if (!bounded) std::printf("(address space not bounded under this build)\n");

    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(particles > 0, sparkle.emits) << particles;
    EXPECT_EQ(SELECTED_DRESS, 2) << "the pick itself went through";
    std::vector<std::string> lines;
    for (const std::string& line : game.stage().log()) {
        if (line.find("star_1.plist") != std::string::npos) lines.push_back(line);
    }
    if (sparkle.fault) {
        ASSERT_EQ(lines.size(), 1u) << "one line for five picks";
        EXPECT_EQ(lines[0].rfind(std::string("star_1.plist: ") + sparkle.fault, 0), 0u) << lines[0];
    } else {
        EXPECT_TRUE(lines.empty()) << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Sparkles, HostileSparkleTest, ::testing::ValuesIn(kSparkles),
                         [](const ::testing::TestParamInfo<HostileSparkle>& sparkle) {
                             return std::string(sparkle.param.name);
                         });

// A good file with an embedded 256 x 256 picture, as delivered files often are: read once (spoilt
// in the folder after the first pick, the next picks still sparkle), its picture one texture.
TEST(SparkleFileTest, IsReadOnceAndEverySparkleSharesOnePicture) {
    fs::path folder = tempFolder("sparkle-once");
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "star_1.plist", std::ios::binary)
        << plist(emitter() + "<key>textureImageData</key><string>" +
                 base64(gzipped(solidPng(256, 256, 0xffd040ff))) + "</string>\n");
    runner::GameStageOptions options;
    options.assets = folder.string();
    runner::GameStage game(options);
    openDressUp(game);
    std::vector<engine::ParticleSystem*> sparkles;
    for (int pick = 0; pick < 6; ++pick) {
        ASSERT_TRUE(game.tapNode("dressButtons[2]"));
        if (pick == 0)
            std::ofstream(folder / "star_1.plist", std::ios::binary) << "spoilt after the first read";
        sparkles.push_back(dynamic_cast<engine::ParticleSystem*>(game.stage().find("sparkle")));
        ASSERT_NE(sparkles.back(), nullptr);
    }
    game.stage().step();
    for (engine::ParticleSystem* sparkle : sparkles) {
        ASSERT_NE(sparkle->texture(), nullptr);
        EXPECT_EQ(sparkle->texture(), sparkles[0]->texture()) << "one texture for the file";
        EXPECT_EQ(sparkle->texture()->pixelsWide(), 256);
    }
    EXPECT_GT(sparkles.back()->particleCount(), 0) << "the file read at the first pick serves the last";
    for (const std::string& line : game.stage().log())
        EXPECT_EQ(line.find("star_1.plist"), std::string::npos) << line;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace hostile
