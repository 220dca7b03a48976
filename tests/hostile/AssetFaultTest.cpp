// Asset faults injected: for each screen, every file the manifest lists for it is missing,
// truncated to half, or replaced with random bytes of its length, all at once, in a folder that is
// the whole search path. The game is walked into the screen and played a little with graphics
// (so pictures are decoded): it must get there and go on, and every broken file is named at most
// once, exactly once when the screen asked for it and the fault shows without drawing (a missing
// file, a picture that is not a PNG). Each screen and fault is its own test, so ctest runs them
// side by side (under ASan in CI).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "engine/Engine.h"
#include "tests/hostile/HostileFiles.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/run/GameStage.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

enum class Fault { Missing, Truncated, Garbage };

struct FaultVisit {
    const char* screen;
    Fault fault;
    std::vector<const char*> taps;  // nodes tapped on the way and inside, a second apart
};

void PrintTo(const FaultVisit& visit, std::ostream* out) {
    *out << visit.screen << " " << int(visit.fault);
}

// Manifest line: <file name><TAB><screens, comma separated>.
std::map<std::string, std::set<std::string>> readManifest() {
    std::map<std::string, std::set<std::string>> manifest;
    std::ifstream file(LAGUNELLA_MANIFEST);
    for (std::string line; std::getline(file, line);) {
        std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        std::istringstream screens(line.substr(tab + 1));
        for (std::string screen; std::getline(screens, screen, ',');)
            manifest[line.substr(0, tab)].insert(screen);
    }
    return manifest;
}

void collectPictures(const engine::Node* node, std::set<std::string>& names) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        if (!sprite->pictureName().empty()) names.insert(sprite->pictureName());
    }
    for (const engine::Node* child : node->children()) collectPictures(child, names);
}

bool isPicture(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

const std::vector<const char*> kToMap = {"playButton", "nameSprites[1]"};

std::vector<const char*> to(std::vector<const char*> inside) {
    std::vector<const char*> taps = kToMap;
    taps.insert(taps.end(), inside.begin(), inside.end());
    return taps;
}

std::vector<FaultVisit> visits() {
    std::vector<FaultVisit> all;
    for (Fault fault : {Fault::Missing, Fault::Truncated, Fault::Garbage}) {
        all.push_back({"HelloWorld", fault, {"soundButton", "soundButton"}});
        all.push_back({"Level_Screen", fault, {"playButton"}});
        all.push_back({"Map_View", fault, kToMap});
        all.push_back(
            {"DressUp_View", fault, to({"dressUpSpot", "dressTab", "dressButtons[2]", "dressButtons[2]"})});
        all.push_back({"MakeUp_View", fault, to({"makeUpSpot", "categoryButtons[2]", "eyeballButtons[2]"})});
        all.push_back({"SPA_View", fault, to({"spaSpot"})});
        all.push_back({"Photo_View", fault, to({"photoSpot", "backdropButton", "nextButton"})});
    }
    return all;
}

class AssetFaultTest : public support::GameFixture, public ::testing::WithParamInterface<FaultVisit> {
  protected:
    support::TempFolder temp{"faults"};
    const fs::path& folder = temp.path();

    // The pack's files, those of the screen spoilt; returns the spoilt names.
    std::set<std::string> spoil() {
        std::map<std::string, std::set<std::string>> manifest = readManifest();
        std::set<std::string> spoilt;
        std::mt19937 random(7);
        for (const fs::directory_entry& file : fs::directory_iterator(LAGUNELLA_PACK_DIR)) {
            std::string name = file.path().filename().string();
            auto listed = manifest.find(name);
            if (listed == manifest.end() || !listed->second.count(GetParam().screen)) {
                fs::create_symlink(file.path(), folder / name);
                continue;
            }
            spoilt.insert(name);
            if (GetParam().fault == Fault::Missing) continue;
            std::ifstream in(file.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (GetParam().fault == Fault::Truncated) {
                bytes.resize(bytes.size() / 2);
            } else {
                for (char& byte : bytes) byte = char(random());
            }
            std::ofstream(folder / name, std::ios::binary) << bytes;
        }
        return spoilt;
    }
};

TEST_P(AssetFaultTest, TheGameGoesOnAndEachBrokenFileIsNamedOnce) {
    const FaultVisit& visit = GetParam();
    ASSERT_TRUE(temp.made());
    std::set<std::string> spoilt = spoil();
    ASSERT_FALSE(spoilt.empty()) << "cannot read " << LAGUNELLA_PACK_DIR << " or " << LAGUNELLA_MANIFEST;
    allowAssetFaults();  // the screen's files are spoilt on purpose; the lines are counted below
    support::BootOptions options;
    options.graphics = true;
    options.assetFolders = {folder.string()};
    runner::GameStage& played = bootGame(options);
    engine::testing::Stage& stage = played.stage();
    std::set<std::string> asked;  // pictures the screen showed
    auto watch = [&](double seconds) {
        for (double t = 0.0; t < seconds; t += 0.25) {
            stage.advance(0.25);
            stage.pixel(1.0f, 1.0f);  // drawn, so that shown pictures are decoded
            if (played.screenName() == visit.screen)
                collectPictures(engine::Director::instance().shownScene(), asked);
        }
    };
    watch(0.5);
    for (const char* node : visit.taps) {
        EXPECT_TRUE(played.tapNode(node)) << node << " on " << played.screenName();
        watch(1.25);
    }
    watch(2.0);
    ASSERT_EQ(played.screenName(), visit.screen) << "the walk did not get there";

    std::map<std::string, int> named;  // lines naming each spoilt file ("<name>: " or ".../<name>: ")
    for (const std::string& line : stage.log()) {
        for (const std::string& name : spoilt) {
            std::size_t at = line.find(name + ": ");
            if (at != std::string::npos && (at == 0 || line[at - 1] == '/')) ++named[name];
        }
    }
    int namedAtAll = 0;
    for (const std::string& name : spoilt) {
        EXPECT_LE(named[name], 1) << name << " is named more than once";
        namedAtAll += named[name] > 0;
        bool showsWithoutDrawing = visit.fault != Fault::Truncated;
        if (isPicture(name) && asked.count(name) && showsWithoutDrawing) {
            EXPECT_EQ(named[name], 1) << name << " was shown broken and never named";
        }
    }
    EXPECT_GT(namedAtAll, 0) << "no broken file of the screen was named";
}

std::string visitName(const ::testing::TestParamInfo<FaultVisit>& info) {
    static const char* const kFaults[] = {"missing", "truncated", "garbage"};
    return std::string(info.param.screen) + "_" + kFaults[int(info.param.fault)];
}

INSTANTIATE_TEST_SUITE_P(Screens, AssetFaultTest, ::testing::ValuesIn(visits()), visitName);

}  // namespace
}  // namespace hostile
