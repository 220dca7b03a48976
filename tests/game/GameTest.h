#pragma once
// Shared fixture of the game's tests: the fifteen shared integers back to their start values (as a
// fresh process has them), the game booted on the headless stage, and a check that every engine
// object is gone once the stage is.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/shell/GameState.h"
#include "tools/run/GameStage.h"

namespace gametest {

using engine::audio::recording::AudioCall;

inline void resetGameState() {
    MUSIC = 1;
    for (std::int32_t* value :
         {&Char_Select, &SELECTED_EYEBALL, &SELECTED_EYEBRO, &SELECTED_LIPS, &SELECTED_BLUSH,
          &SELECTED_EARRING, &SELECTED_MASKARA, &SELECTED_EYESHADOW, &SELECTED_HAIR, &SELECTED_BAG,
          &SELECTED_BRESLATE, &SELECTED_DRESS, &SELECTED_NECK, &SELECTED_SHOES})
        *value = 0;
}

// An audio backend that notes each music pause and resume and each effect, with what `moment`
// says about the game at that instant: "pause <moment>", "resume <moment>", "<file> <moment>".
// Installed in place of the stage's recording audio for a while (Audio::setBackend).
class WatchingAudio : public engine::AudioBackend {
  public:
    explicit WatchingAudio(std::function<std::string()> moment) : moment_(std::move(moment)) {}
    std::vector<std::string> seen;

    void playMusic(const std::string&, const std::string&, bool) override {}
    void pauseMusic() override { seen.push_back("pause " + moment_()); }
    void resumeMusic() override { seen.push_back("resume " + moment_()); }
    void setMusicVolume(float) override {}
    int playEffect(const std::string& name, const std::string&, bool, float, float, float) override {
        seen.push_back(name + " " + moment_());
        return 1;
    }
    void stopAllEffects() override {}

  private:
    std::function<std::string()> moment_;
};

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGameState();
        liveBefore_ = engine::Ref::liveObjects();
    }
    void TearDown() override {
        game.reset();
        EXPECT_EQ(engine::Ref::liveObjects(), liveBefore_) << "engine objects outlived the stage";
    }

    runner::GameStage& boot(engine::Size size = {1024.0f, 768.0f}, bool presetView = false) {
        runner::GameStageOptions options;
        options.visibleSize = size;
        options.presetView = presetView;
        game = std::make_unique<runner::GameStage>(options);
        return *game;
    }
    engine::testing::Stage& stage() { return game->stage(); }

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

    std::unique_ptr<runner::GameStage> game;

  private:
    long liveBefore_ = 0;
};

}  // namespace gametest
