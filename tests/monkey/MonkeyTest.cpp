// A monkey plays: clean taps on what is shown, and up to four fingers that go down, move, lift and
// cancel at random, half of the time on
// the middle of a node the dump shows (so that buttons, spots and tools are really hit and every
// room is entered), the other half anywhere, a little beyond the screen too. Now and then the game
// goes to the background and back, waits a while, or (with graphics) loses its GL context. The
// random sequence is seeded, so a run is replayed exactly by its seed and event count. Every 2,000
// events the monkey walks to the room it has played least, through the map and a room's menu.
//
// Targets (the boxes a dump would show) are read every 8 events; checked on a dump every 256 events and at
// the end: every number of the scene is finite (a NaN or an infinity is written as null), no looping sound
// effect plays on with no finger down, the engine's objects are all gone with the stage; and over the run
// every one of the seven screens is shown.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "src/shell/GameState.h"
#include "tests/support/GameFixture.h"
#include "tools/run/Dump.h"
#include "tools/run/GameStage.h"

namespace {

using json = nlohmann::ordered_json;

long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The scene's node boxes worth a tap, as the dump computes them (the content rectangle through
// the node's transform to the screen): visible, not empty, their middle on the screen. Those whose
// name says they are a button or a spot go into `buttons` as well. Read from the nodes rather than
// a dump's JSON, which costs ten times as much under the sanitizers.
void collectTargets(const engine::Node& node, engine::Size screen, std::vector<engine::Vec2>& targets,
                    std::vector<engine::Vec2>& buttons) {
    for (const engine::Node* child : node.children()) {
        if (!child->isVisible()) continue;
        engine::Rect box = child->nodeToWorldTransform().applyToRect(
            engine::Rect(0.0f, 0.0f, child->contentSize().width, child->contentSize().height));
        float x = box.midX(), y = box.midY();
        if (box.size.width > 0.0f && x >= 0.0f && y >= 0.0f && x <= screen.width && y <= screen.height) {
            targets.emplace_back(x, y);
            const std::string& name = child->name();
            if (name.find("Button") != std::string::npos || name.find("Spot") != std::string::npos)
                buttons.emplace_back(x, y);
        }
        collectTargets(*child, screen, targets, buttons);
    }
}

// The first number of the scene that is not a finite number, as "name.field", or empty.
std::string firstNonFinite(const json& node) {
    for (const char* field : {"x", "y", "scaleX", "scaleY", "rotation"}) {
        if (node.contains(field) && !node[field].is_number()) return node.value("name", "?") + "." + field;
    }
    if (node.contains("box")) {
        for (const json& value : node["box"]) {
            if (!value.is_number()) return node.value("name", "?") + ".box";
        }
    }
    for (const json& child : node["children"]) {
        std::string found = firstNonFinite(child);
        if (!found.empty()) return found;
    }
    return "";
}

const char* const kScreens[] = {"HelloWorld",  "Level_Screen", "Map_View",  "DressUp_View",
                                "MakeUp_View", "SPA_View",     "Photo_View"};

// The next node to tap on the way from `screen` to `target`: the map's spots lead into the rooms,
// a room's gear and then its menu button back to the map. Null when there is no way from here.
const char* wayFrom(const std::string& screen, const std::string& target, bool dropDownOpen) {
    if (screen == "HelloWorld") return "playButton";
    if (screen == "Level_Screen") return "nameSprites[1]";
    if (screen == "Map_View") {
        if (target == "DressUp_View") return "dressUpSpot";
        if (target == "MakeUp_View") return "makeUpSpot";
        if (target == "SPA_View") return "spaSpot";
        if (target == "Photo_View") return "photoSpot";
        return nullptr;
    }
    return dropDownOpen ? "menuButton" : "settingButton";
}

struct MonkeyRun {
    const char* name;
    engine::Size size;
    bool graphics;  // lost contexts need a GL context; one run draws, the others are logic only
};

void PrintTo(const MonkeyRun& run, std::ostream* out) {
    *out << run.name;
}

class MonkeyTest : public support::GameFixture, public ::testing::WithParamInterface<MonkeyRun> {};

TEST_P(MonkeyTest, PlaysEveryScreenAndKeepsItsInvariants) {
    const MonkeyRun& run = GetParam();
    const long events = fromEnvironment("LAGUNELLA_MONKEY_EVENTS", 25000);
    const unsigned seed = unsigned(fromEnvironment("LAGUNELLA_MONKEY_SEED", 1)) + unsigned(run.size.width);
    std::printf("monkey %s: seed %u, %ld events (LAGUNELLA_MONKEY_SEED / LAGUNELLA_MONKEY_EVENTS)\n",
                run.name, unsigned(fromEnvironment("LAGUNELLA_MONKEY_SEED", 1)), events);
    {
        support::BootOptions options;
        options.visibleSize = run.size;
        options.graphics = run.graphics;
        runner::GameStage& played = bootGame(options);
        engine::testing::Stage& stage = played.stage();
        std::mt19937 random(seed);
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        auto anywhere = [&] {
            // Mostly on the screen, sometimes a little beyond its edges.
            std::uniform_real_distribution<float> x(-40.0f, run.size.width + 40.0f),
                y(-40.0f, run.size.height + 40.0f);
            return engine::Vec2(x(random), y(random));
        };

        constexpr int kFingers = 4;
        bool down[kFingers] = {};
        engine::Vec2 at[kFingers];
        std::vector<engine::Vec2> targets, buttons;
        auto refreshTargets = [&] {
            targets.clear();
            buttons.clear();
            if (engine::Scene* shown = engine::Director::instance().shownScene())
                collectTargets(*shown, run.size, targets, buttons);
        };
        std::set<std::string> screens;
        std::size_t audioChecked = 0;
        bool loopPlaying = false;  // a looping effect started after the last stop of all effects
        long loopsStarted = 0;

        auto check = [&](long event) {
            json dump = runner::makeDump(played);
            std::string screen = dump["screen"];
            screens.insert(screen);
            refreshTargets();
            std::string bad = firstNonFinite(dump["scene"]);
            ASSERT_TRUE(bad.empty()) << "event " << event << " on " << screen << ": " << bad
                                     << " is not finite";
            const auto& calls = stage.audio().calls();
            for (; audioChecked < calls.size(); ++audioChecked) {
                if (calls[audioChecked].op == "stopAllEffects") loopPlaying = false;
                if (calls[audioChecked].op == "playEffect" && calls[audioChecked].loop) {
                    loopPlaying = true;
                    ++loopsStarted;
                }
            }
            bool anyDown = false;
            for (bool finger : down) anyDown = anyDown || finger;
            ASSERT_FALSE(loopPlaying && !anyDown && !dump["fading"].get<bool>())
                << "event " << event << " on " << screen << ": a looping sound plays on with no finger down";
        };

        // Every so often the monkey walks, by the dump's boxes of the nodes on the way, to the room
        // it has seen least (random taps rarely hit a room's gear and then its menu button).
        std::map<std::string, long> eventsOn;
        auto walkToTheLeastSeen = [&] {
            std::string target = "DressUp_View";
            for (const char* screen : {"DressUp_View", "MakeUp_View", "SPA_View", "Photo_View"})
                if (eventsOn[screen] < eventsOn[target]) target = screen;
            bool dropDownOpen = false;
            for (int tap = 0; tap < 8 && played.screenName() != target; ++tap) {
                const char* node = wayFrom(played.screenName(), target, dropDownOpen);
                if (!node || !played.tapNode(node)) break;
                dropDownOpen = std::string(node) == "settingButton";
                stage.advance(1.2);
            }
            screens.insert(played.screenName());
        };

        check(0);
        for (long event = 1; event <= events; ++event) {
            std::string shown = played.screenName();
            eventsOn[shown]++;
            screens.insert(shown);
            if (event % 2000 == 0) {
                for (int f = 0; f < kFingers; ++f) {
                    if (down[f]) stage.up(f, at[f]);
                    down[f] = false;
                }
                stage.step();
                walkToTheLeastSeen();
            }
            double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random);
            int finger = pick(kFingers);
            engine::Vec2 point = !targets.empty() && chance(0.5)
                                     ? targets[std::size_t(pick(int(targets.size())))]
                                     : anywhere();
            if (roll < 0.004) {
                stage.background();
                stage.step(pick(3));
                stage.foreground();
            } else if (roll < 0.006 && run.graphics) {
                ASSERT_TRUE(stage.loseContext()) << "event " << event;
                stage.pixel(1.0f, 1.0f);  // and draw with the new one
            } else if (roll < 0.016) {
                stage.advance(0.25 + 0.25 * pick(6));
            } else if (roll < 0.20 && !targets.empty() && !down[0] && !down[1] && !down[2] && !down[3]) {
                // A clean tap on something shown: how a child goes from screen to screen.
                const std::vector<engine::Vec2>& from = !buttons.empty() && chance(0.6) ? buttons : targets;
                engine::Vec2 target = from[std::size_t(pick(int(from.size())))];
                stage.down(0, target);
                stage.step();
                stage.up(0, target);
            } else if (!down[finger]) {
                stage.down(finger, point);
                down[finger] = true;
                at[finger] = point;
            } else if (roll < 0.70) {
                // A move: mostly a small step of a drag, sometimes a jump.
                engine::Vec2 to = chance(0.8)
                                      ? at[finger] + engine::Vec2(float(pick(81) - 40), float(pick(81) - 40))
                                      : point;
                stage.move(finger, to);
                at[finger] = to;
            } else if (roll < 0.97) {
                stage.up(finger, at[finger]);
                down[finger] = false;
            } else {
                stage.cancel(finger, at[finger]);
                down[finger] = false;
            }
            stage.step();
            if (event % 256 == 0) {
                check(event);
            } else if (event % 8 == 0) {
                // Where things are now (a fade may have brought another screen).
                refreshTargets();
            }
            if (::testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "replay: LAGUNELLA_MONKEY_SEED="
                              << fromEnvironment("LAGUNELLA_MONKEY_SEED", 1)
                              << " LAGUNELLA_MONKEY_EVENTS=" << event << " --gtest_filter=*" << run.name;
                return;
            }
        }
        for (int finger = 0; finger < kFingers; ++finger) {
            if (down[finger]) stage.up(finger, at[finger]);
            down[finger] = false;
        }
        stage.step(2);
        check(events + 1);
        if (events >= 20000) {
            for (const char* screen : kScreens)
                EXPECT_TRUE(screens.count(screen)) << screen << " was never shown";
        }
        std::string seen;
        for (const std::string& screen : screens) seen += screen + " ";
        std::printf("monkey %s: screens shown: %s; looping sounds started: %ld\n", run.name, seen.c_str(),
                    loopsStarted);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonkeyTest,
                         ::testing::Values(MonkeyRun{"s1024x768", {1024.0f, 768.0f}, false},
                                           MonkeyRun{"s1280x720", {1280.0f, 720.0f}, false},
                                           MonkeyRun{"s2048x1536", {2048.0f, 1536.0f}, false},
                                           MonkeyRun{"s480x320_drawn", {480.0f, 320.0f}, true}),
                         [](const ::testing::TestParamInfo<MonkeyRun>& run) {
                             return std::string(run.param.name);
                         });

}  // namespace
