/*
 * Boots the game on a headless stage and lets a caller look up, tap and draw what it shows. The
 * constructor puts a recording bridge in the shell's slot, translates its options into the stage's
 * and only then creates the stage. Lookups by name, taps and shots all go through that stage.
 */
#include "tools/run/GameStage.h"

#include "engine/particles/ParticleLoader.h"
#include "src/dump/DumpFormat.h"
#include "src/screens/ScreenFactories.h"

namespace runner {

std::vector<std::string> GameStage::assetFolders(const std::string& assets) {
    std::vector<std::string> folders;
    if (!assets.empty()) folders.push_back(assets);
    folders.push_back(LAGUNELLA_SOURCE_ASSETS);
    folders.push_back(LAGUNELLA_PACK_DIR);
    return folders;
}

namespace {
shell::GameScreens screensFor(const GameStageOptions& options) {
    shell::GameScreens screens = lagunellaScreens();
    if (options.firstScreen) screens.first = options.firstScreen;
    return screens;
}
}  // namespace

GameStage::GameStage(GameStageOptions options) : app_(screensFor(options)) {
    auto recording = std::make_unique<shell::RecordingBridge>();
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards and
    // the slot owns the bridge.
    bridge_ = recording.get();
    shell::setBridge(std::move(recording));
    engine::testing::StageOptions stageOptions;
    stageOptions.visibleSize = options.visibleSize;
    // `onlyAssets` wins over `assetsOnly`, which wins over the usual search: with onlyAssets {"a"}
    // and assetsOnly set, just "a" is searched.
    if (!options.onlyAssets.empty()) {
        stageOptions.assetFolders = options.onlyAssets;
    } else {
        stageOptions.assetFolders =
            options.assetsOnly ? std::vector<std::string>{options.assets} : assetFolders(options.assets);
    }
    stageOptions.graphics = options.graphics;
    stageOptions.presetView = options.presetView;
    stageOptions.echoLog = options.echoLog;
    stageOptions.contentScale = options.contentScale;
    engine::forgetParticleFiles();  // a boot is a fresh process: particle files are read anew
    stageOptions.drawEveryFrame = options.drawEveryFrame;
    stageOptions.loadPicturesAhead = options.loadPicturesAhead;
    stageOptions.pictureLoader = options.pictureLoader;
    stageOptions.contextAfterLaunching = options.contextAfterLaunching;
    stageOptions.holdFadeWhileLoading = options.holdFadeWhileLoading;
    stage_ = std::make_unique<engine::testing::Stage>(app_, stageOptions);
}

GameStage::~GameStage() {
    // The stage goes before the bridge is replaced, so the recording bridge is still in the slot
    // during the game's teardown.
    stage_.reset();
    shell::setBridge(nullptr);
}

shell::Screen* GameStage::screen() const {
    return dump::shownScreen();
}

std::string GameStage::screenName() const {
    shell::Screen* shown = screen();
    return shown ? dump::className(*shown) : std::string();
}

engine::Sprite* GameStage::sprite(const std::string& name) const {
    return dynamic_cast<engine::Sprite*>(stage_->find(name));
}

bool GameStage::tapNode(const std::string& name) {
    engine::Node* node = stage_->find(name);
    if (!node) return false;
    // The bounding box is in the parent's coordinates, so the parent's transform takes it to the
    // world; a node without a parent needs none.
    engine::Rect box = node->parent()
                           ? node->parent()->nodeToWorldTransform().applyToRect(node->boundingBox())
                           : node->boundingBox();
    stage_->tap({box.midX(), box.midY()});
    return true;
}

bool GameStage::shot(const std::string& path) {
    return stage_->shot(path);
}

}  // namespace runner
