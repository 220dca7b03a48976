#pragma once
// The one fixture of the game's tests. Each test starts from the shared state of a fresh run and
// ends with no engine object alive and, unless it says otherwise, no asset fault logged (a
// missing or broken picture, sound or particle file logs "<file>: <fault>").
//
//   auto* room = bootInto<MakeUp_View>();        // the game launched with a new make-up room first
//   bootGame();                                  // the game launched as a player starts it (title)
//
// Suites derive from it and add the helpers that play their own screens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "src/shell/GameScreens.h"
#include "tools/run/GameStage.h"

namespace support {

// Every shared integer back to the value a fresh run starts with (kSharedState).
void resetSharedState();

struct BootOptions {
    engine::Size visibleSize{1024.0f, 768.0f};  // points
    bool graphics = false;                      // a real GLES2 context on Mesa (pixels, shots)
    float contentScale = 1.0f;                  // with graphics: device pixels per point
    bool presetView = false;                    // a GL view exists before launching
    std::vector<std::string> assetFolders;      // empty: the game's own search path; else only these
    bool contextAfterLaunching = true;          // with graphics: the context after the first screen
};

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;     // the shared state reset, the live engine objects counted
    void TearDown() override;  // asset faults checked, the stage gone, the count back where it was

    // Boots the game (again) with its own first screen, the title.
    runner::GameStage& bootGame(const BootOptions& options = {});
    // Boots the game (again) with a new T as its first screen and returns it: the shown screen of
    // class T (null, and the test failed, if there is none).
    template <typename T>
    T* bootInto(const BootOptions& options = {}) {
        boot(options, &T::createScene);
        T* screen = shown<T>();
        EXPECT_NE(screen, nullptr) << "the first screen is not of the class asked for";
        return screen;
    }
    // The shown screen if it is of class T (during a fade: the old one until the exchange), else null.
    template <typename T>
    T* shown() const {
        return game ? dynamic_cast<T*>(game->screen()) : nullptr;
    }

    engine::testing::Stage& stage() { return game->stage(); }
    const engine::testing::Stage& stage() const { return game->stage(); }

    // Log lines that name `file` are expected (a test that breaks that file on purpose).
    void allowAssetFault(const std::string& file) { allowedFaults_.push_back(file); }
    void allowAssetFaults() { allowAllFaults_ = true; }  // a test of missing files: any is expected

    std::unique_ptr<runner::GameStage> game;  // null until booted

  private:
    void boot(const BootOptions& options, shell::SceneFactory first);
    void checkAssetFaults() const;

    long liveAtStart_ = 0;
    std::vector<std::string> allowedFaults_;
    bool allowAllFaults_ = false;
};

}  // namespace support
