/*
 * Gives each test a fresh game and looks for what it left behind. SetUp resets the shared integers
 * and notes how many engine objects live; boot replaces the stage, and TearDown expects the same
 * number again.
 */
#include "tests/support/GameFixture.h"

#include "src/shell/GameState.h"

namespace support {

void resetSharedState() {
    for (const SharedInteger& shared : kSharedState) *shared.value = shared.start;
}

void GameFixture::SetUp() {
    resetSharedState();
    liveAtStart_ = engine::Ref::liveObjects();
}

void GameFixture::TearDown() {
    // The log belongs to the stage, so it is read before the stage goes; the objects are counted
    // after, when the stage has released its own.
    checkAssetFaults();
    game.reset();
    EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_) << "engine objects outlived the stage";
}

runner::GameStage& GameFixture::bootGame(const BootOptions& options) {
    boot(options, nullptr);
    return *game;
}

void GameFixture::boot(const BootOptions& options, shell::SceneFactory first) {
    checkAssetFaults();  // of the stage that goes now
    game.reset();
    runner::GameStageOptions stageOptions;
    stageOptions.visibleSize = options.visibleSize;
    stageOptions.graphics = options.graphics;
    stageOptions.contentScale = options.contentScale;
    stageOptions.presetView = options.presetView;
    stageOptions.onlyAssets = options.assetFolders;
    stageOptions.contextAfterLaunching = options.contextAfterLaunching;
    stageOptions.firstScreen = first;
    game = std::make_unique<runner::GameStage>(stageOptions);
    if (options.graphics) {
        EXPECT_TRUE(stage().launched()) << "no headless GLES2 context";
    }
}

// A line counts as a fault if it holds ".png:", ".mp3:" or ".plist:", as "a.png: ..." does. Lines
// naming an allowed file are passed over whole.
void GameFixture::checkAssetFaults() const {
    if (!game || allowAllFaults_) return;
    for (const std::string& line : game->stage().log()) {
        bool allowed = false;
        for (const std::string& file : allowedFaults_)
            allowed = allowed || line.find(file) != std::string::npos;
        if (allowed) continue;
        for (const char* kind : {".png:", ".mp3:", ".plist:"}) {
            EXPECT_EQ(line.find(kind), std::string::npos) << "asset fault: " << line;
        }
    }
}

}  // namespace support
