#pragma once
// The game's navigation tests on the shared game fixture (tests/support): the game booted on the
// headless stage as a player starts it, and helpers that tap through its screens.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/shell/GameState.h"
#include "tests/support/GameFixture.h"

namespace gametest {

using engine::audio::recording::AudioCall;

// An audio backend that notes each music pause and resume and each effect, with what `moment`
// says about the game at that instant: "pause <moment>", "resume <moment>", "<file> <moment>".
// Installed in place of the stage's recording audio for a while (Audio::setBackend).
class WatchingAudio : public engine::AudioBackend {
  public:
    explicit WatchingAudio(std::function<std::string()> moment) : moment_(std::move(moment)) {}
    std::vector<std::string> seen;

    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override { seen.push_back("pause " + moment_()); }
    void resumeMusic() override { seen.push_back("resume " + moment_()); }
    void setMusicVolume(float) override {}
    int playEffect(const std::string& name, bool, float, float, float) override {
        seen.push_back(name + " " + moment_());
        return 1;
    }
    void stopAllEffects() override {}

  private:
    std::function<std::string()> moment_;
};

class GameTest : public support::GameFixture {
  protected:
    runner::GameStage& boot(engine::Size size = {1024.0f, 768.0f}, bool presetView = false) {
        support::BootOptions options;
        options.visibleSize = size;
        options.presetView = presetView;
        return bootGame(options);
    }

    // Taps the centre of a named node of the shown screen; fails the test if there is none.
    void tapNode(const std::string& name) { ASSERT_TRUE(game->tapNode(name)) << "no node " << name; }
    // Past the end of a running fade.
    void finishFade() { stage().advance(engine::Director::kFadeSeconds + 0.05); }
    // Tap a node and let the fade that it starts finish.
    void goVia(const std::string& name) {
        tapNode(name);
        finishFade();
    }

    std::vector<AudioCall> calls(const std::string& op) { return stage().audio().callsOf(op); }
    std::vector<std::string> effectFiles() {
        std::vector<std::string> files;
        for (const AudioCall& call : calls("playEffect")) files.push_back(call.file);
        return files;
    }
    engine::Sprite* sprite(const std::string& name) { return game->sprite(name); }

    // The pictures a sprite shows now and then every `seconds`, `count` in all.
    std::vector<std::string> picturesEvery(engine::Sprite* shown, double seconds, int count) {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            seen.push_back(shown->pictureName());
            stage().advance(seconds);
        }
        return seen;
    }

    // Taps the home button: its click plays at once and it has shrunk to 0.9 after 0.1 s; then the
    // fade runs to its end.
    void tapHomeAndSeeItBounce() {
        engine::Sprite* home = sprite("homeButton");
        tapNode("homeButton");
        EXPECT_EQ(effectFiles().back(), "Button.mp3");
        stage().advance(0.1 - 2.0 / 60.0);
        EXPECT_NEAR(home->scaleX(), 0.9f, 0.006f);
        finishFade();
    }
};

}  // namespace gametest
